#pragma once
// One finger on the screen during one frame, as published by the InputSystem.
#include "Engine/Math/Vector2.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    // Pixels, origin at the bottom left of the screen.
    Vector2 position;
    // Movement since the previous frame, pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace eng
