/*
 * Keeps a value within two limits, shows it through the anchors of the fill and handle, and turns
 * pointer positions back into values. Every value change passes through Clamp and Set, which
 * stores it, updates the visuals and then raises the event, so listeners read the new state. A
 * press records a grab offset that later drags subtract.
 */
#include "Engine/UI/Slider.h"

#include <cmath>

#include "Engine/Math/Mathf.h"
#include "Engine/UI/RectTransform.h"

namespace eng {
namespace {

bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
int Axis(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
float& AxisRef(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

float Slider::Clamp(float value) const {
    // Infinities and NaN both fall back to the minimum.
    if (!std::isfinite(value)) value = _min;
    // The limits may be set in either order, so they are sorted before clamping.
    const float lo = _min < _max ? _min : _max;
    const float hi = _min < _max ? _max : _min;
    value = Mathf::Clamp(value, lo, hi);
    return _wholeNumbers ? Mathf::Round(value) : value;
}

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by.
    if (Mathf::Approximately(_min, _max)) return 0.0f;
    return Mathf::InverseLerp(_min, _max, _value);
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    // An unchanged value raises no event and ends feedback loops between listeners that set each
    // other.
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetNormalizedValue(float value) {
    if (!std::isfinite(value)) return;
    Set(Mathf::Lerp(_min, _max, value), true);
}

void Slider::SetMinValue(float value) {
    if (!std::isfinite(value)) return;
    _min = value;
    Set(_value, true);
    // Needed even when Set returned early: with a minimum of 0 and a value of 5, raising the
    // maximum from 10 to 20 keeps the value but moves the fraction from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (!std::isfinite(value)) return;
    _max = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = Axis(direction);
    if (RectTransform* fill = fillRect.get()) {
        if (Reversed(direction)) {
            // A reversed fill is pinned to the far edge and grows back from it: at 0.25 it spans
            // 0.75 to 1. Anchors on the other axis are left alone.
            AxisRef(fill->anchorMin, axis) = 1.0f - n;
            AxisRef(fill->anchorMax, axis) = 1.0f;
        } else {
            AxisRef(fill->anchorMin, axis) = 0.0f;
            AxisRef(fill->anchorMax, axis) = n;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = Reversed(direction) ? 1.0f - n : n;
        AxisRef(handle->anchorMin, axis) = at;
        AxisRef(handle->anchorMax, axis) = at;
    }
}

// Anchors are fractions of the part's parent, so pointer positions must be measured in that same
// rectangle.
RectTransform& Slider::TrackRect() {
    // The area the handle (or fill) moves in; the slider itself otherwise.
    for (RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part != nullptr)
            if (RectTransform* parent = part->parentRect()) return *parent;
    return RectTransform::Of(gameObject());
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    RectTransform& track = TrackRect();
    Vector2 local;
    if (!track.ScreenToLocal(screenPoint, local)) return;
    local -= _grabOffset;
    const Rect r = track.rect();
    const int axis = Axis(direction);
    const float length = AxisOf(r.size(), axis);
    if (length <= 0) return;
    // On a track from -100 to 100, a local 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float n = Mathf::Clamp01((AxisOf(local, axis) - AxisOf(r.min(), axis)) / length);
    if (Reversed(direction)) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    if (!IsInteractable()) return;
    _grabOffset = Vector2::zero();
    // Grabbing the handle keeps it where the finger took it instead of jumping.
    if (RectTransform* handle = handleRect.get();
        handle != nullptr && handle->ContainsScreenPoint(data.position)) {
        Vector2 local, centre;
        RectTransform& track = TrackRect();
        if (track.ScreenToLocal(data.position, local) &&
            track.ScreenToLocal(handle->localToScreen().Apply(handle->rect().center()), centre)) {
            // Measured in track space, where SetFromPointer subtracts it. Taken 6 units right of
            // its centre, the handle goes to 50 when the finger drags to 56. The press itself
            // changes no value.
            _grabOffset = local - centre;
        }
        return;
    }
    SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (!IsInteractable()) return;
    SetFromPointer(data.position);
}

void Slider::Start() {
    Selectable::Start();
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // The direction and the part references are public fields without setters, so changes to them
    // are picked up here.
    UpdateVisuals();
}

}  // namespace eng
