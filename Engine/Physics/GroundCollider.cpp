/*
 * Turns the size, centre and scale into the level world-space shape that the physics tests read.
 */
#include "Engine/Physics/GroundCollider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Physics/ShapeTests.h"

namespace eng {

void GroundCollider::ComputeShape(physics::WorldShape& out) const {
    const Transform& t = transform();
    const Vector3 s = absScale();
    out.kind = physics::ShapeKind::Ground;
    out.center = t.position() + Vector3::Scale(center, t.lossyScale());
    // One extent that is zero or negative is enough to make it endless, as with size (10, 0).
    out.unbounded = !(size.x > 0 && size.y > 0);
    out.half = {size.x * s.x * 0.5f, 0, size.y * s.z * 0.5f};
}

}  // namespace eng
