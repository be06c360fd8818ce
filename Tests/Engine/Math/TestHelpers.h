/*
 * Comparison helpers for the math tests: vectors are compared component by component, rotations by
 * the absolute dot product, where the default tolerance of 1e-5 lets through a difference of about
 * half a degree.
 */
#pragma once
#include <gtest/gtest.h>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace eng {

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q are equal).
inline void ExpectSameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-5f) {
    const float d = Quaternion::Dot(actual, expected);
    EXPECT_GT(d < 0 ? -d : d, 1.0f - tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

}  // namespace eng
