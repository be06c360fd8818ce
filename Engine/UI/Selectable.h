#pragma once
// Base of the widgets that take taps (Button, Slider). The EventSystem calls
// the pointer hooks during input processing, before any Update. The widget
// tints its target graphic by state so the renderer needs no widget logic.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/PointerEventData.h"

namespace eng {

class Graphic;

enum class SelectionState { Normal, Pressed, Disabled };

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds, unscaled
};

class Selectable : public Behaviour {
public:
    bool interactable = true;
    // Tinted by state; a Graphic on the same object when left unset.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Own flag and every enclosing CanvasGroup allow interaction.
    bool IsInteractable() const;
    // Pressed: held down by a finger that is still over it.
    SelectionState currentState() const;
    bool isPressed() const;

    // Pointer hooks (EventSystem): down on press, up on release or cancel,
    // click on a release over the widget that was pressed, drag on movement.
    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Color StateColor() const;

    Color _fadeFrom;
    Color _fadeTo;
    float _fadeElapsed = 0;
};

}  // namespace eng
