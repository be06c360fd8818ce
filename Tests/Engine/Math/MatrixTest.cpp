/*
 * Checks the matrix type against quaternion arithmetic, glm and points worked out by hand.
 * Together the tests fix the conventions that callers depend on: translation in the last column,
 * the right-hand factor of a product applied first, views that look along +z, and depth from -1 to
 * 1. The projection test chains a view and a perspective matrix, so it relies on the order and the
 * view direction that the earlier tests establish.
 */
#include "Engine/Math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Math/GlmConvert.h"
#include "Engine/Math/Mathf.h"
#include "TestHelpers.h"

namespace eng {
namespace {

TEST(Matrix4x4, TrsInverseRoundTrip) {
    const Vector3 position{1, -2, 3};
    const Quaternion rotation = Quaternion::Euler(30, 45, 60);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 p{0.5f, 1, -1};
    // The point is scaled first, then rotated, then moved. The uneven scale makes a wrong order
    // show up in the result.
    ExpectNear(trs.MultiplyPoint(p), position + rotation * Vector3::Scale(scale, p));
    // A TRS matrix keeps w at 1, so the version that skips the perspective divide must agree.
    ExpectNear(trs.MultiplyPoint3x4(p), trs.MultiplyPoint(p));
    // Directions take the rotation and scale but not the translation.
    ExpectNear(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p));
    ExpectNear(trs.inverse().MultiplyPoint(trs.MultiplyPoint(p)), p);

    const Matrix4x4 product = trs * trs.inverse();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(product(row, col), row == col ? 1.0f : 0.0f, 1e-5f);

    EXPECT_FLOAT_EQ(trs(0, 3), 1.0f);  // translation sits in the last column
    EXPECT_FLOAT_EQ(trs.transpose()(3, 0), 1.0f);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse()(0, 0), 0.0f);  // singular -> zero
    // With no rotation the determinant is the product of the scales, 2 * 3 * 4 = 24.
    EXPECT_NEAR(Matrix4x4::TRS({}, {}, {2, 3, 4}).determinant(), 24.0f, 1e-4f);
}

TEST(Matrix4x4, MatchesGlmLayout) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    const Matrix4x4 b = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(-50, 5, 0), {3, 1, 1});
    const glm::mat4 g = ToGlm(a) * ToGlm(b);
    const Matrix4x4 ab = a * b;
    // If the two conversions both swapped rows and columns, the product would come back as b * a,
    // so this comparison catches that as well as a wrong multiplication order.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(FromGlm(g).m[i], ab.m[i], 1e-4f);
    const glm::vec4 gp = ToGlm(a) * glm::vec4(1, 2, 3, 1);
    ExpectNear(a.MultiplyPoint({1, 2, 3}), {gp.x, gp.y, gp.z});
}

TEST(Matrix4x4, LookAtPutsTheTargetOnPositiveZ) {
    const Vector3 eye{5, 2, -3};
    const Vector3 target{5, 2, 7};
    const Matrix4x4 view = Matrix4x4::LookAt(eye, target);
    ExpectNear(view.MultiplyPoint(eye), Vector3::zero());
    // The target lies 10 units ahead of the eye along +z, so its view depth is 10 with no sideways
    // offset.
    ExpectNear(view.MultiplyPoint(target), {0, 0, 10});
    ExpectNear(view.MultiplyPoint(target + Vector3::right()), {1, 0, 10});
    ExpectNear(view.MultiplyPoint(target + Vector3::up()), {0, 1, 10});
    // A camera turned to face +x sees world +z on its left.
    const Matrix4x4 turned = Matrix4x4::LookAt({}, {1, 0, 0});
    ExpectNear(turned.MultiplyPoint({0, 0, 1}), {-1, 0, 0});
    // Camera world matrix and view are inverses.
    const Vector3 e2{1, 4, -2};
    const Vector3 t2{0, 0, 3};
    // Built from the same eye and direction as the view, but mapping the other way. Their product
    // must therefore leave a point unchanged.
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS(e2, Quaternion::LookRotation(t2 - e2), Vector3::one());
    ExpectNear((Matrix4x4::LookAt(e2, t2) * cameraToWorld).MultiplyPoint({1, 2, 3}), {1, 2, 3});
    // Looking straight down still gives a valid view.
    ExpectNear(Matrix4x4::LookAt({0, 10, 0}, {}).MultiplyPoint({}), {0, 0, 10});
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToNdc) {
    const float nearPlane = 0.3f;
    const float farPlane = 100.0f;
    const Matrix4x4 proj = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, nearPlane, farPlane);
    const Matrix4x4 view = Matrix4x4::LookAt({0, 1.7f, -10}, {0, 1.7f, 0});
    // The view is applied first, taking world points into camera space, and the projection second.
    const Matrix4x4 viewProj = proj * view;

    // The eye stands at z = -10, so this point is 10 units straight ahead and lands in the middle
    // of the screen.
    const Vector3 ahead = viewProj.MultiplyPoint({0, 1.7f, 0});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);

    // One unit right and one up at the same depth of 10 must give positive x and y, which rules
    // out a mirrored axis.
    const Vector3 rightUp = viewProj.MultiplyPoint({1, 2.7f, 0});
    EXPECT_GT(rightUp.x, 0.0f);
    EXPECT_LT(rightUp.x, 1.0f);
    EXPECT_GT(rightUp.y, 0.0f);
    EXPECT_LT(rightUp.y, 1.0f);

    // Nearer points get smaller depth; the planes land on -1 and +1.
    const Vector3 nearer = viewProj.MultiplyPoint({0, 1.7f, -5});
    const Vector3 farther = viewProj.MultiplyPoint({0, 1.7f, 40});
    EXPECT_LT(nearer.z, ahead.z);
    EXPECT_LT(ahead.z, farther.z);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, nearPlane}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, farPlane}).z, 1.0f, 1e-3f);

    // The top edge of the 60 degree field of view maps to y = 1.
    const float edge = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
    // Half the field of view is 30 degrees, so at depth 10 the edge lies about 5.77 above the
    // axis.
    EXPECT_NEAR(proj.MultiplyPoint({0, edge, 10}).y, 1.0f, 1e-4f);

    const Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0, 10);
    // The right, top and far limits meet in this corner, and the opposite corner below maps to -1
    // on all three axes.
    ExpectNear(ortho.MultiplyPoint({2, 1, 10}), {1, 1, 1});
    ExpectNear(ortho.MultiplyPoint({-2, -1, 0}), {-1, -1, -1});
}

}  // namespace
}  // namespace eng
