#pragma once
// The capsule mover. Move() slides the capsule along solid (non-trigger) colliders; colliders
// of its own body (its object and children without a body of their own) never block it. It
// also counts as a body and as an upright capsule collider: triggers hear it, queries find it.
#include "Engine/Physics/Collider.h"

namespace eng {

class CharacterController final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;       // full length, caps included
    float skinWidth = 0.08f;   // ground within this distance below counts as standing on it
    float slopeLimit = 45.0f;  // degrees; steeper contacts are sides, not ground

    // Moves by motion (world metres), resolving against solid colliders; returns what it touched.
    // A disabled controller or one on an inactive object does not move.
    CollisionFlags Move(const Vector3& motion);
    // Moves at speed (metres per second, height ignored) for this frame with gravity; true when grounded.
    bool SimpleMove(const Vector3& speed);

    // Standing on ground after the last Move.
    bool isGrounded() const { return _grounded; }
    CollisionFlags collisionFlags() const { return _flags; }
    // How fast the last Move actually went (metres per second).
    Vector3 velocity() const { return _velocity; }

    void ComputeShape(physics::WorldShape& out) const override;
    ShapeKey shapeKey() const override { return {center, {}, radius, height, 1}; }

private:
    bool _grounded = false;
    bool _warnedInactive = false;
    CollisionFlags _flags = CollisionNone;
    Vector3 _velocity;
    float _fallSpeed = 0;
};

}  // namespace eng
