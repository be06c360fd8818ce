/*
 * Ties a collider to its physics world and answers questions about it alone. Enabling registers
 * it; disabling, reparenting and destruction go through _world and are skipped while that is null.
 * The bounds, closest point and ray queries compute the shape afresh on every call, so they follow
 * the current transform and need no registration.
 */
#include "Engine/Physics/Collider.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Ray.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/ShapeTests.h"

namespace eng {

Collider::~Collider() {
    // OnDisable normally unregisters; this covers components removed without it.
    if (_world != nullptr) _world->Unregister(*this, true);
}

void Collider::OnEnable() {
    Physics().Register(*this);
}

void Collider::OnDisable() {
    if (_world != nullptr) _world->Unregister(*this);
}

void Collider::OnTransformParentChanged() {
    // A new parent can change which Rigidbody is the nearest one above.
    if (_world != nullptr) _world->MarkBodyDirty(*this);
}

Vector3 Collider::absScale() const {
    const Vector3 s = transform().lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

int Collider::layer() const {
    // Keeps the layer within 0 to 31, so 33 becomes 1.
    return gameObject().layer & 31;
}

Bounds Collider::bounds() const {
    physics::WorldShape s;
    ComputeShape(s);
    Vector3 mn, mx;
    physics::ShapeBounds(s, mn, mx);
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    physics::WorldShape s;
    ComputeShape(s);
    return physics::ClosestPoint(s, point);
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Refuses a direction with almost no length, and a negative or NaN distance; hit is left
    // untouched on every miss.
    if (ray.direction.sqrMagnitude() < 1e-12f || !(maxDistance >= 0)) return false;
    physics::WorldShape s;
    ComputeShape(s);
    float t;
    Vector3 n;
    if (!physics::Raycast(s, ray.origin, ray.direction, maxDistance, t, n)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = n;
    return true;
}

Transform* RaycastHit::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

}  // namespace eng
