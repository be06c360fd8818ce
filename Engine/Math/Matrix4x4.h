#pragma once
// 4x4 float matrix, column-major storage (m[col * 4 + row]), acting on column vectors: p' = M * p.
//
// Conventions (the renderer relies on them):
// - World and view space are left-handed: x right, y up, z forward. LookAt builds the world -> view
//   matrix of a camera at `eye`, so in view space the camera sits at the origin looking along +z with
//   +y up and +x to the right.
// - Perspective and Ortho map that view space straight to OpenGL clip space: after the w divide,
//   x and y are in [-1, 1] (+x right, +y up on screen) and depth is -1 at the near plane and +1 at the
//   far plane. Perspective puts w = +z_view. No axis is mirrored, so Perspective(...) * LookAt(...)
//   can be uploaded to OpenGL as it is (glm::value_ptr order, no transpose).
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace eng {

struct Matrix4x4 {
    // Identity by default.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 zero();
    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static Matrix4x4 Scale(Vector3 v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }
    // Vertical field of view in degrees; see the conventions above.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // World -> view for a camera at eye looking at target. Degenerate inputs (target == eye, up parallel
    // to the view direction) fall back like Quaternion::LookRotation.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up());
    // World -> view for a camera at eye turned by rotation (its forward is the view's +z).
    static Matrix4x4 View(Vector3 eye, Quaternion rotation);

    // Zero matrix when not invertible.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    // Full projective transform with divide by w (skipped when w is 0).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform; ignores the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: upper 3x3 only.
    Vector3 MultiplyVector(Vector3 v) const;

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace eng
