#pragma once
// Unit quaternion rotation. Left-handed, y up: AngleAxis(90, up) turns forward (+z) to right (+x);
// positive pitch (about +x) turns forward downward; positive roll (about +z) turns right upward.
#include "Engine/Math/Vector3.h"

namespace eng {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Degrees; rotates about z first, then x, then y (q = qY * qX * qZ).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Zero axis gives identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
    // Zero forward gives identity; forward parallel to up falls back to the shortest turn from +z.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation taking direction `from` to direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped to [0, 1]
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear blend along the shortest path; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // Angle in degrees between two rotations, [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quaternion Inverse(Quaternion q);
    // Zero-length input gives identity.
    static Quaternion Normalize(Quaternion q);

    // Degrees, each in [0, 360); Euler(q.eulerAngles()) reproduces q. At pitch +-90 roll is folded into yaw.
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Normalize(*this); }
    // Angle in degrees [0, 360] and unit axis; identity reports axis (1, 0, 0).
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
};

// Applies b first, then a.
inline Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

// Approximate: the same rotation within about 0.16 degrees (q and -q are equal).
inline bool operator==(Quaternion a, Quaternion b) {
    const float d = Quaternion::Dot(a, b);
    return (d < 0.0f ? -d : d) > 1.0f - 1e-6f;
}
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

}  // namespace eng
