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
    if (Graphic* g = targetGraphic.get()) g->SetTint(StateColor());
}

void Selectable::LateUpdate() {
    Graphic* g = targetGraphic.get();
    if (g == nullptr) return;
    const Color target = StateColor();
    const float duration = colors.fadeDuration;
    if (duration <= 0) {
        g->SetTint(target);
        return;
    }
    // A short fade reads as a response without looking sluggish.
    const float step = Time().unscaledDeltaTime() / duration;
    const Color current = g->tint();
    const Color delta = target - current;
    const float reach = step >= 1.0f ? 1.0f : step;
    g->SetTint(current + delta * reach);
    if ((target - g->tint()) == Color(0, 0, 0, 0)) g->SetTint(target);
}

void Selectable::OnDisable() {
    if (Graphic* g = targetGraphic.get()) g->SetTint(Color::white());
}

}  // namespace eng
