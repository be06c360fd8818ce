#pragma once
// A text label (UTF-8, Hangul included). The renderer lays it out inside the
// rectangle; sizes are in canvas units. Labels do not catch taps unless
// raycastTarget is switched on, so text over the play area never blocks the
// joystick.
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/UI/Graphic.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 32.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // Wraps long lines at the rectangle's width; otherwise they run past it.
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Best fit: the largest size in minSize..maxSize at which the text fits.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 64.0f;
    // Outline for contrast over the snow; drawn when its alpha and width are above 0.
    Color outlineColor = Color::clear();
    float outlineWidth = 0.0f;
};

}  // namespace eng
