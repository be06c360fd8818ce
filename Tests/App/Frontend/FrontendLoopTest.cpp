// The frame loop over an offscreen context whose platform events are scripted:
// stepping, Screen size, input hook, screenshots, pause, quit and Escape.
// Built only with the front end (the headless preset has no GL, window or EGL).
#if WC_HAS_FRONTEND
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/App/Application.h"
#include "Engine/App/Screen.h"
#include "Engine/Backends/Egl/EglOffscreenContext.h"
#include "Engine/Backends/Frontend/FrameInput.h"
#include "Engine/Backends/Frontend/FrontendLoop.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"
#include "Tests/App/Frontend/PixelProbe.h"
#include "Tests/App/Frontend/TriangleRenderer.h"
#include "Tests/Support/LogCapture.h"

namespace {

// An offscreen context that plays a script of platform events, one entry per poll.
class ScriptedContext : public eng::GlContext {
public:
    // Takes over the offscreen context. Drawing and size calls are passed on to it, while events,
    // dpi and swap interval are answered here.
    explicit ScriptedContext(std::unique_ptr<eng::EglOffscreenContext> inner) : _inner(std::move(inner)) {}
    bool MakeCurrent() override { return _inner->MakeCurrent(); }
    int framebufferWidth() const override { return _inner->framebufferWidth(); }
    int framebufferHeight() const override { return _inner->framebufferHeight(); }
    // A fixed value, so a test can recognise it when it arrives in Screen::dpi.
    float dpi() const override { return 192.0f; }
    unsigned defaultFramebuffer() const override { return _inner->defaultFramebuffer(); }
    void Present() override {
        ++presents;
        _inner->Present();
    }
    // Only recorded, not passed on: the tests compare the list to see when the loop sets an
    // interval.
    void SetSwapInterval(int interval) override { swapIntervals.push_back(interval); }
    void PollEvents(eng::FrameInput& input) override {
        ++polls;
        // The count goes up before the lookup, so the first poll is number 1. find() leaves the
        // map as it is for polls that have no entry, and those polls bring no events.
        auto it = script.find(polls);
        if (it != script.end()) it->second(input, _listener);
    }
    void SetListener(eng::PlatformListener* listener) override { _listener = listener; }
    std::string_view name() const override { return "scripted offscreen"; }
    eng::EglOffscreenContext& inner() { return *_inner; }

    // Poll number (1-based) -> what happens during it.
    std::map<int, std::function<void(eng::FrameInput&, eng::PlatformListener*)>> script;
    int polls = 0;
    int presents = 0;
    std::vector<int> swapIntervals;

private:
    std::unique_ptr<eng::EglOffscreenContext> _inner;
    // Null until SetListener is called. The script entries use it unchecked, so the loop must set
    // it before it polls.
    eng::PlatformListener* _listener = nullptr;
};

// Writes down the application callbacks it gets. The pauses are kept as a list, so a repeated or
// misordered call shows up as well as a missing one.
class PauseProbe : public eng::Behaviour {
public:
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

class FrontendLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto inner = eng::EglOffscreenContext::Create(90, 160);
        // A fatal failure in SetUp skips the test body, so no test goes on with a null context.
        ASSERT_NE(inner, nullptr);
        ctx = std::make_unique<ScriptedContext>(std::move(inner));
        probe = &scene.CreateGameObject("probe").AddComponent<PauseProbe>();
    }
    // Members are constructed in this order, so this one is in place before the others and before
    // SetUp creates the context, and it is the last to go.
    test::NoDisplay noDisplay;
    test::LogCapture log;
    std::unique_ptr<ScriptedContext> ctx;
    eng::Scene scene;
    // Points at a component of `scene` and does not own it.
    PauseProbe* probe = nullptr;
    test::TriangleRenderer renderer;
};

TEST_F(FrontendLoopTest, BoundedFixedStepRunDrawsStepsAndWritesTheScreenshot) {
    const auto path = (std::filesystem::temp_directory_path() / "wc_frontend_loop.png").string();
    // A picture left by an earlier run would otherwise be able to satisfy the checks on the file.
    std::filesystem::remove(path);
    eng::FrontendLoopOptions options;
    options.maxFrames = 5;
    // Five steps of 0.05 s make the 0.25 s checked below, whatever the speed of the machine.
    options.fixedDeltaTime = 0.05f;
    options.screenshotPath = path;
    eng::FrontendLoop loop(*ctx, &renderer, options);
    int inputs = 0;
    std::vector<int> frames;
    loop.feedInput = [&](const eng::FrameInput&, eng::Scene&) {
        ++inputs;
        // The game sees the framebuffer size before its Update runs.
        EXPECT_EQ(eng::Screen::width(), 90);
        EXPECT_EQ(eng::Screen::height(), 160);
        EXPECT_FLOAT_EQ(eng::Screen::dpi(), 192.0f);
    };
    // Frame numbers start at 1, and the number passed in is that of the frame just run.
    loop.onFrame = [&](eng::Scene&, int frame) { frames.push_back(frame); };

    const eng::FrontendRunResult result = loop.Run(scene);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.frames, 5);
    EXPECT_FALSE(result.quitRequested);
    EXPECT_TRUE(result.screenshotWritten);
    EXPECT_EQ(renderer.frames, 5);
    EXPECT_EQ(inputs, 5);
    EXPECT_EQ(ctx->presents, 5);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_NEAR(scene.time().time(), 0.25, 1e-5);
    EXPECT_EQ(scene.time().frameCount(), 5);
    // The run ended, so the application quit (and flushed its store) once.
    EXPECT_EQ(probe->quits, 1);
    EXPECT_FALSE(scene.app().isPlaying);

    int w = 0, h = 0, comp = 0;
    // Reads the size from the image header without decoding the pixels, which is enough to show
    // that a PNG of the framebuffer's size was written.
    ASSERT_EQ(stbi_info(path.c_str(), &w, &h, &comp), 1);
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 160);
    std::filesystem::remove(path);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(FrontendLoopTest, ScreenshotOfAnEarlierFrameAndAFailedOneIsReported) {
    const auto path = (std::filesystem::temp_directory_path() / "wc_frontend_early.png").string();
    std::filesystem::remove(path);
    eng::FrontendLoopOptions options;
    options.maxFrames = 4;
    options.fixedDeltaTime = 0.1f;
    options.screenshotPath = path;
    options.screenshotFrame = 2;
    eng::FrontendLoop loop(*ctx, &renderer, options);
    int framesAtShot = -1;
    loop.onFrame = [&](eng::Scene&, int frame) {
        // Keeps the first frame at whose end the file exists; later frames find framesAtShot
        // already set. The expected 2 also shows that the picture is written before onFrame is
        // called for the same frame.
        if (framesAtShot < 0 && std::filesystem::exists(path)) framesAtShot = frame;
    };
    EXPECT_TRUE(loop.Run(scene).screenshotWritten);
    EXPECT_EQ(framesAtShot, 2);
    std::filesystem::remove(path);

    // A run ends by quitting its scene's application, so the second loop gets a scene of its own.
    eng::Scene other;
    options.screenshotPath = "/nonexistent-folder/shot.png";
    eng::FrontendLoop failing(*ctx, &renderer, options);
    const auto result = failing.Run(other);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.screenshotWritten);
    EXPECT_EQ(result.frames, 4);  // a failed screenshot does not stop the game
    // The log covers both runs, so the successful one must have added no error.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(FrontendLoopTest, FocusLossPausesTheSceneAndCloseQuitsIt) {
    ctx->script[2] = [](eng::FrameInput&, eng::PlatformListener* l) { l->OnPlatformPause(true); };
    ctx->script[3] = [](eng::FrameInput&, eng::PlatformListener* l) { l->OnPlatformPause(false); };
    ctx->script[5] = [](eng::FrameInput&, eng::PlatformListener* l) { l->OnPlatformQuit(); };
    eng::FrontendLoopOptions options;
    // No frame limit is set here: the quit scripted for poll 5 is what ends the run.
    options.fixedDeltaTime = 0.02f;
    eng::FrontendLoop loop(*ctx, &renderer, options);
    std::vector<bool> pausedSeen;
    // Notes the scene's state in each frame that runs. A frame stepped during the pause would add
    // a true.
    loop.onFrame = [&](eng::Scene& s, int) { pausedSeen.push_back(s.paused()); };

    const auto result = loop.Run(scene);
    EXPECT_TRUE(result.quitRequested);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(probe->quits, 1);
    EXPECT_FALSE(scene.app().isPlaying);
    // Poll 2 paused the application: no frame ran until poll 3 resumed it; poll 5 closed.
    EXPECT_EQ(result.frames, 3);
    EXPECT_EQ(pausedSeen, (std::vector<bool>{false, false, false}));
}

TEST_F(FrontendLoopTest, RunInBackgroundKeepsSteppingWhilePaused) {
    scene.app().runInBackground = true;
    ctx->script[1] = [](eng::FrameInput&, eng::PlatformListener* l) { l->OnPlatformPause(true); };
    ctx->script[4] = [](eng::FrameInput&, eng::PlatformListener* l) { l->OnPlatformQuit(); };
    eng::FrontendLoopOptions options;
    options.fixedDeltaTime = 0.02f;
    eng::FrontendLoop loop(*ctx, &renderer, options);
    const auto result = loop.Run(scene);
    // The pause arrives in poll 1, yet polls 1, 2 and 3 each give a frame. Poll 4 quits before a
    // fourth.
    EXPECT_EQ(result.frames, 3);
    // No resume was scripted, so the loop still counts as paused although it kept stepping.
    EXPECT_TRUE(loop.platformPaused());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true}));
}

TEST_F(FrontendLoopTest, EscapeTogglesThePausedFlagAndInputReachesTheHook) {
    ctx->script[2] = [](eng::FrameInput& in, eng::PlatformListener*) {
        in.SetKey(eng::Keys::Escape, true);
        in.SetKey('W', true);
        in.PointerPress(10, 20);
    };
    // The key has to come up here: a key that is still held does not count as pressed again, and
    // the press in poll 4 would toggle nothing.
    ctx->script[3] = [](eng::FrameInput& in, eng::PlatformListener*) { in.SetKey(eng::Keys::Escape, false); };
    ctx->script[4] = [](eng::FrameInput& in, eng::PlatformListener*) { in.SetKey(eng::Keys::Escape, true); };
    eng::FrontendLoopOptions options;
    options.maxFrames = 4;
    options.fixedDeltaTime = 0.02f;
    eng::FrontendLoop loop(*ctx, &renderer, options);
    std::vector<bool> escapePaused;
    std::vector<float> vertical;
    std::vector<size_t> pointerEvents;
    // Runs after the frame's poll, so each entry already shows what the script did in the poll of
    // the same number.
    loop.feedInput = [&](const eng::FrameInput& in, eng::Scene&) {
        escapePaused.push_back(loop.escapePaused());
        vertical.push_back(in.vertical);
        pointerEvents.push_back(in.pointerEvents.size());
    };
    loop.Run(scene);
    // The press in poll 2 sets the flag, the release in poll 3 leaves it alone, and the press in
    // poll 4 clears it.
    EXPECT_EQ(escapePaused, (std::vector<bool>{false, true, true, false}));
    // Held keys carry over frames; pointer events belong to the frame they happened in.
    EXPECT_EQ(vertical, (std::vector<float>{0, 1, 1, 1}));
    EXPECT_EQ(pointerEvents, (std::vector<size_t>{0, 1, 0, 0}));
    // Escape pauses only the flag: the scene kept running.
    EXPECT_EQ(scene.time().frameCount(), 4);
}

TEST_F(FrontendLoopTest, SwapIntervalFollowsTheSettingAndTheGameMayQuit) {
    scene.app().vSyncCount = 0;
    eng::FrontendLoopOptions options;
    options.fixedDeltaTime = 0.02f;
    // Only a ceiling, in case the quit in frame 3 does not end the run.
    options.maxFrames = 10;
    eng::FrontendLoop loop(*ctx, &renderer, options);
    loop.onFrame = [](eng::Scene& s, int frame) {
        if (frame == 2) s.app().vSyncCount = 2;
        if (frame == 3) s.Quit();  // the game's own quit button
    };
    const auto result = loop.Run(scene);
    EXPECT_EQ(result.frames, 3);
    EXPECT_TRUE(result.quitRequested);
    EXPECT_EQ(probe->quits, 1);  // not twice
    // Three frames but two entries: the interval is set at the start and again when the setting
    // changes, not on every frame.
    EXPECT_EQ(ctx->swapIntervals, (std::vector<int>{0, 2}));
}

TEST(FrontendLoopTiming, DeltaTimeIsClampedAndFramesArePaced) {
    // Values between 0 and 0.1 s pass unchanged. Longer ones are cut to 0.1, so a stall does not
    // become one huge step, and negative ones become 0.
    EXPECT_FLOAT_EQ(eng::FrontendLoop::ClampDeltaTime(0.016), 0.016f);
    EXPECT_FLOAT_EQ(eng::FrontendLoop::ClampDeltaTime(2.5), 0.1f);  // a stall or a breakpoint
    EXPECT_FLOAT_EQ(eng::FrontendLoop::ClampDeltaTime(-1.0), 0.0f);
    EXPECT_DOUBLE_EQ(eng::FrontendLoop::FrameInterval(30, 0, 60), 1.0 / 30);
    // Without a target rate the pace is 60 frames a second, even on a 144 Hz display.
    EXPECT_DOUBLE_EQ(eng::FrontendLoop::FrameInterval(-1, 0, 144), 1.0 / 60);
    // With vsync the swap waits; the interval is only a ceiling below the refresh period.
    EXPECT_LT(eng::FrontendLoop::FrameInterval(30, 1, 60), 1.0 / 60);
    // With a count of 2 a swap takes two refreshes, 1/30 s at 60 Hz, so the interval may be longer
    // than one refresh.
    EXPECT_GT(eng::FrontendLoop::FrameInterval(30, 2, 60), 1.0 / 60);
}

}  // namespace

#endif  // WC_HAS_FRONTEND
