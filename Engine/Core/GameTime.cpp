#include "Engine/Core/GameTime.h"

#include <utility>

namespace eng {

GameTime::GameTime(std::shared_ptr<UtcClock> clock) : _clock(std::move(clock)) {
    if (!_clock) _clock = std::make_shared<FakeUtcClock>();
}

void GameTime::BeginFrame(float unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    _unscaledDeltaTime = unscaledDt;
    _deltaTime = unscaledDt * timeScale;
    // Doubles keep long runs free of float drift; readers get floats.
    _time += _deltaTime;
    _realtime += unscaledDt;
    ++_frameCount;
}

void GameTime::BeginFixedStep() {
    _inFixedStep = true;
    _fixedTime += fixedDeltaTime;
}

}  // namespace eng
