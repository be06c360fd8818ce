#pragma once
// A value between minValue and maxValue. The value is always clamped (and
// rounded when wholeNumbers is set); onValueChanged is raised whenever it
// changes. Setting the limits re-clamps the value. The fill and handle
// rectangles, when given, are re-anchored to show the value; dragging along
// the slider sets the value when it is interactable.
#include "Engine/Core/Ref.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    SliderEvent onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    bool wholeNumbers() const { return _wholeNumbers; }
    float value() const { return _value; }
    // 0 at minValue, 1 at maxValue (0 when the two are equal).
    float normalizedValue() const;

    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float value);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void Start() override;
    void LateUpdate() override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);
    RectTransform& TrackRect();

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Vector2 _grabOffset;
};

}  // namespace eng
