#pragma once
// OnMouseDown: a pointer press that is not over the interface casts a ray from
// the main camera; the behaviours of the first collider it hits hear it.
#include "Engine/Math/Vector2.h"

namespace eng {

class Scene;

// Casts from the main camera through `screenPosition` (pixels, origin bottom left).
void DispatchMouseDown(Scene& scene, Vector2 screenPosition);

}  // namespace eng
