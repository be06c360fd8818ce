#include "Engine/Rendering/RenderScaleGovernor.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Smallest change worth making, so the scale does not creep by slivers.
constexpr float kStep = 0.05f;
// Raise the scale only when the frame rate at the larger scale keeps this margin over the target.
constexpr float kRaiseMargin = 1.25f;
// Frames within this share of the target count as holding it.
constexpr float kHoldShare = 0.92f;

}  // namespace

RenderScaleGovernor::RenderScaleGovernor(RenderScaleGovernorOptions options)
    : _options(options),
      _scale(std::clamp(std::isfinite(options.startScale) ? options.startScale : options.maxScale,
                        options.minScale, options.maxScale)) {}

void RenderScaleGovernor::Restart() {
    _seconds = 0;
    _frames = 0;
}

float RenderScaleGovernor::Frame(double seconds) {
    if (!(seconds >= 0) || seconds > _options.stallSeconds) {
        Restart();
        return _scale;
    }
    _seconds += seconds;
    ++_frames;
    if (_seconds < _options.periodSeconds) return _scale;

    const float fps = static_cast<float>(_frames / _seconds);
    _lastFps = fps;
    Restart();
    // Drawing time grows with the pixels filled, so the frame rate goes as 1 / scale^2.
    const float target = _options.targetFps;
    float wanted = _scale;
    if (fps < target * kHoldShare) {
        wanted = std::min(_scale - kStep, _scale * std::sqrt(fps / target));
    } else {
        const float larger = std::min(_options.maxScale, _scale + kStep);
        const float fpsThere = fps * (_scale / larger) * (_scale / larger);
        if (larger > _scale && fpsThere >= target * kRaiseMargin)
            wanted = std::min(_options.maxScale, _scale * std::sqrt(fps / (target * kRaiseMargin)));
    }
    _scale = std::clamp(wanted, _options.minScale, _options.maxScale);
    return _scale;
}

}  // namespace eng
