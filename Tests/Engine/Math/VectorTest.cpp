/*
 * Checks the vector helpers against small results worked out by hand, mostly for Vector3 with a
 * few Vector2 cases. Zero-length, opposite and overshooting inputs are mixed in, as these are
 * where a division or a step limit can go wrong.
 */
#include <gtest/gtest.h>

#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "TestHelpers.h"

namespace eng {
namespace {

TEST(Vector3, CrossFollowsLeftHandedAxes) {
    ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    ExpectNear(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
}

TEST(Vector3, NormalizeAndDegenerateVectors) {
    ExpectNear(Vector3{3, 0, 4}.normalized(), {0.6f, 0, 0.8f});
    // A length of 1e-7 counts as zero instead of being scaled up to a unit vector.
    ExpectNear(Vector3{1e-7f, 0, 0}.normalized(), Vector3::zero());
    EXPECT_TRUE((Vector2{1e-7f, 0}.normalized() == Vector2::zero()));
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    ExpectNear(Vector3::Project({1, 2, 3}, Vector3::zero()), Vector3::zero());
    // Approximate equality.
    EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1, 2, 3.000001f}));
    EXPECT_TRUE((Vector3{1, 2, 3} != Vector3{1, 2, 3.001f}));
}

TEST(Vector3, MovementHelpers) {
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0});
    // The normal has length 3, so it need not be unit: only the y part is removed.
    ExpectNear(Vector3::ProjectOnPlane({1, 5, 2}, {0, 3, 0}), {1, 0, 2});
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0});
    ExpectNear(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2});
    EXPECT_NEAR(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f, 1e-5f);
    ExpectNear(Vector2{3, 4}.normalized() * 5.0f, Vector3{3, 4, 0});
}

TEST(Vector3, RotateTowardsTurnsByAtMostTheGivenAngle) {
    // The turn limit is in radians, though Angle reports degrees. Length moves from 2 toward 4 by
    // at most 1, giving 3, and direction covers 45 of the 90 degrees.
    const Vector3 r = Vector3::RotateTowards({0, 0, 2}, {4, 0, 0}, 3.14159265f / 4, 1.0f);
    EXPECT_NEAR(r.magnitude(), 3.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::forward()), 45.0f, 1e-2f);
    ExpectNear(Vector3::RotateTowards({0, 0, 1}, {1, 0, 0}, 10.0f, 10.0f), {1, 0, 0});
    // Opposite directions still turn.
    const Vector3 o = Vector3::RotateTowards({0, 0, 1}, {0, 0, -1}, 3.14159265f / 2, 0.0f);
    EXPECT_NEAR(Vector3::Angle(o, Vector3::forward()), 90.0f, 1e-2f);
}

TEST(Vector3, SmoothDampConvergesWithoutOvershoot) {
    Vector3 position;
    Vector3 velocity;
    const Vector3 target{10, 0, 0};
    // 600 steps of 1/60 make 10 seconds, long past the smoothing time of 0.3. The velocity is
    // carried from call to call.
    for (int i = 0; i < 600; ++i) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, 1000.0f, 1.0f / 60.0f);
        ASSERT_LE(position.x, target.x + 1e-4f);
    }
    ExpectNear(position, target, 1e-3f);
    // A zero time step changes nothing.
    velocity = {1, 0, 0};
    ExpectNear(Vector3::SmoothDamp({1, 2, 3}, target, velocity, 0.3f, 10.0f, 0.0f), {1, 2, 3});
    // Velocity must survive as well; working it out as distance over time would divide by zero
    // here.
    ExpectNear(velocity, {1, 0, 0});
}

}  // namespace
}  // namespace eng
