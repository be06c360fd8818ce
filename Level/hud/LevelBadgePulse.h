#pragma once
// The level badge of the HUD swells and settles at every level the player gains, together with the
// player's golden burst.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace game {

class GameManager;

class LevelBadgePulse : public eng::Behaviour {
public:
    float strength = 0.35f;  // added to the scale at the swell's peak
    float duration = 0.45f;  // seconds

    void Pulse();

protected:
    void Start() override;  // listens to the progression's level-ups
    void OnDestroy() override;

private:
    eng::Ref<GameManager> _progression;
    eng::Subscription _levelUps;
};

}  // namespace game
