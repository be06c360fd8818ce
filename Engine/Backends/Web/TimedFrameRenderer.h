#pragma once
// A FrameRenderer that times the one it wraps, so the page can tell the game's logic per frame from
// its drawing: the step's time less the renderer's.
#include "Engine/Rendering/FrameRenderer.h"

namespace eng {

class TimedFrameRenderer : public FrameRenderer {
public:
    explicit TimedFrameRenderer(FrameRenderer& inner) : _inner(inner) {}
    void Render(Scene& scene) override;
    // Milliseconds the wrapped renderer took in its last Render.
    double lastMilliseconds() const { return _last; }

private:
    FrameRenderer& _inner;
    double _last = 0;
};

}  // namespace eng
