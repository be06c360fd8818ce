/*
 * Turns the collider's local centre and radius into a world-space sphere.
 */
#include "Engine/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Physics/ShapeTests.h"

namespace eng {

void SphereCollider::ComputeShape(physics::WorldShape& out) const {
    const Transform& t = transform();
    const Vector3 s = absScale();
    out.kind = physics::ShapeKind::Sphere;
    out.a = out.b = t.TransformPoint(center);
    // A negative radius counts as 0; radius 0.5 under scale (1, 3, 2) gives 1.5.
    out.radius = std::max(0.0f, radius) * std::max({s.x, s.y, s.z});
}

}  // namespace eng
