/*
 * Checks Quaternion by what it does to known vectors and by comparing it with the same rotation
 * built another way, glm included. Angles are in degrees, and a rotation may come back as q or -q,
 * so whole rotations are compared through ExpectSameRotation and rotated vectors through
 * ExpectNear. The tests share no state, but the first two settle the axis signs and the Euler
 * order that later expected values rely on.
 */
#include "Engine/Math/Quaternion.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Math/GlmConvert.h"
#include "TestHelpers.h"

namespace eng {
namespace {

TEST(Quaternion, EulerAxesFollowTheLeftHandedConvention) {
    // Positive yaw turns forward toward right.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // Positive pitch looks down.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    // Positive roll turns right upward.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectSameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts on a vector first, so the roll of 50 stands last and the yaw of 40
    // first.
    const Quaternion expected = Quaternion::AngleAxis(40, Vector3::up()) *
                                Quaternion::AngleAxis(30, Vector3::right()) *
                                Quaternion::AngleAxis(50, Vector3::forward());
    ExpectSameRotation(q, expected);
    // Roll first, then pitch: right is rolled to up, then pitched forward (pitch turns up toward +z).
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward());
}

TEST(Quaternion, RotatesVectorsLikeGlm) {
    const Quaternion q = Quaternion::Euler(12, -70, 33);
    const Vector3 v{0.3f, -2.0f, 5.0f};
    ExpectNear(q * v, FromGlm(ToGlm(q) * ToGlm(v)));
    // The product is compared too, since its operand order could differ from glm's while single
    // vectors still rotate alike.
    const Quaternion p = Quaternion::Euler(-40, 10, 200);
    ExpectSameRotation(q * p, FromGlm(ToGlm(q) * ToGlm(p)));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    // Besides plain angles, the table holds pitches at and near 90 and -90, where yaw and roll
    // turn about the same axis, and angles outside [0, 360).
    const Vector3 table[] = {
        {0, 0, 0},     {10, 20, 30},   {-10, -20, -30}, {45, 180, 0},   {89, 15, 20},     {-89, 300, 40},
        {89.9f, 0, 5}, {-89.9f, 7, 0}, {90, 45, 0},     {-90, 120, 30}, {90, 0, 60},      {270, 10, 10},
        {0, 359, 0},   {30, 0, 180},   {179, 179, 179}, {5, 720, -370}, {89.99f, 33, 77}, {-45, -135, 90},
    };
    for (const Vector3& angles : table) {
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 e = q.eulerAngles();
        SCOPED_TRACE(testing::Message() << "angles " << angles.x << ", " << angles.y << ", " << angles.z
                                        << " -> " << e.x << ", " << e.y << ", " << e.z);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // Rotations are compared, not angles, because one rotation has several triples: 179, 179,
        // 179 is the same turn as 1, 359, 359.
        ExpectSameRotation(Quaternion::Euler(e), q);
    }
    // Plain angles come back unchanged (wrapped into [0, 360)).
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler(-10, 0, 0).eulerAngles(), {350, 0, 0}, 1e-3f);
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    // The directions are not unit length, hence normalized() below. The last one is nearly
    // straight down, with just enough z to fix a heading.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0, -1, 0.01f}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized());
        const Vector3 up = q * Vector3::up();
        EXPECT_GE(up.y, 0.0f);                                       // never upside down
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-4f);          // no roll
        EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.0f, 1e-4f);  // orthonormal
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Straight up/down along the up vector still faces that way.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    ExpectNear(Quaternion::LookRotation(Vector3::down()) * Vector3::forward(), Vector3::down());
    // Many rotations face straight down; this pins the one with pitch 90 and no yaw or roll.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0));
}

TEST(Quaternion, FromToRotationIncludingOpposite) {
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 2}) * Vector3::right(), Vector3::forward());
    // Opposite vectors have a zero cross product and so give no axis. Any perpendicular axis will
    // do, so only the landing point is checked, for two different starting axes.
    ExpectNear(Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1}) * Vector3::forward(), Vector3::back());
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3::right(), Vector3::left());
}

TEST(Quaternion, SlerpAndRotateTowards) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // Takes the short way even when b is given as its negative.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Lerp(a, negB, 1.0f), b);

    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // The cosine of half this angle rounds to 1 in a float, so an arccosine alone would give 0,
    // which misses by ten times the tolerance.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 0.01f, 0)), 0.01f, 1e-3f);
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0));
    // ExpectSameRotation lets through about half a degree, so the step is measured again to a
    // hundredth.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30.0f), a), 30.0f, 1e-2f);
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 500.0f), b);  // no overshoot
}

TEST(Quaternion, InverseAngleAxisAndEquality) {
    const Quaternion q = Quaternion::Euler(20, 130, -60);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3});

    float angle = 0;
    Vector3 axis;
    // The axis has length 2 and must come back as a unit vector.
    Quaternion::AngleAxis(75, Vector3{0, 2, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    ExpectNear(axis, Vector3::up());
    // Identity turns about no axis in particular, so only the angle is checked.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_FLOAT_EQ(angle, 0.0f);

    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    // Equality is loose enough for the sign, yet one degree apart must still differ: the dot
    // product there is about 0.99996.
    EXPECT_TRUE(Quaternion::Euler(0, 10, 0) != Quaternion::Euler(0, 11, 0));
    ExpectSameRotation(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity());
}

}  // namespace
}  // namespace eng
