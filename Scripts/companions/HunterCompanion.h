#pragma once
// A rescued hunter: follows the player in formation and fights the player's target.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace game {

class PlayerController;

class HunterCompanion : public eng::Behaviour {
public:
    eng::Ref<PlayerController> player;
    int monsterLayer = ~0;  // layer mask of the strike sphere

    // Binds the hunter to the player it follows; called by the roster right after spawning.
    void SetOwner(PlayerController* owner);
    // Called by the roster before the hunter is frozen (deactivated) and after it thaws.
    void OnFreezeEnter();
    void OnFreezeExit();
};

}  // namespace game
