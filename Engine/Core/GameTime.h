#pragma once
// The scene's clocks: game time, frame time, real time and the UTC clock.
#include <memory>

#include "Engine/Core/UtcClock.h"

namespace eng {

class GameTime {
public:
    explicit GameTime(std::shared_ptr<UtcClock> clock);

    // Game seconds since the scene started (scaled).
    float time() const { return static_cast<float>(_time); }
    double timeAsDouble() const { return _time; }
    // Seconds of this frame; inside FixedUpdate and the physics step, fixedDeltaTime.
    float deltaTime() const { return _inFixedStep ? fixedDeltaTime : _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Real seconds since start: the sum of unscaled frame times.
    float realtimeSinceStartup() const { return static_cast<float>(_realtime); }
    double realtimeAsDouble() const { return _realtime; }
    // Frames begun so far (the first Step makes it 1).
    int frameCount() const { return _frameCount; }
    float fixedTime() const { return static_cast<float>(_fixedTime); }
    bool inFixedStep() const { return _inFixedStep; }
    // Wall clock, seconds since 1970-01-01 UTC.
    double UtcNowSeconds() const { return _clock->NowSeconds(); }
    UtcClock& clock() const { return *_clock; }

    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;

    // Scene internals.
    void BeginFrame(float unscaledDt);
    void BeginFixedStep();
    void EndFixedStep() { _inFixedStep = false; }

private:
    std::shared_ptr<UtcClock> _clock;
    double _time = 0;
    double _realtime = 0;
    double _fixedTime = 0;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    int _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace eng
