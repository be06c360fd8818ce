/*
 * Takes the clock before and after the wrapped renderer's Render and keeps the difference.
 */
#include "Engine/Backends/Web/TimedFrameRenderer.h"

#include <emscripten.h>

namespace eng {

void TimedFrameRenderer::Render(Scene& scene) {
    const double start = emscripten_get_now();
    _inner.Render(scene);
    _last = emscripten_get_now() - start;
}

}  // namespace eng
