/*
 * Maps linear progress to eased progress with one formula per curve, chosen by a switch.
 * Evaluate() settles both ends before the switch, so the formulas see only progress strictly
 * between 0 and 1 and need not be exact at the ends. InOut curves use two pieces that meet at 0.5
 * halfway through, and the bounce variants are all built from one helper.
 */
#include "Engine/Tween/Ease.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
// The customary overshoot of the Back curves, and the period of the Elastic ones.
constexpr float kBack = 1.70158f;
// The InOut form has its own, larger overshoot, about 2.595.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness, where 7.5625 is 2.75 squared. The first reaches 1 at t =
// 1/2.75; each later one is centred by its shift and dips to its added constant. The second dips
// to 0.75 and is back at 1 when t = 2/2.75, since 0.25 + 0.75 = 1, so the pieces join without a
// jump.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t) {
    // A quarter period of shift makes the sine -1 at t = 1, where the result is therefore 1. At t
    // = 0 the formula would leave about -0.0005, which the early return in Evaluate() avoids.
    const float s = kElasticPeriod / 4.0f;
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod));
}

float OutElastic(float t) {
    const float s = kElasticPeriod / 4.0f;
    // The curve first crosses 1 at t = 0.075 and swings past it: at t = 0.15 it is about 1.35, and
    // then the power damps the swings.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod) + 1.0f;
}

float InOutElastic(float t) {
    const float p = kElasticPeriod * 1.5f;
    const float s = p / 4.0f;
    // Progress now runs from -1 to 1, with the halves meeting at 0, where both give 0.5.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) * 0.5f + 1.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Exact ends: a tween must land exactly on its end value, whatever the curve's rounding.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            return -0.5f * ((2.0f * t - 1.0f) * (2.0f * t - 3.0f) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            // Measured back from the end, u runs from -1 to 0: t = 0.5 gives u = -0.5 and a result
            // of 0.875.
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 1.0f - 0.5f * u * u * u * u;
        }
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
        case Ease::InBack:
            // Goes below 0 before rising: at t = 0.5 it is about -0.088.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
            // Shifts the second half to run from -1 to 0. At the join, u = 1 in the first form and
            // u = -1 in this one both give 0.5.
            u -= 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            // The Out curve turned around in both time and value.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only when ease holds a number that is not an enumerator; progress then stays linear.
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enumerator's number, so the order must match Ease exactly. A new enumerator
    // needs its name at the same position.
    static const char* const kNames[kEaseCount] = {
        "Linear",       "InSine",    "OutSine",    "InOutSine",  "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",      "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",  "InOutQuart", "InExpo",
        "OutExpo",      "InOutExpo", "InBack",     "OutBack",    "InOutBack", "InElastic",  "OutElastic",
        "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce"};
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

}  // namespace eng
