#pragma once
// Base of everything an interface draws (Text, Image). Holds the colour and
// whether taps hit it. The renderer draws drawColor(): the colour times the
// tint of a widget that uses this graphic, with the alpha of enclosing
// CanvasGroups multiplied in.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // Whether taps hit this graphic (and so count as "over interface").
    bool raycastTarget = true;

    // Added on first use when the object has none.
    RectTransform& rectTransform() const;
    // The root canvas, or null when the graphic is under none.
    Canvas* canvas() const;

    // Set by widgets (a pressed button darkens); white when untouched.
    Color tint() const { return _tint; }
    void SetTint(Color value) { _tint = value; }
    // Product of enclosing CanvasGroup alphas.
    float groupAlpha() const;
    Color drawColor() const;

    // True when a tap at this screen point hits the graphic: it is a raycast
    // target, active and enabled, its groups block raycasts, and the point lies
    // inside its rectangle.
    bool HitTest(Vector2 screenPoint) const;

    void Awake() override;

private:
    mutable Ref<RectTransform> _rect;
    Color _tint = Color::white();
};

}  // namespace eng
