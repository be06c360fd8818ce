/*
 * Builds transform, projection and view matrices and applies them to points and directions.
 * Vectors are columns: translation sits in the fourth column, and in a product the right-hand
 * matrix acts first. Camera matrices share one convention, looking along +z with depth mapped to
 * -1..1, so View and either projection fit together. Determinant and inverse are delegated to glm.
 */
#include "Engine/Math/Matrix4x4.h"

#include <cmath>

#include "Engine/Math/GlmConvert.h"
#include "Engine/Math/Mathf.h"

namespace eng {

Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 r;
    for (float& v : r.m)
        v = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Quaternion q = rotation.normalized();
    // Each column is the image of one local axis, scaled before the translation applies. The
    // rotation is normalized first so that its length cannot add to the scale.
    const Vector3 cx = q * Vector3::right() * scale.x;
    const Vector3 cy = q * Vector3::up() * scale.y;
    const Vector3 cz = q * Vector3::forward() * scale.z;
    Matrix4x4 r;
    r.m[0] = cx.x, r.m[1] = cx.y, r.m[2] = cx.z, r.m[3] = 0.0f;
    r.m[4] = cy.x, r.m[5] = cy.y, r.m[6] = cy.z, r.m[7] = 0.0f;
    r.m[8] = cz.x, r.m[9] = cz.y, r.m[10] = cz.z, r.m[11] = 0.0f;
    r.m[12] = position.x, r.m[13] = position.y, r.m[14] = position.z, r.m[15] = 1.0f;
    return r;
}

// After division by w, near maps to -1 and far to 1. With near = 1 and far = 3 the depth row is 2z
// - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1. The planes must differ and aspect must
// not be 0.
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = farPlane - nearPlane;
    // Starts from zero, not identity, because element (3, 3) must be 0 for w to equal z alone.
    Matrix4x4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (farPlane + nearPlane) / depth;
    r(2, 3) = -2.0f * farPlane * nearPlane / depth;
    r(3, 2) = 1.0f;  // w = +z: the camera looks along +z
    return r;
}

// Maps each range linearly to -1..1: left = 0 and right = 800 give x / 400 - 1. Entries not set
// here must come from an identity default, so w stays 1. Opposite planes must not coincide.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (farPlane - nearPlane);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    return View(eye, Quaternion::LookRotation(target - eye, up));
}

// Inverts a rigid pose without a general inverse, as a rotation's inverse is its transpose. With
// no rotation and the eye at z = -10, the world origin lands at view z = 10. Unlike TRS, this does
// not normalize q.
Matrix4x4 Matrix4x4::View(Vector3 eye, Quaternion q) {
    // The camera's world rotation, inverted: rows are its right, up and forward axes.
    const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    Matrix4x4 r;
    for (int row = 0; row < 3; ++row) {
        r(row, 0) = axes[row].x;
        r(row, 1) = axes[row].y;
        r(row, 2) = axes[row].z;
        r(row, 3) = -Vector3::Dot(axes[row], eye);
    }
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    const glm::mat4 g = ToGlm(*this);
    // Only an exactly zero determinant counts as singular, such as a TRS with one scale of 0.
    // Callers can recognize the zero matrix as "no inverse".
    if (glm::determinant(g) == 0.0f) return zero();
    return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = (*this)(col, row);
    return r;
}

float Matrix4x4::determinant() const {
    return glm::determinant(ToGlm(*this));
}

// The full projective transform, needed for Perspective, where w varies with z. When w is 0 the
// division is skipped and the undivided result is returned.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    Vector3 r = MultiplyPoint3x4(p);
    const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    if (w != 0.0f) r /= w;
    return r;
}

// Ignores the bottom row, so it is right only where that row is 0, 0, 0, 1, as in TRS, View and
// Ortho results.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out the fourth column, so directions rotate and scale but do not translate.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// (a * b) applied to a point equals a applied to b's result, so a projection goes to the left of a
// view matrix. The sum goes into a separate matrix, so the inputs stay intact throughout.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r = Matrix4x4::zero();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a(row, k) * b(k, col);
            r(row, col) = sum;
        }
    return r;
}

}  // namespace eng
