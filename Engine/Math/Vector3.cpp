/*
 * Implements the longer Vector3 operations: projection, angles, clamped movement, spring smoothing
 * and turning. They work on values and keep no state; SmoothDamp's velocity belongs to the caller,
 * who passes it back on the next call. RotateTowards treats direction and length separately and
 * falls back to MoveTowards when there is no usable turn.
 */
#include "Engine/Math/Vector3.h"

#include "Engine/Math/Mathf.h"

namespace eng {

Vector3 Vector3::normalized() const {
    const float mag = magnitude();
    if (mag > kEpsilon) return *this / mag;
    return zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // A zero normal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrMag = onNormal.sqrMagnitude();
    if (sqrMag < 1e-30f) return zero();
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) is
    // 6 / 4 = 1.5 times it, or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis supplies only the sign; the size is the full angle between the vectors, not one
    // measured around the axis.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
    return v;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    // fmin returns the other operand when one is NaN.
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    // Needs a unit normal. (1, -1, 0) against (0, 1, 0) has dot -1 and becomes (1, 1, 0).
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN deltaTime also returns here.
    if (!(deltaTime > 0.0f)) return current;
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap, accurate approximation of exp(-x).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    // Limiting the gap limits the speed; the spring then aims at a target moved closer by the same
    // amount.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    // From 0 at rest towards 10, with smoothTime 1, deltaTime 0.5 and no speed limit in play,
    // decay is 0.368, change and temp are both -10, and the output is 10 - 20 * 0.368 = 2.63.
    Vector3 output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Leftover speed would carry the next call past the target.
        velocity = zero();
    }
    return output;
}

namespace {

// Rotates unit vector v about unit axis by angle radians (Rodrigues).
Vector3 RotateAbout(Vector3 v, Vector3 axis, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

}  // namespace

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    if (currentLength <= kEpsilon || targetLength <= kEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);

    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float cosine = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
    // Nearly parallel vectors have too small a cross product to give an axis, so only the
    // remaining difference is closed.
    if (cosine > 1.0f - 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3 axis = Cross(from, to);
    // Nearly equal directions have already returned, so a tiny cross product here means opposite
    // ones.
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite directions: any perpendicular axis gives a shortest turn.
        axis = Cross(from, std::fabs(from.x) < 0.9f ? right() : up());
    }
    axis = axis.normalized();
    const float angle = std::acos(cosine);
    // Capping at the full angle stops the turn at the target direction.
    const Vector3 direction = RotateAbout(from, axis, Mathf::Min(maxRadiansDelta, angle));
    return direction * Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
}

}  // namespace eng
