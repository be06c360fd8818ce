#pragma once
// Easing curves by their standard names. Evaluate maps linear progress t in [0, 1] to eased
// progress; every curve gives exactly 0 at t = 0 and exactly 1 at t = 1 (Back and Elastic overshoot
// in between).
#include <cstdint>

namespace eng {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress; t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);
// The enumerator's name ("OutQuad"), for logs and tests.
const char* EaseName(Ease ease);

}  // namespace eng
