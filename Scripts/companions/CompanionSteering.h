#pragma once
// Ground-plane helpers shared by the working companions' own movement (without a navigation agent).
#include "Engine/Math/Vector3.h"

namespace eng {
class PhysicsWorld;
class Transform;
}  // namespace eng

namespace game::companion_steering {

// Distance on the ground, ignoring height.
float DistanceXZ(const eng::Vector3& a, const eng::Vector3& b);
// v without its height.
eng::Vector3 Flat(eng::Vector3 v);
// Unit vector, or zero for one too short (below 0.00001) to have a direction.
eng::Vector3 SafeNormalized(const eng::Vector3& v);

// The capsule mover slides along what it touches but stalls against a trunk or a body met head
// on: when a solid collider (not one of self's own) lies within lookAhead along dir, the walk turns
// along its surface until the way is clear. passLeft picks the side when it is straight ahead, so
// one walker always passes the same way. Returns dir unchanged when nothing is in the way.
eng::Vector3 SteerAroundObstacle(eng::PhysicsWorld& physics, eng::Transform& self, const eng::Vector3& dir,
                                 float lookAhead, bool passLeft);

}  // namespace game::companion_steering
