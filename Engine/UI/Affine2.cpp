/*
 * Builds a rotation map from degrees: Rotate(90) sends (1, 0) to (0, 1), counter-clockwise with y
 * up.
 */
#include "Engine/UI/Affine2.h"

#include <cmath>

#include "Engine/Math/Mathf.h"

namespace eng {

Affine2 Affine2::Rotate(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

}  // namespace eng
