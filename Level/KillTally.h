#pragma once
// Counts the monsters killed in this run, for the end-of-run summary. Monsters are pooled and
// spawned over time, so new ones are picked up by a slow scan of the scene and heard through their
// own death notification.
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace game {

class Monster;

class KillTally : public eng::Behaviour {
public:
    float scanInterval = 0.5f;  // seconds between looks for new monsters

    int kills() const { return _kills; }
    // Looks for monsters not yet heard at once.
    void Scan();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Heard {
        eng::Ref<Monster> monster;
        eng::Subscription subscription;
    };
    std::vector<Heard> _heard;
    float _nextScan = 0;
    int _kills = 0;
};

}  // namespace game
