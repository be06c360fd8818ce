#pragma once
// Scalar helpers: angles in degrees, RoundToInt rounds halves to the even neighbour.
#include <cmath>

namespace eng {

class Mathf {
public:
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest normal float; keeps Approximately meaningful near zero without denormals.
    static constexpr float Epsilon = 1.17549435e-38f;
    static constexpr float Infinity = HUGE_VALF;
    static constexpr float NegativeInfinity = -HUGE_VALF;

    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -1.5 -> -2).
    static float Round(float f);
    // The integer variants saturate at the int range and give 0 for NaN.
    static int RoundToInt(float f);
    static int CeilToInt(float f);
    static int FloorToInt(float f);
    static float Ceil(float f) { return std::ceil(f); }
    static float Floor(float f) { return std::floor(f); }

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);

    static float Lerp(float a, float b, float t);  // t clamped to [0, 1]
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // True when a and b differ by less than a millionth of the larger magnitude.
    static bool Approximately(float a, float b);

    static float MoveTowards(float current, float target, float maxDelta);
    // Wraps t into [0, length]; 0 for a non-positive length.
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    // Critically damped spring toward target; deltaTime <= 0 leaves current and velocity as they are.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

    // Returns 1 for zero and positive values, -1 for negative ones (never 0).
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
};

}  // namespace eng
