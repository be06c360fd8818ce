// Frame dispatch and routine resumption costs of the engine core.
#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"

namespace {

// Two costs are measured on scenes that hold nothing else: calling an empty Update on many
// behaviours, and resuming many coroutines that do nothing but wait. Both benchmarks fill a scene,
// step it before timing and then step it once per iteration. Their counters divide the elapsed
// time by the work done, so the result is a cost per call rather than per frame.
class Empty : public eng::Behaviour {
public:
    void Update() override {}
};

void BM_UpdateDispatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::Scene scene;
    for (int i = 0; i < count; ++i)
        scene.CreateGameObject("b").AddComponent<Empty>();
    scene.Step(1 / 30.f);
    // dt 0 keeps fixed steps out: only the three per-frame passes are measured.
    for (auto _ : state)
        scene.Step(0.0f);
    // kIsRate divides the total number of updates by the elapsed time and kInvert flips the result
    // into time per update. With 10000 behaviours, 1000 iterations count as 10 million updates.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Neither routine ever finishes, so the number of waiting routines stays constant through the
// whole run.
class Waiter : public eng::Behaviour {
public:
    eng::Routine NextFrames() {
        for (;;)
            co_await eng::NextFrame();
    }
    eng::Routine Seconds() {
        for (;;)
            co_await eng::WaitForSeconds(0.05f);
    }
};

void BM_RoutinesWaiting(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::Scene scene;
    auto& holder = scene.CreateGameObject("holder").AddComponent<Waiter>();
    for (int i = 0; i < count; ++i) {
        // Even indices wait a frame and odd ones wait by time, so both kinds of wait are mixed
        // half and half on one behaviour.
        if (i % 2 == 0)
            holder.StartCoroutine(holder.NextFrames());
        else
            holder.StartCoroutine(holder.Seconds());
    }
    // Ten frames let both kinds of routine go through several waits before allocations are
    // counted.
    for (int i = 0; i < 10; ++i)
        scene.Step(1 / 30.f);
    long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        scene.Step(1 / 30.f);
        ++frames;
    }
    long long allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // NextFrame routines resume every frame; the 0.05 s ones every second frame at 30 fps.
    const double resumedPerFrame = count / 2.0 + count / 4.0;
    // For 10000 routines this is 5000 + 2500 = 7500 resumptions per frame. Changing the wait time,
    // the frame step or the even/odd split means changing resumedPerFrame too.
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(frames) * resumedPerFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutinesWaiting)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
