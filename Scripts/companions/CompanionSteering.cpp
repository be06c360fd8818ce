/*
 * Vector helpers for walking on the ground plane, and a one-ray obstacle check that uses them to
 * bend a walking direction. It keeps no state, so callers ask again as they move.
 */
#include "Scripts/companions/CompanionSteering.h"

#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace game::companion_steering {

float DistanceXZ(const eng::Vector3& a, const eng::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

eng::Vector3 Flat(eng::Vector3 v) {
    v.y = 0.0f;
    return v;
}

eng::Vector3 SafeNormalized(const eng::Vector3& v) {
    const float length = v.magnitude();
    return length < 0.00001f ? eng::Vector3::zero() : v / length;
}

eng::Vector3 SteerAroundObstacle(eng::PhysicsWorld& physics, eng::Transform& self, const eng::Vector3& dir,
                                 float lookAhead, bool passLeft) {
    if (lookAhead <= 0.0f || dir.sqrMagnitude() < 0.0001f) return dir;
    eng::RaycastHit hit;
    // Waist high: over the ground, through trunks and bodies.
    const eng::Vector3 from = self.position() + eng::Vector3(0.0f, 0.6f, 0.0f);
    if (!physics.Raycast(from, dir, &hit, lookAhead, eng::AllLayers, eng::QueryTriggerInteraction::Ignore))
        return dir;
    if (hit.collider == nullptr || &hit.collider->transform().root() == &self.root()) return dir;
    const eng::Vector3 normal = SafeNormalized(Flat(hit.normal));
    // The normal is now unit length or zero. Zero means a floor or ceiling was hit, which gives no
    // side to turn to.
    if (normal.sqrMagnitude() < 0.5f) return dir;
    eng::Vector3 tangent = eng::Vector3::Cross(eng::Vector3::up(), normal);
    const float along = eng::Vector3::Dot(tangent, dir);
    // Takes the tangent nearer to the walk. Walking along +z into a normal of (0, 0, -1), the
    // tangent is (-1, 0, 0) and along is 0, so passLeft flips it to +x.
    if (along < -0.05f || (std::abs(along) <= 0.05f && passLeft)) tangent = -tangent;
    // A quarter of the old direction keeps some forward pull: the example yields about (0.97, 0,
    // 0.24).
    return SafeNormalized(tangent + dir * 0.25f);
}

}  // namespace game::companion_steering
