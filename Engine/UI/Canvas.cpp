/*
 * Works out a canvas's scale, root and size, and gathers the graphics to draw and hit-test. Scale
 * settings are read from the outermost canvas, so those on a nested canvas have no effect.
 * Enabling registers a canvas with the event system and disabling removes it, nested ones
 * included; EventSystem::canvases() later filters for roots.
 */
#include "Engine/UI/Canvas.h"

#include <cmath>

#include "Engine/App/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace eng {
namespace {

// Depth-first walk. An inactive object cuts off its whole branch, while a disabled graphic is left
// out without hiding its children. Nested canvases are walked like any other object.
void Collect(const Transform& t, std::vector<Graphic*>& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components())
        if (auto* g = ComponentCast<Graphic>(c.get()); g != nullptr && g->isActiveAndEnabled())
            out.push_back(g);
    for (const Transform* child : t.children())
        Collect(*child, out);
}

}  // namespace

float Canvas::scaleFactor() const {
    const Canvas* root = &rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
    if (root->scaleMode == CanvasScaleMode::ConstantPixelSize)
        return root->constantScaleFactor > 0 ? root->constantScaleFactor : 1.0f;
    // A reference side that is not positive falls back to the default, which keeps the division
    // and logarithm below valid.
    const float refW = root->referenceResolution.x > 0 ? root->referenceResolution.x : 720.0f;
    const float refH = root->referenceResolution.y > 0 ? root->referenceResolution.y : 1280.0f;
    // The interface is laid out in the safe area, so the reference layout fits inside it.
    const float logW = std::log2(Screen::safeWidth() / refW);
    const float logH = std::log2(Screen::safeHeight() / refH);
    // Blending logarithms gives a geometric mean: with the default reference, a 1440 x 1280 safe
    // area and match 0.5, the logs are 1 and 0, so the factor is 2^0.5, about 1.41.
    return std::exp2(Mathf::Lerp(logW, logH, Mathf::Clamp01(root->matchWidthOrHeight)));
}

Canvas& Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Climbs to the top without stopping at the first canvas, so the last one found is the
    // outermost.
    for (Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return *root;
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Vector2 Canvas::size() const {
    return rectTransform().rect().size();
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    Collect(transform(), out);
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    UI().RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    UI().UnregisterCanvas(*this);
}

}  // namespace eng
