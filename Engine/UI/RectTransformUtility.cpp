/*
 * Forwards each query to the RectTransform, which does the conversion and decides when it fails.
 * The camera argument is ignored, so both point overloads give the same result.
 */
#include "Engine/UI/RectTransformUtility.h"

#include "Engine/UI/RectTransform.h"

namespace eng {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* /*camera*/, Vector2& localPoint) {
    return rect.ScreenToLocal(screenPoint, localPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    return rect.ScreenToLocal(screenPoint, localPoint);
}

// False can mean either that the point is outside or that it could not be converted.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* /*camera*/) {
    return rect.ContainsScreenPoint(screenPoint);
}

}  // namespace eng
