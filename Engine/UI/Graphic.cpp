/*
 * Answers what a graphic looks like and whether a tap hits it, evaluating the enclosing
 * CanvasGroups afresh on each query, so group changes show at once.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"

namespace eng {

RectTransform& Graphic::rectTransform() const {
    // The cached reference is used while it is still set; otherwise the RectTransform is fetched
    // again and stored.
    if (RectTransform* rt = _rect.get()) return *rt;
    RectTransform& rt = RectTransform::Of(gameObject());
    _rect = &rt;
    return rt;
}

Canvas* Graphic::canvas() const {
    return rectTransform().canvas();
}

float Graphic::groupAlpha() const {
    return CanvasGroup::Evaluate(gameObject()).alpha;
}

Color Graphic::drawColor() const {
    Color c = color * _tint;
    c.a *= groupAlpha();
    return c;
}

bool Graphic::HitTest(Vector2 screenPoint) const {
    // Cheap flags come first and the climb through parent groups last, so it runs only for points
    // inside the rectangle.
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    if (!rectTransform().ContainsScreenPoint(screenPoint)) return false;
    return CanvasGroup::Evaluate(gameObject()).blocksRaycasts;
}

void Graphic::Awake() {
    rectTransform();
}

}  // namespace eng
