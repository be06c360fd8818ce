#include "Scripts/player/TreeHarvestRangeTrigger.h"

#include "Scripts/player/PlayerController.h"

namespace game {

void TreeHarvestRangeTrigger::Start() {
    if (!playerController) playerController = GetComponentInParent<PlayerController>();
}

void TreeHarvestRangeTrigger::OnTriggerEnter(eng::Collider&) {}
void TreeHarvestRangeTrigger::OnTriggerStay(eng::Collider&) {}
void TreeHarvestRangeTrigger::OnTriggerExit(eng::Collider&) {}

}  // namespace game
