/*
 * Answers containment, overlap, distance and ray queries on an axis-aligned box. Most methods
 * first derive the low and high corners from centre and half-size, then treat each axis
 * separately.
 */
#include "Engine/Math/Bounds.h"

#include <cmath>

#include "Engine/Math/Mathf.h"
#include "Engine/Math/Ray.h"

namespace eng {

// Expects minPoint <= maxPoint on each axis; swapped corners give negative extents, and Contains
// then fails for every point.
void Bounds::SetMinMax(Vector3 minPoint, Vector3 maxPoint) {
    extents = (maxPoint - minPoint) * 0.5f;
    center = minPoint + extents;
}

bool Bounds::Contains(Vector3 point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max();
    const Vector3 olo = other.min(), ohi = other.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

// Two opposite corners suffice, because the box grows along each axis independently.
void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.min());
    Encapsulate(other.max());
}

void Bounds::Expand(float amount) {
    // Half the amount goes to each side: Expand(2) moves every face out by 1.
    extents += Vector3::one() * (amount * 0.5f);
}

float Bounds::SqrDistance(Vector3 point) const {
    return (ClosestPoint(point) - point).sqrMagnitude();
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    const Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
            Mathf::Clamp(point.z, lo.z, hi.z)};
}

// Intersects the ray's intervals inside the three slabs. A slab from 1 to 3, origin 5 and
// direction -1 gives 4 and 2, swapped to enter at 2 and leave at 4. The distance counts lengths of
// ray.direction, and a miss leaves it unchanged.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const Vector3 lo = min(), hi = max();
    float tNear = -Mathf::Infinity;
    float tFar = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        // Also avoids dividing 0 by 0 when the origin lies on a face.
        if (std::fabs(d) < 1e-12f) {
            // Parallel to this slab: must already lie within it.
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o) / d;
        float t2 = (hi[axis] - o) / d;
        if (t1 > t2) {
            const float t = t1;
            t1 = t2;
            t2 = t;
        }
        tNear = Mathf::Max(tNear, t1);
        tFar = Mathf::Min(tFar, t2);
        if (tNear > tFar) return false;
    }
    // The whole box lies behind the origin.
    if (tFar < 0.0f) return false;
    distance = Mathf::Max(tNear, 0.0f);
    return true;
}

}  // namespace eng
