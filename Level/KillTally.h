#pragma once
// Counts the monsters killed in this run, for the end-of-run summary: every death of every monster,
// pooled monsters in each of their lives, heard through the monsters' shared death notification.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"

namespace game {

class KillTally : public eng::Behaviour {
public:
    int kills() const { return _kills; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Subscription _subscription;
    int _kills = 0;
};

}  // namespace game
