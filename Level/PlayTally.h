#pragma once
// What this run cost the player, for the end-of-run summary: deaths, wood the campfire burned and the
// game seconds the fire stood out (before the first lighting too). Wood leaves the bank only by burning,
// so every fall of the banked wood between two frames is wood burned.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace game {

class CampfireManager;

class PlayTally : public eng::Behaviour {
public:
    eng::Ref<CampfireManager> campfire;  // scene-set; unset: the fire counts as out

    int deaths() const { return _deaths; }
    int woodBurned() const { return _woodBurned; }
    double fireOutSeconds() const { return _fireOutSeconds; }
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    eng::Subscription _died;
    int _deaths = 0;
    int _woodBurned = 0;
    int _lastWood = -1;
    double _fireOutSeconds = 0;
};

}  // namespace game
