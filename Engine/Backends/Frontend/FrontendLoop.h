#pragma once
// Runs a scene on a GlContext, one frame per turn: poll events -> feed input
// -> Screen size -> scene.Step(dt) (the renderer draws inside it) ->
// optional screenshot -> present -> per-frame callback -> pacing.
// Applies the scene's Application settings (vSyncCount, targetFrameRate,
// runInBackground), turns focus loss/iconify into scene.Pause(true/false) and
// the close button into scene.Quit(); Escape toggles escapePaused().
// Before each Step the context is current, its default framebuffer is bound
// and the viewport covers it, so FrameRenderer::Render can draw straight away.
#include <chrono>
#include <functional>
#include <string>

#include "Engine/Backends/Frontend/FrameInput.h"
#include "Engine/Backends/Frontend/GlContext.h"

namespace eng {

class Scene;
class FrameRenderer;

struct FrontendLoopOptions {
    // Stop after this many stepped frames; -1 runs until quit. A bounded run
    // never halts for pause (it keeps stepping while the window is unfocused).
    int maxFrames = -1;
    // > 0: every frame steps exactly this (seconds) and nothing sleeps
    // (screenshots, tests). 0: real frame time, clamped to 0..maxDeltaTime.
    float fixedDeltaTime = 0;
    float maxDeltaTime = 0.1f;
    // Non-empty: after screenshotFrame frames (-1: the last frame of a bounded
    // run) the drawn frame is written there as PNG.
    std::string screenshotPath;
    int screenshotFrame = -1;
    // When the loop ends, scene.Quit() runs unless the scene already quit.
    bool quitOnExit = true;
    // The platform's pause stops the frames even when the game asks to run in the background (a
    // page whose phone is held sideways waits under a note).
    bool haltWhilePaused = false;
};

struct FrontendRunResult {
    int frames = 0;              // frames stepped
    bool quitRequested = false;  // the window was closed (or the scene quit itself)
    bool screenshotWritten = false;
    bool ok = true;  // false when the context or the screenshot failed
};

class FrontendLoop : public PlatformListener {
public:
    // context and renderer are not owned and must outlive Run. A null renderer
    // leaves the scene's own (SceneOptions::renderer).
    FrontendLoop(GlContext& context, FrameRenderer* renderer, FrontendLoopOptions options = {});
    ~FrontendLoop() override;
    FrontendLoop(const FrontendLoop&) = delete;
    FrontendLoop& operator=(const FrontendLoop&) = delete;

    // Called each frame before Step with the frame's input (the lead wires it
    // to the scene's InputSystem).
    std::function<void(const FrameInput&, Scene&)> feedInput;
    // Called each frame after present with the number of frames stepped so far.
    std::function<void(Scene&, int frame)> onFrame;

    // Runs until the window closes, the scene quits (App().isPlaying false),
    // Stop() is called or maxFrames are done.
    FrontendRunResult Run(Scene& scene);

    // The same run in its parts, for hosts that own the frame clock (the
    // browser calls Frame once per animation frame and paces it itself).
    enum class FrameOutcome { Stepped, Paused, Ended };
    // Starts a run; false when the context cannot be made current.
    bool Begin(Scene& scene);
    // One turn of the loop; Paused when the platform paused the game and
    // nothing was stepped, Ended when the run is over (then call End).
    FrameOutcome Frame();
    // Ends the run (quits the scene unless it already quit) and reports it.
    FrontendRunResult End();
    // Ends Run after the current frame (from a callback).
    void Stop() { _stopRequested = true; }

    // Escape toggles this; the game reads it (pause menu) and may clear it.
    bool escapePaused() const { return _escapePaused; }
    void SetEscapePaused(bool paused) { _escapePaused = paused; }
    // Focus lost or iconified, as last reported by the platform.
    bool platformPaused() const { return _platformPaused; }
    const FrameInput& input() const { return _input; }
    const FrontendLoopOptions& options() const { return _options; }

    // Real frame time to step: negative -> 0, above maxDt -> maxDt.
    static float ClampDeltaTime(double seconds, float maxDt = 0.1f);
    // Seconds a frame should at least take: vsync > 0 lets the swap wait and
    // keeps only a ceiling at the refresh rate (for drivers that ignore the
    // interval); otherwise targetFrameRate, or 60 when it is -1/0.
    static double FrameInterval(int targetFrameRate, int vSyncCount, int refreshRate);

    // PlatformListener.
    void OnPlatformPause(bool paused) override;
    void OnPlatformQuit() override;

private:
    using Clock = std::chrono::steady_clock;
    bool WriteScreenshot();

    GlContext& _context;
    FrameRenderer* _renderer;
    FrontendLoopOptions _options;
    FrameInput _input;
    Scene* _scene = nullptr;  // during Run
    bool _escapePaused = false;
    bool _platformPaused = false;
    bool _quitRequested = false;
    bool _stopRequested = false;
    std::vector<uint8_t> _pixels;
    FrontendRunResult _result;
    int _appliedVsync = 0;
    int _shotFrame = -1;
    bool _first = true;
    Clock::time_point _previous;
    Clock::time_point _frameStart;
    double _interval = 0;
};

}  // namespace eng
