#pragma once
// World-space collision shapes and the exact tests between them (internal to the physics module).
#include "Engine/Math/Vector3.h"

namespace eng::physics {

enum class ShapeKind { Sphere, Capsule, Box, Ground };

// One world-space shape. A sphere is a capsule with a == b.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 a, b;  // sphere / capsule segment
    float radius = 0;
    Vector3 center;  // box centre; ground: the surface point (y is the surface height)
    Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box axes (unit)
    Vector3 half;                                         // box half sizes; ground: x/z half size
    bool unbounded = false;                               // ground without a size

    bool IsRound() const { return kind == ShapeKind::Sphere || kind == ShapeKind::Capsule; }
};

// World axis-aligned bounds of a shape (ground: a flat box, huge when unbounded).
void ShapeBounds(const WorldShape& s, Vector3& min, Vector3& max);
bool Overlap(const WorldShape& s, const WorldShape& t);
// Nearest point on or in the shape; p itself when inside.
Vector3 ClosestPoint(const WorldShape& s, Vector3 p);
// Ray (unit dir) entering the shape within maxDistance. Rays that start inside do not hit.
bool Raycast(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
             Vector3& normal);
// How far a round shape (sphere/capsule) must move along normal to stop overlapping t.
bool Penetration(const WorldShape& round, const WorldShape& t, Vector3& normal, float& depth);

// Closest points between segments p1-q1 and p2-q2.
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2);
Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);

}  // namespace eng::physics
