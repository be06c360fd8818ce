/*
 * Passes trees between a trigger volume and the player's target list: enter events share the stay
 * handler, which adds living trees, and exit events remove them. Start looks up the
 * PlayerController among the parents when none is set.
 */
#include "Scripts/player/TreeHarvestRangeTrigger.h"

#include "Engine/Physics/Collider.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/world/Tree.h"

namespace game {

void TreeHarvestRangeTrigger::Start() {
    if (!playerController) playerController = GetComponentInParent<PlayerController>();
}

void TreeHarvestRangeTrigger::OnTriggerEnter(eng::Collider& other) {
    OnTriggerStay(other);
}

void TreeHarvestRangeTrigger::OnTriggerStay(eng::Collider& other) {
    if (!playerController || !other.CompareTag("Tree")) return;
    Tree* tree = other.GetComponentInParent<Tree>();
    if (tree && tree->currentHealth > 0) playerController->AddTarget(*tree);
}

void TreeHarvestRangeTrigger::OnTriggerExit(eng::Collider& other) {
    if (!playerController || !other.CompareTag("Tree")) return;
    // Health is not checked here, so a tree felled inside the volume is still removed.
    if (Tree* tree = other.GetComponentInParent<Tree>()) playerController->RemoveTarget(*tree);
}

}  // namespace game
