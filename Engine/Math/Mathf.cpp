/*
 * Implements scalar rounding, clamping, interpolation, wrapping and smoothing. The helpers build
 * on each other: angle functions reduce to DeltaAngle, which rests on Repeat, and most
 * interpolation goes through Clamp01. No state is kept here; SmoothDamp's velocity belongs to the
 * caller.
 */
#include "Engine/Math/Mathf.h"

#include <climits>

namespace eng {
namespace {

// Converting an out-of-range double to int is undefined, so limits are tested before the cast. A
// double holds both int limits exactly, which a float cannot do for INT_MAX.
int SaturateToInt(double r) {
    if (std::isnan(r)) return 0;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(r);
}

}  // namespace

// nearbyint follows the default rounding mode, which rounds halves to even.
float Mathf::Round(float f) {
    return std::nearbyint(f);
}
int Mathf::RoundToInt(float f) {
    return SaturateToInt(std::nearbyint(static_cast<double>(f)));
}
int Mathf::CeilToInt(float f) {
    return SaturateToInt(std::ceil(static_cast<double>(f)));
}
int Mathf::FloorToInt(float f) {
    return SaturateToInt(std::floor(static_cast<double>(f)));
}

// NaN fails both comparisons and is returned as it is.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Mathf::InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Also works for a descending range: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

bool Mathf::Approximately(float a, float b) {
    // The Epsilon term keeps the tolerance above zero, so 0 and 0 compare as equal under the
    // strict <.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target here prevents overshoot. A negative maxDelta never gets here and moves
    // away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
    // Written as a negation so that a NaN length is caught too.
    if (!(length > 0.0f)) return 0.0f;
    // floor makes negative input wrap upwards: t = -30, length = 360 gives -30 + 360 = 330. The
    // clamp absorbs rounding error at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With t = 5 and length = 3, Repeat leaves 5 and the result is 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta, not target, to take the short way. The result is not wrapped: from
    // 350 towards 10 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Pass the same currentVelocity variable on each call, since it carries the motion from step to
// step.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap, accurate approximation of exp(-x).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance to the target is what enforces maxSpeed. The target is then moved to
    // match, so the real one is kept for the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

}  // namespace eng
