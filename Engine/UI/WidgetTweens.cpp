/*
 * Hands the tween manager a getter and a setter for one widget property, with the end value and
 * the duration. The lambdas hold the widget by reference, so the address passed last, the tween's
 * target, is what ties the tween to that widget.
 */
#include "Engine/UI/WidgetTweens.h"

#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"

namespace eng {

Tween DOFade(TweenManager& tweens, CanvasGroup& group, float alpha, float duration) {
    return tweens.To([&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha,
                     duration, &group);
}

Tween DOFade(TweenManager& tweens, Graphic& graphic, float alpha, float duration) {
    return tweens.To([&graphic] { return graphic.color.a; }, [&graphic](float a) { graphic.color.a = a; },
                     alpha, duration, &graphic);
}

// Drives all of the colour, alpha included, so it and a DOFade running on the same graphic write
// the same alpha.
Tween DOColor(TweenManager& tweens, Graphic& graphic, const Color& to, float duration) {
    return tweens.To([&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; }, to,
                     duration, &graphic);
}

// Goes through SetValue instead of a field, so each step takes the slider's own path for changes.
Tween DOValue(TweenManager& tweens, Slider& slider, float to, float duration) {
    return tweens.To([&slider] { return slider.value(); }, [&slider](float v) { slider.SetValue(v); }, to,
                     duration, &slider);
}

Tween DOAnchorPos(TweenManager& tweens, RectTransform& rect, const Vector2& to, float duration) {
    return tweens.To([&rect] { return rect.anchoredPosition; },
                     [&rect](Vector2 p) { rect.anchoredPosition = p; }, to, duration, &rect);
}

}  // namespace eng
