#pragma once
// Sits on the player, on the object whose collider walks into triggers, and holds at most one ice block
// on the player's back. Blocks call TryPickUp when the player walks into them; the rescue station takes
// the block off the back (ForceClear) when it accepts it into a slot.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"

namespace eng {
class ReferenceVisitor;
class Transform;
}  // namespace eng

namespace game {

class FrozenCompanion;

class PlayerCarrier : public eng::Behaviour {
public:
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;
    eng::Ref<eng::Transform> carryAnchor;  // the point on the back; the player's own transform when unset

    // The block being carried, or null.
    FrozenCompanion* Current() const { return _current.get(); }
    // Where carried blocks are parented: carryAnchor, or this object when the anchor is missing.
    eng::Transform& AnchorTransform() const;

    // Refused while a block is carried, for no target, or for a block that cannot be picked up.
    bool TryPickUp(FrozenCompanion* target);
    // Puts the carried block down at a world position; false when nothing is carried.
    bool TryDropAt(const eng::Vector3& worldPos);
    // Forgets the carried block without touching it (a station took it).
    void ForceClear() { _current = nullptr; }

private:
    eng::Ref<FrozenCompanion> _current;
};

}  // namespace game
