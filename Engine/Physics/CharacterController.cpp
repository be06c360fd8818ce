/*
 * Moves an upright capsule through the physics world and remembers how the move went. Move builds
 * the capsule, lets the world resolve the motion, applies the resulting displacement and stores
 * velocity, flags and grounding. SimpleMove adds gravity on top and depends on the grounding the
 * previous Move left behind.
 */
#include "Engine/Physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameTime.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/ShapeTests.h"

namespace eng {

void CharacterController::ComputeShape(physics::WorldShape& out) const {
    // Always upright, whatever the object's rotation.
    const Transform& t = transform();
    const Vector3 s = absScale();
    out.kind = physics::ShapeKind::Capsule;
    out.radius = std::max(0.0f, radius) * std::max(s.x, s.z);
    const float halfSegment = std::max(0.0f, std::max(0.0f, height) * s.y * 0.5f - out.radius);
    const Vector3 c = t.TransformPoint(center);
    out.a = c - Vector3::up() * halfSegment;
    out.b = c + Vector3::up() * halfSegment;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled()) {
        if (!_warnedInactive) {
            _warnedInactive = true;
            Log::Warning("[CharacterController] Move on a disabled or inactive controller is ignored.");
        }
        return CollisionNone;
    }
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z))
        return CollisionNone;
    physics::WorldShape capsule;
    ComputeShape(capsule);
    Vector3 displacement;
    bool grounded = false;
    PhysicsWorld& world = Physics();
    const int flags = world.MoveCapsule(*this, capsule, motion, displacement, grounded);
    Transform& t = transform();
    if (displacement.sqrMagnitude() > 0) t.SetPosition(t.position() + displacement);
    const float dt = Time().deltaTime();
    // Taken from the resolved displacement, so pushing straight into a wall gives about zero.
    _velocity = dt > 0 ? displacement / dt : Vector3::zero();
    _grounded = grounded;
    _flags = static_cast<CollisionFlags>(flags);
    // Comes after the position is set, so the world refreshes this collider from where it now
    // stands.
    world.RefreshNow(*this);
    return _flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    const float dt = Time().deltaTime();
    // Gravity is added after the reset, so a standing controller still presses down a little: at
    // -9.81 and 0.02 s, about 4 mm. The second reset drops the speed gathered in a fall on
    // landing.
    if (_grounded) _fallSpeed = 0;
    _fallSpeed += Physics().gravity.y * dt;
    Move(Vector3{speed.x, _fallSpeed, speed.z} * dt);
    if (_grounded) _fallSpeed = 0;
    return _grounded;
}

}  // namespace eng
