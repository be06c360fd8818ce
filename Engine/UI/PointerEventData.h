#pragma once
// What a widget hears about one finger.
#include "Engine/Math/Vector2.h"

namespace eng {

struct PointerEventData {
    int fingerId = 0;
    Vector2 position;       // pixels from the bottom left
    Vector2 pressPosition;  // where the finger went down
    Vector2 delta;          // movement since the previous frame
};

}  // namespace eng
