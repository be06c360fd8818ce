#include "Engine/Backends/Frontend/FrontendLoop.h"

#include <epoxy/gl.h>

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
namespace {
using Clock = std::chrono::steady_clock;
}

FrontendLoop::FrontendLoop(GlContext& context, FrameRenderer* renderer, FrontendLoopOptions options)
    : _context(context), _renderer(renderer), _options(std::move(options)) {
    _input.pointerEvents.reserve(16);
    _context.SetListener(this);
}

FrontendLoop::~FrontendLoop() {
    _context.SetListener(nullptr);
}

float FrontendLoop::ClampDeltaTime(double seconds, float maxDt) {
    if (!(seconds > 0)) return 0.0f;
    return static_cast<float>(std::min(seconds, static_cast<double>(maxDt)));
}

double FrontendLoop::FrameInterval(int targetFrameRate, int vSyncCount, int refreshRate) {
    if (vSyncCount > 0) {
        const int hz = refreshRate > 0 ? refreshRate : 60;
        // A little under the swap period, so a working vsync never waits twice.
        return 0.9 * vSyncCount / hz;
    }
    const int fps = targetFrameRate > 0 ? targetFrameRate : 60;
    return 1.0 / fps;
}

void FrontendLoop::OnPlatformPause(bool paused) {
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

FrontendRunResult FrontendLoop::Run(Scene& scene) {
    FrontendRunResult result;
    if (!_context.MakeCurrent()) {
        result.ok = false;
        return result;
    }
    Log::Info(fmt::format("Front end: {} ({}x{}), {}", _context.name(), _context.framebufferWidth(),
                          _context.framebufferHeight(), GlCheck::Describe()));
    _scene = &scene;
    _stopRequested = false;
    if (_renderer != nullptr) scene.SetRenderer(_renderer);
    Application& app = scene.app();
    int appliedVsync = app.vSyncCount;
    _context.SetSwapInterval(appliedVsync);

    const bool bounded = _options.maxFrames > 0;
    const bool fixed = _options.fixedDeltaTime > 0;
    const int shotFrame =
        _options.screenshotPath.empty()
            ? -1
            : (_options.screenshotFrame > 0 ? _options.screenshotFrame : _options.maxFrames);
    if (!_options.screenshotPath.empty() && shotFrame <= 0)
        Log::Warning("Screenshot: no frame to take it after (give a frame count)");

    auto previous = Clock::now();
    bool first = true;
    while (true) {
        const auto frameStart = Clock::now();
        _input.BeginFrame();
        _context.PollEvents(_input);
        if (_quitRequested || _context.closeRequested()) {
            result.quitRequested = true;
            break;
        }
        if (_input.escapePressed) _escapePaused = !_escapePaused;

        // A paused application runs no frames unless it is told to run in the
        // background.
        if (_platformPaused && !app.runInBackground && !bounded) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            previous = Clock::now();
            continue;
        }
        if (app.vSyncCount != appliedVsync) {
            appliedVsync = app.vSyncCount;
            _context.SetSwapInterval(appliedVsync);
        }

        const int fbW = _context.framebufferWidth();
        const int fbH = _context.framebufferHeight();
        Screen::SetSize(fbW, fbH, _context.dpi());
        glBindFramebuffer(GL_FRAMEBUFFER, _context.defaultFramebuffer());
        glViewport(0, 0, std::max(1, fbW), std::max(1, fbH));

        if (feedInput) feedInput(_input, scene);

        const double interval = FrameInterval(app.targetFrameRate, app.vSyncCount, _context.refreshRate());
        float dt = 0;
        if (fixed) {
            dt = _options.fixedDeltaTime;
        } else if (first) {
            dt = ClampDeltaTime(interval, _options.maxDeltaTime);
        } else {
            dt = ClampDeltaTime(std::chrono::duration<double>(frameStart - previous).count(),
                                _options.maxDeltaTime);
        }
        previous = frameStart;
        first = false;
        scene.Step(dt);
        ++result.frames;

        if (result.frames == shotFrame) {
            result.screenshotWritten = WriteScreenshot();
            if (!result.screenshotWritten) result.ok = false;
        }
        _context.Present();
        if (onFrame) onFrame(scene, result.frames);

        if (!app.isPlaying) {
            result.quitRequested = true;
            break;
        }
        if (_stopRequested || (bounded && result.frames >= _options.maxFrames)) break;
        if (!fixed) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(interval));
    }

    if (app.isPlaying && (result.quitRequested || _options.quitOnExit)) scene.Quit();
    // The renderer may die with this loop; the scene goes back to its own.
    if (_renderer != nullptr) scene.SetRenderer(scene.options().renderer);
    _scene = nullptr;
    return result;
}

}  // namespace eng
