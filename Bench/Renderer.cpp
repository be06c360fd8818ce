// The OpenGL renderer offscreen at 720 x 1280 on Mesa's software rasteriser
// (two threads, like a modest phone GPU budget): frames per second of the
// showcase and of a crowded field (2,000 pieces, 300 characters), draw calls
// and heap allocations per frame once warm.
#include <benchmark/benchmark.h>

// Built only with the front end (the headless preset has no GL or EGL).
#if WC_HAS_FRONTEND
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "Bench/AllocationCounter.h"
#include "Engine/App/Screen.h"
#include "Engine/Backends/Egl/EglOffscreenContext.h"
#include "Engine/Backends/Frontend/Showcase.h"
#include "Engine/Backends/OpenGL/GlRenderer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Rendering/Camera.h"
#include "Level/GameSession.h"

namespace {

// Measures how long the OpenGL renderer takes per frame on scenes of rising weight, drawing into
// one offscreen context shared by the whole process. Scene benchmarks hand a build function to a
// common runner, which warms the scene up, times step plus render, and publishes counters. The
// level benchmarks follow the same path but drive a complete game session instead. The context
// must exist before a renderer is constructed, so both paths check it first and skip the run if it
// is null.
constexpr float kDt = 1.0f / 30.0f;

// The static local is initialised on the first call only, so a failed creation is remembered too:
// later calls return the same null and do not retry.
eng::EglOffscreenContext* Context() {
    static std::unique_ptr<eng::EglOffscreenContext> context = [] {
        // The final 0 means do not overwrite, so a thread count already set in the environment
        // wins. It has to be set before the context is created, because the rasteriser starts its
        // threads from it.
        setenv("LP_NUM_THREADS", "2", 0);
        return eng::EglOffscreenContext::Create(720, 1280);
    }();
    return context.get();
}

template <class Build>
void RunFrames(benchmark::State& state, Build build, eng::GlRendererOptions options = {}) {
    eng::Log::SetDefaultOutputEnabled(false);
    if (Context() == nullptr) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    eng::Screen::SetSize(720, 1280);
    // Declared outside the inner block so that the scene is destroyed first and the renderer's
    // error state can still be read afterwards.
    eng::GlRenderer renderer(options);
    {
        eng::Scene scene;
        build(scene);
        // Warm up: programs, meshes, glyphs, particle pools and list capacities.
        for (int i = 0; i < 30; ++i) {
            scene.Step(kDt);
            renderer.Render(scene);
        }
        // Drains the GL work queued by the warm-up, which would otherwise be charged to the first
        // timed frame.
        glFinish();
        long long allocations = 0;
        long long renderAllocations = 0;
        int64_t frames = 0;
        for (auto _ : state) {
            const long long before = bench::Allocations();
            scene.Step(kDt);
            // Splits the frame's count in two: with readings of 100 before, 103 here and 105 after
            // rendering, the frame gets 5 and the renderer 2.
            const long long mid = bench::Allocations();
            renderer.Render(scene);
            renderAllocations += bench::Allocations() - mid;
            // GL calls may return before the drawing is done; waiting here puts the rasterising
            // inside the timed iteration.
            glFinish();
            allocations += bench::Allocations() - before;
            ++frames;
        }
        // Falls back to 1 so the divisions below hold even if the loop ran no iteration.
        const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
        // A rate counter is divided by the elapsed time: 60 frames in 2 seconds report 30.
        state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
        // This and the next three counters describe the last frame drawn, not an average over the
        // run.
        state.counters["drawCalls"] = renderer.drawCalls();
        state.counters["shadowDraws"] = renderer.lastFrame().shadowDrawCalls;
        state.counters["triangles"] = static_cast<double>(renderer.triangleCount());
        state.counters["instances"] = renderer.lastFrame().instances;
        state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
        state.counters["renderAllocs/frame"] = static_cast<double>(renderAllocations) / n;
    }
    if (!renderer.ok()) state.SkipWithError(renderer.error().c_str());
}

// Baseline: clearing and presenting the frame with nothing in it.
void BM_EmptyFrame(benchmark::State& state) {
    RunFrames(state, [](eng::Scene& scene) {
        eng::GameObject& go = scene.CreateGameObject("Camera");
        go.tag = "MainCamera";
        go.AddComponent<eng::Camera>();
    });
}
// Wall time is used because the rasteriser's worker threads do not show in the main thread's CPU
// time.
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_ShowcaseFrame(benchmark::State& state) {
    RunFrames(state, [](eng::Scene& scene) { eng::BuildShowcaseScene(scene); });
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_ShowcaseFrameNoShadows(benchmark::State& state) {
    eng::GlRendererOptions options;
    options.shadowMapSize = 0;
    RunFrames(
        state, [](eng::Scene& scene) { eng::BuildShowcaseScene(scene); }, options);
}
BENCHMARK(BM_ShowcaseFrameNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_StressFrame(benchmark::State& state) {
    RunFrames(state, [](eng::Scene& scene) { eng::BuildRendererStressScene(scene, 2000, 300); });
}
BENCHMARK(BM_StressFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The shadow pass's share: the same crowd without the shadow map.
void BM_StressFrameNoShadows(benchmark::State& state) {
    eng::GlRendererOptions options;
    options.shadowMapSize = 0;
    RunFrames(
        state, [](eng::Scene& scene) { eng::BuildRendererStressScene(scene, 2000, 300); }, options);
}
BENCHMARK(BM_StressFrameNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The shipped level as a player sees it: the bot walking the camp's groves, the HUD on top.
void DefaultLevelFrames(benchmark::State& state, eng::GlRendererOptions options) {
    eng::Log::SetDefaultOutputEnabled(false);
    if (Context() == nullptr) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    eng::Screen::SetSize(720, 1280);
    eng::GlRenderer renderer(options);
    game::GameSession session;
    game::GameSession::Config config;
    config.level.dataDir = game::GameSession::DefaultDataDir();
    config.level.autoplay = true;
    std::string error;
    // On failure the session's own message becomes the skip reason, and nothing is rendered.
    if (!session.Start(config, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) {
        session.Step();
        renderer.Render(session.scene());
    }
    glFinish();
    long long renderAllocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        session.Step();
        // Read after the step, so the game's own allocations stay out of the counter although its
        // time is still measured.
        const long long before = bench::Allocations();
        renderer.Render(session.scene());
        renderAllocations += bench::Allocations() - before;
        glFinish();
        ++frames;
    }
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer.drawCalls();
    state.counters["triangles"] = static_cast<double>(renderer.triangleCount());
    state.counters["renderAllocs/frame"] = static_cast<double>(renderAllocations) / n;
    if (!renderer.ok()) state.SkipWithError(renderer.error().c_str());
}

void BM_DefaultLevelFrame(benchmark::State& state) {
    DefaultLevelFrames(state, {});
}
// What the shadows cost in the shipped level.
void BM_DefaultLevelFrameNoShadows(benchmark::State& state) {
    eng::GlRendererOptions options;
    options.shadowMapSize = 0;
    DefaultLevelFrames(state, options);
}
BENCHMARK(BM_DefaultLevelFrameNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_DefaultLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

#endif  // WC_HAS_FRONTEND

// Kept outside the front-end condition so that a headless build still gets a main function, with
// no benchmarks registered.
BENCHMARK_MAIN();
