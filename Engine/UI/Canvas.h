#pragma once
// The root of a piece of interface. A screen-space overlay canvas covers the
// screen and is drawn over the 3D view; a world-space canvas is a flat panel
// placed by its Transform (one canvas unit = one local unit of that Transform).
//
// Overlay canvases lay out in canvas units: the screen in pixels divided by
// scaleFactor(). With ScaleWithScreenSize (the default) the factor follows the
// reference resolution 720 x 1280, blended between matching the width (0) and
// the height (1) on a logarithmic scale, so an interface made for the
// reference screen keeps its proportions on other screens.
//
// A Canvas below another Canvas is an ordinary container of the outer one.
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Vector2.h"

namespace eng {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Overlay canvases draw in ascending order; higher ones receive taps first.
    int sortingOrder = 0;

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720.0f, 1280.0f};
    // 0 = match the width, 1 = match the height.
    float matchWidthOrHeight = 0.5f;
    // Used by ConstantPixelSize.
    float constantScaleFactor = 1.0f;

    // Screen pixels per canvas unit (1 for world-space canvases).
    float scaleFactor() const;
    // The outermost canvas this one belongs to (itself when it is a root).
    Canvas& rootCanvas() const;
    bool isRootCanvas() const;
    RectTransform& rectTransform() const;
    // Size of the canvas in canvas units (the screen for overlays).
    Vector2 size() const;

    // Active, enabled graphics of this canvas in drawing order (back to front):
    // parents before children, siblings in order. Appends to out.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
