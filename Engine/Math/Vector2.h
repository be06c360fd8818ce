/*
 * Defines a small 2D vector value type with approximate equality. Simple arithmetic is inline,
 * while operations that need Mathf sit in the source file. Methods return new values, except
 * Normalize and the compound assignments, which change the object in place.
 */
#pragma once
// Two-component float vector (screen and planar positions).
#include <cmath>

namespace eng {

struct Vector2 {
    // normalized() returns zero for lengths at or below this.
    static constexpr float kEpsilon = 1e-5f;
    // Lower bound for the product of two lengths in Angle; below it the angle is reported as 0.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Enough for comparing lengths without a square root, provided the other side is squared too.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero for vectors too short to have a direction.
    Vector2 normalized() const;
    // A vector too short to have a direction becomes zero, so the result is not certain to have
    // length 1.
    void Normalize() { *this = normalized(); }

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);  // t clamped to [0, 1]
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Unsigned angle in degrees, [0, 180].
    static float Angle(Vector2 from, Vector2 to);
    // Angle in degrees, positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

inline Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
inline Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
inline Vector2 operator*(float s, Vector2 a) {
    return {a.x * s, a.y * s};
}
// A zero divisor gives infinities or NaN, which is why normalized() checks the length before
// dividing.
inline Vector2 operator/(Vector2 a, float s) {
    return {a.x / s, a.y / s};
}
// Approximate: equal when closer than 1e-5.
inline bool operator==(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}
// Shares the tolerance of ==, so equality does not chain: x values 0, 0.000008 and 0.000016 match
// their neighbours, yet the first and last differ.
inline bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

}  // namespace eng
