/*
 * Turns the local centre and size into a world box made of a centre, three rotated axes and half
 * sizes.
 */
#include "Engine/Physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Physics/ShapeTests.h"

namespace eng {

void BoxCollider::ComputeShape(physics::WorldShape& out) const {
    const Transform& t = transform();
    const Vector3 s = absScale();
    const Quaternion q = t.rotation();
    out.kind = physics::ShapeKind::Box;
    out.center = t.TransformPoint(center);
    out.axis[0] = q * Vector3::right();
    out.axis[1] = q * Vector3::up();
    out.axis[2] = q * Vector3::forward();
    // A negative size counts as positive: size.x of -2 at scale 3 gives a half size of 3.
    out.half = {std::fabs(size.x) * s.x * 0.5f, std::fabs(size.y) * s.y * 0.5f,
                std::fabs(size.z) * s.z * 0.5f};
}

}  // namespace eng
