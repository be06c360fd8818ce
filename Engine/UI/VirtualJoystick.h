#pragma once
// The floating on-screen stick. A finger that goes down inside the activation
// zone (the lower two thirds of the screen by default) and not over other
// interface makes the stick appear under it; dragging moves the knob up to
// `radius` away, and further drags pull the base along behind the finger.
// Releasing centres the knob, zeroes the stick and fades it out.
//
// The axes combine the stick with the keyboard axes ("Horizontal",
// "Vertical") of the InputSystem, clamped to length 1. They are up to date
// from input processing on, so Update reads this frame's values.
//
// Drawing: either read basePosition()/knobPosition()/radiusPixels()/alpha(),
// or give baseRect/knobRect (child images): the stick moves their pivots to
// the base and knob, writes alpha() into a CanvasGroup on its own object when
// there is one, and keeps their graphics from catching taps.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"

namespace eng {

class RectTransform;

class VirtualJoystick : public Behaviour {
public:
    // Where a touch may start the stick, in fractions of the screen.
    Vector2 zoneMin{0.0f, 0.0f};
    Vector2 zoneMax{1.0f, 2.0f / 3.0f};
    // Knob travel in canvas units (reference pixels).
    float radius = 100.0f;
    // Deflections shorter than this fraction of the radius read as zero.
    float deadZone = 0.0f;
    // Whether the base follows a finger dragged beyond the radius.
    bool followWhenFar = true;
    bool useKeyboard = true;
    // Seconds (unscaled) to appear and to fade after release.
    float fadeInDuration = 0.05f;
    float fadeOutDuration = 0.25f;
    // Alpha while nobody holds the stick (after the fade).
    float idleAlpha = 0.0f;

    Ref<RectTransform> baseRect;
    Ref<RectTransform> knobRect;

    // Stick and keyboard together, each in -1..1, combined length at most 1.
    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const;
    // The stick alone (zero when not held).
    Vector2 stickAxes() const;

    bool isHeld() const { return _fingerId >= 0; }
    int fingerId() const { return _fingerId; }
    // Screen pixels from the bottom left.
    Vector2 basePosition() const { return _base; }
    Vector2 knobPosition() const { return _knob; }
    float radiusPixels() const;
    float alpha() const { return _alpha; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class EventSystem;
    // EventSystem: a finger went down over no interface; true when taken.
    bool TryBegin(int fingerId, Vector2 screenPoint);
    void Drag(int fingerId, Vector2 screenPoint);
    void End(int fingerId);
    void UpdateVisuals();

    int _fingerId = -1;
    Vector2 _base;
    Vector2 _knob;
    float _alpha = 0.0f;
    bool _alphaInitialised = false;
};

}  // namespace eng
