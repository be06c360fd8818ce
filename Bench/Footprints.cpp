// Footprints and steam at scale: 40 characters walking at 4 m/s through the snow, each with the
// level's footprint rig (a print every 0.15 s, a puff every quarter metre, all pooled).
// Target: no heap allocation per frame once the pools are warm; the frame's footprint work well
// under 0.5 ms.
//
//   BM_WalkingWithFootprints   one Scene::Step of the 40 walkers (animation events, rays, decal
//                              fades, puffs and their particles); "allocs/frame" counts heap allocations
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/GroundCollider.h"
#include "Level/LevelLayers.h"
#include "Level/footprints/FootprintAssets.h"
#include "Level/footprints/FootprintRig.h"

namespace {

constexpr int kWalkers = 40;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kSpeed = 4.0f;

struct WalkScene {
    game::FootprintAssets assets;
    std::unique_ptr<eng::Scene> scene = std::make_unique<eng::Scene>();
    std::vector<eng::Transform*> walkers;

    WalkScene() {
        auto& ground = scene->CreateGameObject("Snow");
        ground.layer = game::LevelLayers::Ground;
        ground.AddComponent<eng::GroundCollider>();
        auto walk = std::make_shared<eng::AnimatorController>("Walk");
        walk->AddState("Run", 0.3f).Event(0.25f, "OnFootstepL").Event(0.75f, "OnFootstepR");
        for (int i = 0; i < kWalkers; ++i) {
            auto& go = scene->CreateGameObject("Walker");
            go.transform().SetPosition({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
            go.AddComponent<eng::Animator>(walk);
            game::AttachFootprints(go, assets);
            walkers.push_back(&go.transform());
        }
        for (int i = 0; i < 600; ++i)  // ten seconds: every pool has cycled
            Frame();
    }
    void Frame() {
        for (eng::Transform* t : walkers)
            t->Translate({0.0f, 0.0f, kSpeed * kDt});
        scene->Step(kDt);
    }
};

void BM_WalkingWithFootprints(benchmark::State& state) {
    WalkScene s;
    const long long before = bench::Allocations();
    for (auto _ : state)
        s.Frame();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WalkingWithFootprints)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
