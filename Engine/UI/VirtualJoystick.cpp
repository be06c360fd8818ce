/*
 * Tracks one finger as a floating stick and turns its offset from the base into axes. The
 * EventSystem drives TryBegin, Drag and End, which share _fingerId, _base and _knob; a negative
 * _fingerId means the stick is free. Readers go through stickAxes and Direction, while LateUpdate
 * only eases the alpha and places the pictures, so drawing has no influence on the axes.
 */
#include "Engine/UI/VirtualJoystick.h"

#include "Engine/App/Screen.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Math/Mathf.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace eng {

float VirtualJoystick::radiusPixels() const {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const float r = radius * scale;
    // The floor keeps the division in stickAxes finite when the radius or the canvas scale is
    // zero.
    return r > 1e-3f ? r : 1e-3f;
}

Vector2 VirtualJoystick::stickAxes() const {
    if (!isHeld()) return Vector2::zero();
    Vector2 v = (_knob - _base) / radiusPixels();
    v = Vector2::ClampMagnitude(v, 1.0f);
    // A cut-off without rescaling: with deadZone 0.2, a deflection of 0.19 reads zero and 0.21
    // reads 0.21.
    if (v.magnitude() < deadZone) return Vector2::zero();
    return v;
}

Vector2 VirtualJoystick::Direction() const {
    Vector2 v = stickAxes();
    if (useKeyboard) {
        const InputSystem& input = Input();
        v += Vector2(input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical"));
    }
    // Clamped again after adding the keys: stick (1, 0) plus key (0, 1) gives about (0.71, 0.71).
    return Vector2::ClampMagnitude(v, 1.0f);
}

float VirtualJoystick::Horizontal() const {
    return Direction().x;
}
float VirtualJoystick::Vertical() const {
    return Direction().y;
}

bool VirtualJoystick::TryBegin(int fingerId, Vector2 p) {
    if (isHeld() || !isActiveAndEnabled()) return false;
    const float fx = p.x / static_cast<float>(Screen::width());
    const float fy = p.y / static_cast<float>(Screen::height());
    if (fx < zoneMin.x || fx > zoneMax.x || fy < zoneMin.y || fy > zoneMax.y) return false;
    _fingerId = fingerId;
    _base = p;
    _knob = p;
    return true;
}

void VirtualJoystick::Drag(int fingerId, Vector2 p) {
    if (fingerId != _fingerId) return;
    const float r = radiusPixels();
    const Vector2 offset = p - _base;
    const float distance = offset.magnitude();
    if (distance <= r) {
        _knob = p;
        return;
    }
    const Vector2 dir = offset / distance;
    // With r = 100 and a finger 150 right of the base, the base moves 50 and the knob stays under
    // the finger; without following, the knob stops at 100.
    if (followWhenFar) _base = p - dir * r;  // the base trails the finger
    _knob = _base + dir * r;
}

void VirtualJoystick::End(int fingerId) {
    if (fingerId != _fingerId) return;
    _fingerId = -1;
    _knob = _base;
}

void VirtualJoystick::OnEnable() {
    UI().RegisterJoystick(*this);
}

void VirtualJoystick::OnDisable() {
    UI().UnregisterJoystick(*this);
    // Passing the stick's own id gets past End's guard, so a held stick is let go.
    End(_fingerId);
}

void VirtualJoystick::LateUpdate() {
    const float target = isHeld() ? 1.0f : idleAlpha;
    if (!_alphaInitialised) {
        _alpha = idleAlpha;
        _alphaInitialised = true;
    }
    const float duration = target > _alpha ? fadeInDuration : fadeOutDuration;
    // A duration of zero gives a step of 1, the whole 0..1 range at once.
    const float step = duration > 0 ? Time().unscaledDeltaTime() / duration : 1.0f;
    _alpha = Mathf::MoveTowards(_alpha, target, step);
    UpdateVisuals();
}

void VirtualJoystick::UpdateVisuals() {
    if (auto* group = GetComponent<CanvasGroup>()) group->SetAlpha(_alpha);
    for (RectTransform* part : {baseRect.get(), knobRect.get()}) {
        if (part == nullptr) continue;
        part->MovePivotToScreenPoint(part == baseRect.get() ? _base : _knob);
        // The stick's own pictures must never count as interface under a finger.
        for (const auto& c : part->gameObject().components())
            if (auto* g = ComponentCast<Graphic>(c.get())) g->raycastTarget = false;
    }
}

}  // namespace eng
