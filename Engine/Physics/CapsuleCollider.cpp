/*
 * Turns the local capsule into a world segment from a to b with a radius around it.
 */
#include "Engine/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Physics/ShapeTests.h"

namespace eng {

void CapsuleCollider::ComputeShape(physics::WorldShape& out) const {
    const Transform& t = transform();
    const Vector3 s = absScale();
    // An unknown direction falls back to Y, which also keeps the indexing in range.
    const int axis = direction < 0 || direction > 2 ? 1 : direction;
    Vector3 local;
    local[axis] = 1;
    const float radiusScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    out.kind = physics::ShapeKind::Capsule;
    out.radius = std::max(0.0f, radius) * radiusScale;
    // Height 2 and radius 0.5 leave 0.5 each way; a height below the diameter leaves a sphere.
    const float halfSegment = std::max(0.0f, std::max(0.0f, height) * s[axis] * 0.5f - out.radius);
    const Vector3 c = t.TransformPoint(center);
    const Vector3 dir = t.rotation() * local;
    out.a = c - dir * halfSegment;
    out.b = c + dir * halfSegment;
}

}  // namespace eng
