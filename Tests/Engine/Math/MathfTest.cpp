/*
 * Pins down the scalar helpers at the inputs where implementations tend to differ: halves,
 * reversed or empty ranges, angles across the 360 degree seam, NaN and huge values. Most checks
 * are single calls with a known answer. SmoothDamp is run over many frames instead, because it
 * carries its velocity from call to call.
 */
#include "Engine/Math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace eng {
namespace {

TEST(Mathf, RoundingSendsHalvesToEven) {
    struct Case {
        float in;
        int out;
    };
    // A half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The values just beside
    // 2.5 show that the rule applies to exact halves and not to near ones.
    const Case table[] = {{2.5f, 2}, {3.5f, 4},    {-1.5f, -2},  {-2.5f, -2}, {0.5f, 0},
                          {1.5f, 2}, {2.4999f, 2}, {2.5001f, 3}, {-0.5f, 0},  {7.0f, 7}};
    for (const Case& c : table) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        EXPECT_FLOAT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    EXPECT_EQ(Mathf::CeilToInt(1.1f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-1.1f), -1);
    EXPECT_EQ(Mathf::FloorToInt(-1.1f), -2);
    // Out-of-range input saturates instead of overflowing.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    // Converting NaN to int is undefined in C++, so it needs a fixed answer of its own.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, InverseLerpAndApproximately) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);  // reversed range
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);     // clamped
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, -10), 0.0f);
    // Equal ends would otherwise divide zero by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);  // equal ends
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);

    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative tolerance
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance around zero is tiny, so even 1e-30 does not count as zero.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, AnglesAndWrapping) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    // The plain difference is 340, but the shorter way round is 20 degrees backwards.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    // Half of the 20 degree turn is added to 350, and the sum is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // The turn left is smaller than the step, so the target comes back as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5, 0), 0.0f);  // no NaN for a zero length
    // The value climbs to 2 and then comes back down by 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 4), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 4), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    float value = 0;
    // SmoothDamp updates this through a reference, so it must persist between calls for the motion
    // to be smooth.
    float velocity = 0;
    // 600 frames of 1/60 s make ten seconds, long against the 0.2 s smoothing time.
    for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, 5, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 5.0f);
    }
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    // maxSpeed limits how fast it moves.
    velocity = 0;
    float limited = 0;
    // One second at a top speed of 2 covers about 2 units; 2.5 leaves some margin.
    for (int i = 0; i < 60; ++i)
        limited = Mathf::SmoothDamp(limited, 100, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
    EXPECT_LT(limited, 2.5f);
}

}  // namespace
}  // namespace eng
