#include "Scripts/player/AttackRangeTrigger.h"

#include "Scripts/player/PlayerController.h"

namespace game {

void AttackRangeTrigger::Start() {
    if (!playerController) playerController = GetComponentInParent<PlayerController>();
}

void AttackRangeTrigger::OnTriggerEnter(eng::Collider&) {}
void AttackRangeTrigger::OnTriggerStay(eng::Collider&) {}
void AttackRangeTrigger::OnTriggerExit(eng::Collider&) {}

}  // namespace game
