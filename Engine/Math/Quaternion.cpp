/*
 * Builds rotations from angles, axes and directions, blends between them and reads them back as
 * angles. LookRotation makes a right/up/forward basis for FromBasis, or falls to FromToRotation
 * when up gives no usable right vector. Slerp and RotateTowards both end in SlerpUnclamped,
 * RotateTowards after measuring the gap with Angle. Inputs too short to carry a direction or a
 * rotation become identity.
 */
#include "Engine/Math/Quaternion.h"

#include <cmath>

#include "Engine/Math/Mathf.h"

namespace eng {
namespace {

// Quaternion from an orthonormal basis given as the images of +x, +y and +z (Shepperd's method).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Matrix element m<row><col>, columns r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        // s is 4w here. Testing the trace, then the largest diagonal term, keeps the divisor well
        // away from zero; the identity basis has trace 3, so s = 4 and w = 1.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // s is 4x here. A half turn about x has diagonal (1, -1, -1), so s = 4 and x = 1, while
        // the trace branch would have divided by 0.
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

float WrapDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so -90 is still -90 here and becomes 270.
    if (d < 0.0) d += 360.0;
    const float f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;  // 359.9999999 rounds up to 360 in float
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float mag = axis.magnitude();
    if (mag < 1e-12f) return identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    // Dividing by the length lets callers pass an axis that is not unit: 90 degrees about (0, 2,
    // 0) gives s = 0.354 and y = 0.707.
    const float s = std::sin(half) / mag;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    const Vector3 r = Vector3::Cross(up, f);
    // r has length |up| * sin(angle to f), so a zero or very short up lands here as well as a
    // parallel one.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    const Vector3 right = r.normalized();
    // f and right are perpendicular unit vectors, so their cross product is already a unit up
    // vector.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::Dot(a, b);
    // Close to opposite, both the cross product and 1 + d shrink towards zero and no longer define
    // an axis.
    if (d < -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // (a x b, 1 + cos) points the same way as (axis * sin(half), cos(half)), so normalising
    // replaces any trigonometry. From +z to +x it is (0, 1, 0, 1), a 90 degree turn about y.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Expects unit inputs, since the dot product is used as a cosine. t outside [0, 1] extrapolates
// along the same arc.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {  // shortest path
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa, wb;
    // Near-equal inputs would divide by a sine close to 0, so plain linear weights are used. This
    // also keeps a dot product rounded above 1 away from acos.
    if (cosine > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(cosine);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Flipping b's weight has the effect of negating b, which is the same rotation on the nearer
    // side.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Also avoids dividing by zero below. With 90 degrees to go and a limit of 30, t is 1/3; a
    // negative limit gives a negative t and turns away from the target.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // atan2 on the relative rotation stays accurate for tiny angles, unlike acos of the dot.
    const Quaternion d = Inverse(a.normalized()) * b.normalized();
    const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // fabs treats q and -q alike: s = 0.707 with w = -0.707 gives 90 degrees, not 270.
    return 2.0f * std::atan2(s, std::fabs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n == 0.0f) return identity();
    // Dividing the conjugate by the squared length makes this a true inverse for non-unit
    // quaternions too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < 1e-12f) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Rotation matrix elements of R = Ry * Rx * Rz.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // Forward is (cos x sin y, -sin x, cos x cos y); atan2 keeps pitch accurate near +-90.
    const double cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    // cosPitch is not negative, so pitch stays within [-90, 90] before wrapping; -30 is returned
    // as 330.
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw, roll;
    if (cosPitch > 1e-6) {
        // m02 and m22 share the factor cos(pitch), as do m10 and m11. It is positive here, so it
        // cancels inside atan2.
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis.
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    }
    constexpr double kRad2Deg = 57.295779513082320876798;
    return {WrapDegrees(pitch * kRad2Deg), WrapDegrees(yaw * kRad2Deg), WrapDegrees(roll * kRad2Deg)};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    const Quaternion q = normalized();
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // The sign of w is kept, so a negative w reports more than 180 degrees: s = 0.707, w = -0.707
    // gives 270.
    angleDegrees = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    if (s < 1e-7f) {
        axis = Vector3::right();
        return;
    }
    axis = {q.x / s, q.y / s, q.z / s};
}

}  // namespace eng
