#pragma once
// Axis-aligned box stored as centre and half-size.
#include "Engine/Math/Vector3.h"

namespace eng {

struct Ray;

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }

    void SetMinMax(Vector3 minPoint, Vector3 maxPoint);
    // Inclusive of the faces.
    bool Contains(Vector3 point) const;
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows the size (not the extents) by amount along every axis.
    void Expand(float amount);
    // Squared distance from point to the box; 0 inside.
    float SqrDistance(Vector3 point) const;
    // Nearest point on or in the box; the point itself when inside.
    Vector3 ClosestPoint(Vector3 point) const;
    // Distance along the ray to where it first enters the box; 0 when the origin is inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
};

}  // namespace eng
