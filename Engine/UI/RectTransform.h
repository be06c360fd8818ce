#pragma once
// The layout of an interface object, added beside its Transform (which stays
// the hierarchy and supplies scale and rotation about the z axis).
//
// Units are canvas units (reference pixels on an overlay canvas). Within the
// parent's rectangle, anchorMin/anchorMax (fractions of the parent) give the
// anchor box; sizeDelta is this rectangle's size minus the anchor box's size;
// anchoredPosition places the pivot relative to the point of the anchor box
// picked by the pivot. The object on a root Canvas is the layout root: on an
// overlay canvas it covers the screen whatever its own fields say.
//
// Everything is computed on demand from the current fields, so a change is
// seen at once; nothing is cached.
#include "Engine/Core/Component.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/UI/Affine2.h"
#include "Engine/UI/Rect.h"

namespace eng {

class Canvas;
class GameObject;

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    // The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;
    // The root canvas this object belongs to, or null.
    Canvas* canvas() const;

    // This rectangle in its own space: origin at the pivot, canvas units.
    Rect rect() const;
    // Maps this object's local space to its canvas's space (origin at the
    // canvas's lower-left corner for overlays; the canvas plane otherwise).
    Affine2 localToCanvas() const;
    // Maps local space to screen pixels on an overlay canvas (to canvas space elsewhere).
    Affine2 localToScreen() const;
    // The bounding box of this rectangle on screen, pixels from the bottom left
    // (in the canvas plane, canvas units, for world-space canvases).
    Rect GetScreenRect() const;
    // Bottom-left, top-left, top-right, bottom-right. Overlay canvases: screen
    // pixels with z = 0. World-space canvases: world positions.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Screen pixels -> local point (relative to the pivot). False for
    // world-space canvases, or when the rectangle is scaled to nothing.
    bool ScreenToLocal(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Lower-left and upper-right corners relative to the anchor box's corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Fills the parent, inset by the given margins (canvas units).
    void Stretch(Vector2 insetMin = {}, Vector2 insetMax = {});
    // Point anchors at `anchor`, that size, pivot at anchor + position.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Moves the pivot onto a screen point by changing anchoredPosition.
    void MovePivotToScreenPoint(Vector2 screenPoint);

private:
    struct Layout {
        Rect rect;
        Affine2 toCanvas;
    };
    Layout ComputeLayout() const;
    // Anchor box in the parent's local space (parent's layout given).
    void AnchorBox(const Rect& parentRect, Vector2& boxMin, Vector2& boxMax) const;
    bool IsLayoutRoot() const;
};

}  // namespace eng
