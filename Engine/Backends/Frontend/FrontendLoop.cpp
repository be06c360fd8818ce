/*
 * Begin attaches the scene and clears the last result, Frame does one turn, and End detaches the
 * scene and hands back the totals. Run chains the three and adds the sleeping, so a host that
 * calls Frame itself gets no pacing. Platform callbacks arrive from the context: a quit is only
 * noted and acted on after the next poll, while a pause is also passed straight to the scene.
 * Frame uses the scene pointer unchecked, so it needs a Begin that returned true.
 */
#include "Engine/Backends/Frontend/FrontendLoop.h"

#include "Engine/Backends/Frontend/GlApi.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <thread>

#include "Engine/App/Application.h"
#include "Engine/App/Screen.h"
#include "Engine/Backends/Frontend/GlCheck.h"
#include "Engine/Backends/Frontend/PngWriter.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"

namespace eng {

FrontendLoop::FrontendLoop(GlContext& context, FrameRenderer* renderer, FrontendLoopOptions options)
    : _context(context), _renderer(renderer), _options(std::move(options)) {
    _input.pointerEvents.reserve(16);
    _context.SetListener(this);
}

FrontendLoop::~FrontendLoop() {
    // The context outlives this loop and holds a plain pointer to it, so the pointer is cleared
    // before the loop dies.
    _context.SetListener(nullptr);
}

float FrontendLoop::ClampDeltaTime(double seconds, float maxDt) {
    // The negated test also catches NaN, which fails every comparison, so it steps 0 just as zero
    // and negative times do.
    if (!(seconds > 0)) return 0.0f;
    return static_cast<float>(std::min(seconds, static_cast<double>(maxDt)));
}

double FrontendLoop::FrameInterval(int targetFrameRate, int vSyncCount, int refreshRate) {
    if (vSyncCount > 0) {
        // An unknown rate of 0 counts as 60 Hz. One vsync then gives 0.9 / 60 = 15 ms, below the
        // 16.7 ms swap period, and two give 30 ms.
        const int hz = refreshRate > 0 ? refreshRate : 60;
        // A little under the swap period, so a working vsync never waits twice.
        return 0.9 * vSyncCount / hz;
    }
    const int fps = targetFrameRate > 0 ? targetFrameRate : 60;
    return 1.0 / fps;
}

void FrontendLoop::OnPlatformPause(bool paused) {
    // Repeated reports of the same state stop here, so the scene hears one Pause per change.
    if (paused == _platformPaused) return;
    _platformPaused = paused;
    if (_scene != nullptr) _scene->Pause(paused);
}

void FrontendLoop::OnPlatformQuit() {
    _quitRequested = true;
}

bool FrontendLoop::WriteScreenshot() {
    int w = 0, h = 0;
    if (!_context.ReadPixels(_pixels, w, h)) return false;
    if (!PngWriter::Write(_options.screenshotPath, _pixels, w, h)) return false;
    Log::Info(fmt::format("Screenshot {}x{} written to {}", w, h, _options.screenshotPath));
    return true;
}

bool FrontendLoop::Begin(Scene& scene) {
    _result = FrontendRunResult{};
    if (!_context.MakeCurrent()) {
        _result.ok = false;
        return false;
    }
    Log::Info(fmt::format("Front end: {} ({}x{}), {}", _context.name(), _context.framebufferWidth(),
                          _context.framebufferHeight(), GlCheck::Describe()));
    _scene = &scene;
    _stopRequested = false;
    if (_renderer != nullptr) scene.SetRenderer(_renderer);
    _appliedVsync = scene.app().vSyncCount;
    _context.SetSwapInterval(_appliedVsync);
    // A screenshotFrame of 0 or less falls back to maxFrames: a run bounded to 300 frames shoots
    // frame 300. An unbounded run ends up with -1, which the frame count never equals.
    _shotFrame = _options.screenshotPath.empty()
                     ? -1
                     : (_options.screenshotFrame > 0 ? _options.screenshotFrame : _options.maxFrames);
    if (!_options.screenshotPath.empty() && _shotFrame <= 0)
        Log::Warning("Screenshot: no frame to take it after (give a frame count)");
    _previous = Clock::now();
    _first = true;
    return true;
}

FrontendLoop::FrameOutcome FrontendLoop::Frame() {
    Scene& scene = *_scene;
    Application& app = scene.app();
    const bool bounded = _options.maxFrames > 0;
    const bool fixed = _options.fixedDeltaTime > 0;
    _frameStart = Clock::now();
    _input.BeginFrame();
    _context.PollEvents(_input);
    if (_quitRequested || _context.closeRequested()) {
        _result.quitRequested = true;
        return FrameOutcome::Ended;
    }
    if (_input.escapePressed) _escapePaused = !_escapePaused;

    // A paused application does not run frames unless told to run in the background.
    if (_platformPaused && (!app.runInBackground || _options.haltWhilePaused) && !bounded) {
        // Moving the reference time along on every paused turn keeps the length of the pause out
        // of the first delta after resuming.
        _previous = Clock::now();
        return FrameOutcome::Paused;
    }
    if (app.vSyncCount != _appliedVsync) {
        _appliedVsync = app.vSyncCount;
        _context.SetSwapInterval(_appliedVsync);
    }

    const int fbW = _context.framebufferWidth();
    const int fbH = _context.framebufferHeight();
    Screen::SetSize(fbW, fbH, _context.dpi());
    glBindFramebuffer(GL_FRAMEBUFFER, _context.defaultFramebuffer());
    glViewport(0, 0, std::max(1, fbW), std::max(1, fbH));

    if (feedInput) feedInput(_input, scene);

    _interval = FrameInterval(app.targetFrameRate, app.vSyncCount, _context.refreshRate());
    float dt = 0;
    if (fixed) {
        dt = _options.fixedDeltaTime;
    } else if (_first) {
        // The first frame has no predecessor to measure from, so it steps one nominal interval,
        // still held to maxDeltaTime.
        dt = ClampDeltaTime(_interval, _options.maxDeltaTime);
    } else {
        dt = ClampDeltaTime(std::chrono::duration<double>(_frameStart - _previous).count(),
                            _options.maxDeltaTime);
    }
    _previous = _frameStart;
    _first = false;
    scene.Step(dt);
    ++_result.frames;

    // This has to come before Present, since the back buffer's content is undefined after a swap.
    if (_result.frames == _shotFrame) {
        _result.screenshotWritten = WriteScreenshot();
        if (!_result.screenshotWritten) _result.ok = false;
    }
    _context.Present();
    if (onFrame) onFrame(scene, _result.frames);

    // The scene may have quit during Step or in the callback. End then sees isPlaying false and
    // does not call Quit a second time.
    if (!app.isPlaying) {
        _result.quitRequested = true;
        return FrameOutcome::Ended;
    }
    if (_stopRequested || (bounded && _result.frames >= _options.maxFrames)) return FrameOutcome::Ended;
    return FrameOutcome::Stepped;
}

FrontendRunResult FrontendLoop::End() {
    // No scene is attached after a failed Begin or an earlier End, so a repeated call just returns
    // the last result.
    if (_scene == nullptr) return _result;
    Scene& scene = *_scene;
    if (scene.app().isPlaying && (_result.quitRequested || _options.quitOnExit)) scene.Quit();
    // The renderer may die with this loop; the scene goes back to its own.
    if (_renderer != nullptr) scene.SetRenderer(scene.options().renderer);
    _scene = nullptr;
    return _result;
}

FrontendRunResult FrontendLoop::Run(Scene& scene) {
    if (!Begin(scene)) return _result;
    const bool fixed = _options.fixedDeltaTime > 0;
    while (true) {
        const FrameOutcome outcome = Frame();
        if (outcome == FrameOutcome::Ended) break;
        if (outcome == FrameOutcome::Paused) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else if (!fixed) {
            // The deadline counts from the frame's start, so work time is included: at 60 fps a 5
            // ms frame sleeps about 11.7 ms, and a late one does not wait.
            std::this_thread::sleep_until(_frameStart + std::chrono::duration<double>(_interval));
        }
    }
    return End();
}

}  // namespace eng
