// Cost of one tween frame: the game keeps many pieces moving at once (drops, spins, labels), so one
// TweenManager::Update over 10,000 running moves must stay well under a millisecond and must not
// touch the heap. Bench/AllocationCounter.h counts the allocations made inside the timed region.
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenManager.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;

// Times one Update per iteration and reports the allocations made inside those Updates per frame.
template <class MakeTweens>
void RunFrames(benchmark::State& state, MakeTweens make) {
    eng::Scene scene;
    std::vector<eng::Transform*> transforms;
    transforms.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        transforms.push_back(&scene.CreateGameObject("piece").transform());
    make(scene.tweens(), transforms);
    // Two frames so every tween has read its start value and the pool has settled.
    scene.tweens().Update(kDt, kDt);
    scene.tweens().Update(kDt, kDt);
    if (scene.tweens().activeCount() != kTweens) state.SkipWithError("tweens did not start");

    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        scene.tweens().Update(kDt, kDt);
        const auto end = std::chrono::steady_clock::now();
        allocations += bench::Allocations() - before;
        ++frames;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    if (scene.tweens().activeCount() != kTweens) state.SkipWithError("tweens ended during the run");
    state.counters["tweens"] = kTweens;
    state.counters["allocations/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

void BM_Update10kMoves(benchmark::State& state) {
    RunFrames(state, [](eng::TweenManager& tweens, const std::vector<eng::Transform*>& transforms) {
        for (size_t i = 0; i < transforms.size(); ++i)
            tweens.DOMove(*transforms[i], {static_cast<float>(i % 100), 0, static_cast<float>(i / 100)}, 1e6f)
                .OnComplete([] {});
    });
}
BENCHMARK(BM_Update10kMoves)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The kinds the game mixes: jumps, endless spins, shakes and generic values.
void BM_Update10kMixed(benchmark::State& state) {
    static float sink[kTweens / 4 + 1];
    RunFrames(state, [](eng::TweenManager& tweens, const std::vector<eng::Transform*>& transforms) {
        for (size_t i = 0; i < transforms.size(); ++i) {
            eng::Transform& t = *transforms[i];
            switch (i % 4) {
                case 0:
                    tweens.DOJump(t, {3, 0, 1}, 1.5f, 1, 1e6f);
                    break;
                case 1:
                    tweens.DOLocalRotate(t, {0, 360, 0}, 2, eng::RotateMode::FastBeyond360)
                        .SetEase(eng::Ease::Linear)
                        .SetLoops(-1);
                    break;
                case 2:
                    tweens.DOShakePosition(t, 1e4f, 0.5f, 1, 90);
                    break;
                default: {
                    float* v = &sink[i / 4];
                    tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f, &t);
                    break;
                }
            }
        }
    });
}
BENCHMARK(BM_Update10kMixed)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
