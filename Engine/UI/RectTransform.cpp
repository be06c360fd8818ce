/*
 * Turns anchors, pivot, size and local scale and rotation into rectangles and affine maps.
 * ComputeLayout is the core: it recurses up to the layout root, then places each rectangle inside
 * its parent's on the way back. Conversions to screen, to world and back build on the map it
 * returns, with the canvas scale factor added for overlays. The setters write plain fields, and
 * each later query walks the whole chain again, so repeated queries in deep hierarchies repeat
 * that work.
 */
#include "Engine/UI/RectTransform.h"

#include <algorithm>

#include "Engine/App/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"

namespace eng {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The object's own scale and z rotation about its pivot.
Affine2 LocalScaleRotation(const Transform& t) {
    const Vector3 s = t.localScale();
    const float z = t.localEulerAngles().z;
    Affine2 m = Affine2::Scale({s.x, s.y});
    // Rotation multiplies from the left, so scaling acts along the object's own axes first. The
    // other order would skew an unevenly scaled rectangle.
    if (z != 0.0f) m = Affine2::Rotate(z) * m;
    return m;
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* c = gameObject().GetComponentInParent<Canvas>();
    return c ? &c->rootCanvas() : nullptr;
}

// True when the direct parent has no RectTransform, or when the object itself holds a root canvas.
// A nested canvas under a parent rectangle is laid out like an ordinary child.
bool RectTransform::IsLayoutRoot() const {
    if (parentRect() == nullptr) return true;
    const Canvas* own = GetComponent<Canvas>();
    return own != nullptr && own->isRootCanvas();
}

void RectTransform::AnchorBox(const Rect& parent, Vector2& boxMin, Vector2& boxMax) const {
    boxMin = parent.min() + Mul(anchorMin, parent.size());
    boxMax = parent.min() + Mul(anchorMax, parent.size());
}

RectTransform::Layout RectTransform::ComputeLayout() const {
    Layout out;
    if (IsLayoutRoot()) {
        const Canvas* c = GetComponent<Canvas>();
        if (c != nullptr && c->renderMode == RenderMode::ScreenSpaceOverlay) {
            // An overlay covers the screen's safe area; canvas space keeps its origin at the screen's
            // bottom-left corner, so screen pixels are canvas units times the scale factor.
            const float scale = c->scaleFactor();
            const ScreenInsets insets = Screen::safeAreaInsets();
            const Vector2 size{Screen::safeWidth() / scale, Screen::safeHeight() / scale};
            const Vector2 corner{insets.left / scale, insets.bottom / scale};
            out.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
            // Puts the pivot where the rectangle's minimum maps onto the safe area's corner. With
            // scale 2, a left inset of 40 pixels, a safe width of 1000 and pivot.x 0.5, the corner
            // is 20, the width 500 and the pivot lies at 270.
            out.toCanvas = Affine2::Translate(corner + Mul(pivot, size));
        } else {
            // There is no parent box to add to here, so sizeDelta is the full size. The root's own
            // Transform is left out of toCanvas; GetWorldCorners applies it.
            out.rect = Rect(-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y);
        }
        return out;
    }
    const Layout parent = parentRect()->ComputeLayout();
    Vector2 boxMin, boxMax;
    AnchorBox(parent.rect, boxMin, boxMax);
    // Example on one axis: a parent from -100 to 100 with anchors 0.25 and 0.75 gives a box from
    // -50 to 50. With sizeDelta 20, pivot 0.5 and anchoredPosition 10, the size is 120 and the
    // pivot sits at 10 in the parent.
    const Vector2 size = (boxMax - boxMin) + sizeDelta;
    const Vector2 pivotInParent = boxMin + Mul(boxMax - boxMin, pivot) + anchoredPosition;
    out.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    // Read from right to left: scale and turn about the pivot, move the pivot to its place in the
    // parent, then apply the parent's map.
    out.toCanvas = parent.toCanvas * Affine2::Translate(pivotInParent) * LocalScaleRotation(transform());
    return out;
}

Rect RectTransform::rect() const {
    return ComputeLayout().rect;
}

Affine2 RectTransform::localToCanvas() const {
    return ComputeLayout().toCanvas;
}

Affine2 RectTransform::localToScreen() const {
    const Affine2 toCanvas = localToCanvas();
    const Canvas* c = canvas();
    if (c == nullptr || c->renderMode != RenderMode::ScreenSpaceOverlay) return toCanvas;
    const float s = c->scaleFactor();
    return Affine2::Scale({s, s}) * toCanvas;
}

Rect RectTransform::GetScreenRect() const {
    const Layout l = ComputeLayout();
    Affine2 m = l.toCanvas;
    const Canvas* c = canvas();
    if (c != nullptr && c->renderMode == RenderMode::ScreenSpaceOverlay) {
        const float s = c->scaleFactor();
        m = Affine2::Scale({s, s}) * m;
    }
    // Rotation or a negative scale can make a different corner the extreme one, so the box is
    // grown over all four.
    const Vector2 p[4] = {m.Apply(l.rect.min()), m.Apply({l.rect.xMin(), l.rect.yMax()}),
                          m.Apply(l.rect.max()), m.Apply({l.rect.xMax(), l.rect.yMin()})};
    Vector2 lo = p[0], hi = p[0];
    for (const Vector2& q : p) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    const Vector2 local[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    const Canvas* c = canvas();
    if (c != nullptr && c->renderMode == RenderMode::ScreenSpaceOverlay) {
        const Affine2 m = localToScreen();
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = m.Apply(local[i]);
            corners[i] = Vector3(p.x, p.y, 0.0f);
        }
        return;
    }
    // The canvas plane is the local xy plane of the layout root's Transform.
    const RectTransform* root = this;
    // Ends at the latest at an object without a parent rectangle, which counts as a root.
    while (!root->IsLayoutRoot())
        root = root->parentRect();
    const Affine2 m = localToCanvas();
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = m.Apply(local[i]);
        corners[i] = root->transform().TransformPoint(Vector3(p.x, p.y, 0.0f));
    }
}

bool RectTransform::ScreenToLocal(Vector2 screenPoint, Vector2& localPoint) const {
    const Canvas* c = canvas();
    if (c == nullptr || c->renderMode != RenderMode::ScreenSpaceOverlay) return false;
    Affine2 inverse;
    // A zero scale on either axis cannot be undone; localPoint is then left untouched.
    if (!localToScreen().Invert(inverse)) return false;
    localPoint = inverse.Apply(screenPoint);
    return true;
}

// Testing in local space follows the rotated shape itself, not the larger bounding box of
// GetScreenRect.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenToLocal(screenPoint, local) && rect().Contains(local);
}

// The anchor box's size cancels out of the corner's position, leaving only these fields, so no
// parent layout is needed.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - Mul(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Mul(sizeDelta, Vector2::one() - pivot);
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, sizeDelta 100 and
// position 0, offsetMin is -50; setting -30 gives sizeDelta 80 and position 10, and offsetMax
// stays 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Mul(offset, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Mul(offset, pivot);
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    anchorMin = Vector2::zero();
    anchorMax = Vector2::one();
    SetOffsetMin(insetMin);
    // The upper margin is negated because offsets point right and up, while an inset goes inwards.
    SetOffsetMax(-insetMax);
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::MovePivotToScreenPoint(Vector2 screenPoint) {
    const RectTransform* parent = parentRect();
    if (parent == nullptr || IsLayoutRoot()) return;
    Vector2 local;
    if (!parent->ScreenToLocal(screenPoint, local)) return;
    Vector2 boxMin, boxMax;
    AnchorBox(parent->rect(), boxMin, boxMax);
    // Solves ComputeLayout's pivot formula for anchoredPosition, so the point must be in the
    // parent's local space, as the anchor box is.
    anchoredPosition = local - (boxMin + Mul(boxMax - boxMin, pivot));
}

}  // namespace eng
