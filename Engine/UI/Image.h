#pragma once
// A coloured shape (see Sprite). Filled images show only fillAmount of the
// shape: a bar growing along x or y, or a pie sweep.
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Sprite.h"

namespace eng {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom,
    // 1 right, 2 top, 3 left (where the sweep starts).
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keeps the sprite's square shape inside a non-square rectangle.
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float value);  // clamped to 0..1

private:
    float _fillAmount = 1.0f;
};

}  // namespace eng
