#include "Scripts/companions/HunterCompanion.h"

#include "Scripts/player/PlayerController.h"

namespace game {

void HunterCompanion::SetOwner(PlayerController* owner) {
    player = eng::Ref<PlayerController>(owner);
}

void HunterCompanion::OnFreezeEnter() {}

void HunterCompanion::OnFreezeExit() {}

}  // namespace game
