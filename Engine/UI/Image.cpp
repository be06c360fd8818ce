/*
 * Keeps the fill amount within 0..1; NaN and infinities become empty.
 */
#include "Engine/UI/Image.h"

#include <cmath>

#include "Engine/Math/Mathf.h"

namespace eng {

void Image::SetFillAmount(float value) {
    _fillAmount = std::isfinite(value) ? Mathf::Clamp01(value) : 0.0f;
}

}  // namespace eng
