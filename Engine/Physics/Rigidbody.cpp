/*
 * Keeps a body registered with the physics world while it is enabled, reads and writes its pose
 * straight through the transform, and advances non-kinematic motion in Integrate.
 */
#include "Engine/Physics/Rigidbody.h"

#include "Engine/Core/Transform.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace eng {

Rigidbody::~Rigidbody() {
    if (_world != nullptr) _world->UnregisterBody(*this, true);
}

void Rigidbody::OnEnable() {
    Physics().RegisterBody(*this);
}

void Rigidbody::OnDisable() {
    if (_world != nullptr) _world->UnregisterBody(*this);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::MovePosition(const Vector3& value) {
    transform().SetPosition(value);
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    transform().SetRotation(value);
}

void Rigidbody::Integrate(float dt, const Vector3& gravity) {
    if (isKinematic) return;
    // Velocity changes before the position uses it: from rest with gravity -10 and dt 0.1,
    // velocity becomes -1 and the body moves -0.1.
    if (useGravity) velocity += gravity * dt;
    Transform& t = transform();
    if (velocity.sqrMagnitude() > 0) t.SetPosition(t.position() + velocity * dt);
    const float speed = angularVelocity.magnitude();
    if (speed > 1e-6f) {
        const float degrees = speed * dt * 57.29577951f;
        // Multiplying on the left turns about world axes.
        t.SetRotation(Quaternion::AngleAxis(degrees, angularVelocity / speed) * t.rotation());
    }
}

}  // namespace eng
