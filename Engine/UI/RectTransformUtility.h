#pragma once
// Conversions between screen pixels (origin bottom left) and rectangles.
// Overlay canvases need no camera; pass null. World-space canvases are not
// supported here yet: the conversions answer false for them.
#include "Engine/Math/Vector2.h"

namespace eng {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point relative to the rectangle's pivot, in its local units.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
};

}  // namespace eng
