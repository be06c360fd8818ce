#pragma once
// Tweens of widgets: fades, colours, slider values and anchored moves. Each
// tween targets its widget, so it ends silently when the widget is destroyed
// and Tweens().Kill(&widget) stops it.
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Tween/Tween.h"

namespace eng {

class TweenManager;
class CanvasGroup;
class Graphic;
class Slider;
class RectTransform;

// Group alpha to `alpha` (0..1).
Tween DOFade(TweenManager& tweens, CanvasGroup& group, float alpha, float duration);
// The graphic's colour alpha to `alpha`.
Tween DOFade(TweenManager& tweens, Graphic& graphic, float alpha, float duration);
Tween DOColor(TweenManager& tweens, Graphic& graphic, const Color& to, float duration);
// The slider's value (notifying listeners as it changes).
Tween DOValue(TweenManager& tweens, Slider& slider, float to, float duration);
Tween DOAnchorPos(TweenManager& tweens, RectTransform& rect, const Vector2& to, float duration);

}  // namespace eng
