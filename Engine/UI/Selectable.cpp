/*
 * Derives a widget's state from its interactable flags and the EventSystem's press, and fades the
 * target graphic's tint towards that state's colour. State is polled in LateUpdate, not pushed by
 * the pointer hooks, so a change to the flags or colours is picked up there too. Start must set
 * the fade fields before the first LateUpdate compares against them.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Core/GameTime.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"

namespace eng {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Evaluate(gameObject()).interactable;
}

bool Selectable::isPressed() const {
    return isActiveAndEnabled() && UI().IsPressing(*this);
}

SelectionState Selectable::currentState() const {
    // Disabled wins over Pressed, so a widget switched off under a finger shows as disabled.
    if (!IsInteractable()) return SelectionState::Disabled;
    return isPressed() ? SelectionState::Pressed : SelectionState::Normal;
}

Color Selectable::StateColor() const {
    Color c = colors.normalColor;
    switch (currentState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::Start() {
    _fadeTo = StateColor();
    _fadeFrom = _fadeTo;
    // Marks the fade as finished, so the widget appears in its state colour at once.
    _fadeElapsed = colors.fadeDuration;
    if (Graphic* g = targetGraphic.get()) g->SetTint(_fadeTo);
}

void Selectable::LateUpdate() {
    Graphic* g = targetGraphic.get();
    if (g == nullptr) return;
    const Color target = StateColor();
    if (target != _fadeTo) {
        // A short linear fade reads as a response without looking sluggish.
        _fadeFrom = g->tint();
        _fadeTo = target;
        _fadeElapsed = 0;
    }
    _fadeElapsed += Time().unscaledDeltaTime();
    const float duration = colors.fadeDuration;
    // With a duration of 0.1 and 0.025 seconds elapsed the tint is a quarter of the way. A
    // duration of zero or less skips the division and switches at once.
    g->SetTint(duration > 0 ? Color::Lerp(_fadeFrom, _fadeTo, _fadeElapsed / duration) : _fadeTo);
}

void Selectable::OnDisable() {
    if (Graphic* g = targetGraphic.get()) g->SetTint(Color::white());
}

}  // namespace eng
