/*
 * Turns a click delivered by EventSystem into onClick, checking the button's state at that moment.
 */
#include "Engine/UI/Button.h"

namespace eng {

void Button::OnPointerClick(const PointerEventData& /*data*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
