/*
 * Tells the player controller which trees stand in the trigger volume: a living tree is reported
 * on entry and again on every stay, and withdrawn on exit.
 */
#include "Scripts/player/AttackRangeTrigger.h"

#include "Engine/Physics/Collider.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/world/Tree.h"

namespace game {

void AttackRangeTrigger::Start() {
    // A controller set beforehand is kept; the search up the hierarchy only fills an empty
    // reference.
    if (!playerController) playerController = GetComponentInParent<PlayerController>();
}

void AttackRangeTrigger::OnTriggerEnter(eng::Collider& other) {
    OnTriggerStay(other);
}

void AttackRangeTrigger::OnTriggerStay(eng::Collider& other) {
    if (!playerController || !other.CompareTag("Tree")) return;
    Tree* tree = other.GetComponentInParent<Tree>();
    if (tree && tree->currentHealth > 0) playerController->AddTarget(*tree);
}

void AttackRangeTrigger::OnTriggerExit(eng::Collider& other) {
    if (!playerController || !other.CompareTag("Tree")) return;
    if (Tree* tree = other.GetComponentInParent<Tree>()) playerController->RemoveTarget(*tree);
}

}  // namespace game
