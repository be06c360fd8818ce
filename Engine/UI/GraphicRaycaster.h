#pragma once
// Put on a canvas so that taps can hit its graphics. Without one (or while it
// is disabled) the canvas is drawn but never counts as "over interface".
// Only screen-space overlay canvases are hit-tested.
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Vector2.h"

namespace eng {

class Canvas;
class Graphic;

class GraphicRaycaster : public Behaviour {
public:
    // Appends the graphics under the screen point, front first.
    void Raycast(Vector2 screenPoint, std::vector<Graphic*>& hits) const;
    // The front graphic under the screen point, or null.
    Graphic* RaycastTop(Vector2 screenPoint) const;

private:
    mutable std::vector<Graphic*> _scratch;
};

}  // namespace eng
