/*
 * Hit-tests one canvas by collecting its graphics in drawing order and asking each in reverse, so
 * the front one answers first. Raycast gathers all hits, while RaycastTop stops at the first. Both
 * refill the same scratch list, so its contents last only until the next query.
 */
#include "Engine/UI/GraphicRaycaster.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"

namespace eng {

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<Graphic*>& hits) const {
    const Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !isActiveAndEnabled() || !canvas->isActiveAndEnabled()) return;
    // The root's mode decides, so a nested canvas follows the outermost one whatever its own
    // setting.
    if (canvas->rootCanvas().renderMode != RenderMode::ScreenSpaceOverlay) return;
    // The scratch list keeps its capacity, so hit-testing does not allocate per frame.
    _scratch.clear();
    canvas->CollectGraphics(_scratch);
    for (auto it = _scratch.rbegin(); it != _scratch.rend(); ++it)
        if ((*it)->HitTest(screenPoint)) hits.push_back(*it);
}

Graphic* GraphicRaycaster::RaycastTop(Vector2 screenPoint) const {
    const Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !isActiveAndEnabled() || !canvas->isActiveAndEnabled()) return nullptr;
    if (canvas->rootCanvas().renderMode != RenderMode::ScreenSpaceOverlay) return nullptr;
    _scratch.clear();
    canvas->CollectGraphics(_scratch);
    // Children are collected after their parents, so going backwards lets a child cover its
    // parent.
    for (auto it = _scratch.rbegin(); it != _scratch.rend(); ++it)
        if ((*it)->HitTest(screenPoint)) return *it;
    return nullptr;
}

}  // namespace eng
