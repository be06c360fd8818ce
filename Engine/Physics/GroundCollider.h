#pragma once
// The terrain: solid everything below a horizontal surface at the object's height (plus
// center.y). With a zero size the surface is endless; otherwise it is a rectangle of size.x by
// size.y metres on the ground plane (x, z), centred on the object. Rotation is ignored: the
// surface is always level, its normal straight up.
#include "Engine/Math/Vector2.h"
#include "Engine/Physics/Collider.h"

namespace eng {

class GroundCollider final : public Collider {
public:
    Vector2 size;  // x and z extent in metres; zero = endless

    void ComputeShape(physics::WorldShape& out) const override;
    ShapeKey shapeKey() const override { return {center, {size.x, size.y, 0}, 0, 0, 0}; }
};

}  // namespace eng
