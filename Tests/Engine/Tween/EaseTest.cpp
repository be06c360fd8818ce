// The easing curves: exact ends for every curve, and the shapes the game relies on.
#include <algorithm>

#include <gtest/gtest.h>

#include "Engine/Tween/Ease.h"

namespace {

using eng::Ease;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast relies on the curves being numbered from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < eng::kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(eng::EaseName(ease));
        // Compared exactly, not within a tolerance: a plain 2^(10(t - 1)) curve gives about
        // 0.00098 at 0 and would fail here.
        EXPECT_EQ(eng::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(eng::Evaluate(ease, 1.0f), 1.0f);
        // Outside the range the ends hold.
        EXPECT_EQ(eng::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(eng::Evaluate(ease, 1.5f), 1.0f);
    }
}

TEST(Ease, ValuesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // At one half, an In curve and its Out partner add up to 1, as 0.125 and 0.875 do for the
    // cubic pair. OutBounce is sampled at 1/2.75, where its first arc, 7.5625 t², reaches 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},   {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::EaseName(c.ease));
        EXPECT_NEAR(eng::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, InOutCurvesPassTheMiddleAtHalfAndMirror) {
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic,   Ease::InOutQuart,
                          Ease::InOutExpo, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce};
    for (Ease ease : inOut) {
        SCOPED_TRACE(eng::EaseName(ease));
        EXPECT_NEAR(eng::Evaluate(ease, 0.5f), 0.5f, 1e-5f);
        // Mirroring means the value at t and the value at 1 - t add up to 1: a quadratic gives
        // 0.02 at 0.1 and 0.98 at 0.9. Both sides are computed, so the tolerance is wider than at
        // the midpoint.
        for (float t : {0.1f, 0.23f, 0.4f})
            EXPECT_NEAR(eng::Evaluate(ease, t), 1.0f - eng::Evaluate(ease, 1.0f - t), 1e-4f);
    }
}

TEST(Ease, BackAndElasticOvershootWhileBounceStaysInside) {
    float maxOutBack = 0, minInBack = 0, maxOutElastic = 0, minBounce = 1, maxBounce = 0;
    // Samples 0.01 to 0.99, leaving out the clamped ends. The starting extremes for the back and
    // elastic curves fail the checks below, so only a sampled overshoot can pass them.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        maxOutBack = std::max(maxOutBack, eng::Evaluate(Ease::OutBack, t));
        minInBack = std::min(minInBack, eng::Evaluate(Ease::InBack, t));
        maxOutElastic = std::max(maxOutElastic, eng::Evaluate(Ease::OutElastic, t));
        minBounce = std::min(minBounce, eng::Evaluate(Ease::OutBounce, t));
        maxBounce = std::max(maxBounce, eng::Evaluate(Ease::OutBounce, t));
    }
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_LT(minInBack, -0.05f);
    EXPECT_GT(maxOutElastic, 1.1f);
    EXPECT_GE(minBounce, 0.0f);
    // The bounce touches 1 where its arcs meet, so a little float rounding above 1 is allowed.
    EXPECT_LE(maxBounce, 1.0f + 1e-6f);
}

}  // namespace
