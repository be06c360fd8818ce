/*
 * Keeps the one link between the player and the ice block on its back, and tells the block when it
 * is taken up or put down.
 */
#include "Scripts/companions/PlayerCarrier.h"

#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Transform.h"
#include "Scripts/companions/FrozenCompanion.h"

namespace game {

eng::Transform& PlayerCarrier::AnchorTransform() const {
    if (eng::Transform* anchor = carryAnchor.get()) return *anchor;
    return transform();
}

bool PlayerCarrier::TryPickUp(FrozenCompanion* target) {
    if (_current || target == nullptr || !target->CanBePicked()) return false;
    // Set before the block is told, so Current() already names it while OnPickedUp runs.
    _current = target;
    target->OnPickedUp(*this);
    return true;
}

bool PlayerCarrier::TryDropAt(const eng::Vector3& worldPos) {
    FrozenCompanion* block = _current.get();
    if (block == nullptr) return false;
    block->OnDropped(worldPos);
    _current = nullptr;
    return true;
}

void PlayerCarrier::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("carryAnchor", carryAnchor);
}

}  // namespace game
