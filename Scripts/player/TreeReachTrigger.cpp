/*
 * Turns trigger events into AddTarget and RemoveTarget calls on the PlayerController that Start
 * resolves. While no controller is known, the events are ignored.
 */
#include "Scripts/player/TreeReachTrigger.h"

#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Physics/Collider.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/world/Tree.h"

namespace game {

void TreeReachTrigger::Start() {
    if (!playerController) playerController = GetComponentInParent<PlayerController>();
}

void TreeReachTrigger::OnTriggerEnter(eng::Collider& other) {
    // Entering uses the same tests as staying, so the rule for what counts as a target lives in
    // one place.
    OnTriggerStay(other);
}

void TreeReachTrigger::OnTriggerStay(eng::Collider& other) {
    if (!playerController || !other.CompareTag("Tree")) return;
    // The collider may sit on a child object, so the Tree is looked up through its parents.
    Tree* tree = other.GetComponentInParent<Tree>();
    if (tree && tree->currentHealth > 0) playerController->AddTarget(*tree);
}

void TreeReachTrigger::OnTriggerExit(eng::Collider& other) {
    if (!playerController || !other.CompareTag("Tree")) return;
    if (Tree* tree = other.GetComponentInParent<Tree>()) playerController->RemoveTarget(*tree);
}

void TreeReachTrigger::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("playerController", playerController);
}

}  // namespace game
