// Twenty woodcutters (with navigation agents and carving obstacles on the baked level) and ten
// hunters at work in the default level under the autoplay bot, headless: the time their per-frame
// behaviours take, the extra cost of a whole frame against the same level without them (their
// swings, logs, agents, crowd and bodies included), and heap allocations per frame once play is
// steady.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "Bench/AllocationCounter.h"
#include "Bench/AutoplaySession.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/CharacterController.h"
#include "Level/GameSession.h"
#include "Level/LevelLayers.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/campfire/CampfireTriggerZone.h"
#include "Scripts/companions/CompanionAnimators.h"
#include "Scripts/companions/HunterCompanion.h"
#include "Scripts/companions/WoodcutterCompanion.h"
#include "Scripts/player/PlayerController.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWoodcutters = 20;
constexpr int kHunters = 10;
constexpr double kWarmUpSeconds = 300.0;  // pools, tween slots and grid cells grown: play is steady
constexpr int kBaselineFrames = 1800;

// Two markers around the companions in the frame's Update order (creation order): the time from
// the first to the second is the companions' own per-frame work.
Clock::time_point g_updateStart;
double g_updateSeconds = 0.0;

class UpdateClockStart : public eng::Behaviour {
protected:
    void Update() override { g_updateStart = Clock::now(); }
};
class UpdateClockStop : public eng::Behaviour {
protected:
    void Update() override {
        g_updateSeconds += std::chrono::duration<double>(Clock::now() - g_updateStart).count();
    }
};

// Companions as their templates will build them, spread around the camp.
void AddCompanions(eng::Scene& scene) {
    using game::LevelLayers::Companion;
    using game::LevelLayers::Mask;
    using game::LevelLayers::Piece;
    auto* zone = scene.FindObjectOfType<game::CampfireTriggerZone>();
    auto* player = scene.FindObjectOfType<game::PlayerController>();
    const eng::Vector3 camp =
        zone && zone->campfireCenter ? zone->campfireCenter->position() : eng::Vector3();
    scene.CreateGameObject("UpdateClockStart").AddComponent<UpdateClockStart>();
    auto body = [&](const char* name, int i, int count, float radius) -> eng::GameObject& {
        eng::GameObject& go = scene.CreateGameObject(name);
        go.layer = Companion;
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        go.transform().SetPosition(camp + eng::Vector3(std::cos(a), 0.0f, std::sin(a)) * radius);
        auto& cc = go.AddComponent<eng::CharacterController>();
        cc.radius = 0.35f;
        cc.height = 1.6f;
        cc.center = {0.0f, 0.8f, 0.0f};
        return go;
    };
    for (int i = 0; i < kWoodcutters; ++i) {
        eng::GameObject& go = body("Woodcutter", i, kWoodcutters, 4.0f);
        go.AddComponent<eng::Animator>(game::DefaultWoodcutterAnimator());
        eng::GameObject& anchor = scene.CreateGameObject("BackAnchor", &go.transform());
        anchor.transform().SetLocalPosition({0.0f, 1.1f, -0.35f});
        auto& agent = go.AddComponent<eng::NavMeshAgent>();
        agent.radius = 0.35f;
        agent.speed = 3.2f;
        agent.stoppingDistance = 0.1f;
        auto& obstacle = go.AddComponent<eng::NavMeshObstacle>();
        obstacle.size = {0.7f, 1.6f, 0.7f};
        obstacle.center = {0.0f, 0.8f, 0.0f};
        auto& w = go.AddComponent<game::WoodcutterCompanion>();
        w.backStackAnchor = &anchor.transform();
        w.companionLayer = static_cast<int>(Mask(Companion));
        w.woodLayer = static_cast<int>(Mask(Piece));
        if (zone) w.SetCampfireTarget(zone->campfireCenter.get(), zone->campfire.get());
    }
    for (int i = 0; i < kHunters; ++i) {
        eng::GameObject& go = body("Hunter", i, kHunters, 2.5f);
        go.AddComponent<eng::Animator>(game::DefaultHunterAnimator());
        auto& h = go.AddComponent<game::HunterCompanion>();
        if (player) {
            h.SetOwner(player);
            h.monsterLayer = player->monsterLayer;
        }
    }
    scene.CreateGameObject("UpdateClockStop").AddComponent<UpdateClockStop>();
}

struct Baseline {
    double secondsPerFrame = 0.0;
    double allocationsPerFrame = 0.0;
};

Baseline Measure(game::GameSession& session, int frames) {
    const long long allocations = bench::Allocations();
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i)
        session.Step();
    return {std::chrono::duration<double>(Clock::now() - start).count() / frames,
            static_cast<double>(bench::Allocations() - allocations) / frames};
}

void BM_CompanionsAtWork(benchmark::State& state) {
    eng::Log::SetDefaultOutputEnabled(false);
    // The same level and bot without companions, for the cost of a whole frame.
    Baseline baseline;
    {
        auto plain = bench::StartAutoplay("bench_companionwork");
        if (!plain) {
            state.SkipWithError("the level did not start");
            return;
        }
        plain->RunFor(kWarmUpSeconds);
        baseline = Measure(*plain, kBaselineFrames);
    }
    auto session = bench::StartAutoplay("bench_companionwork");
    if (!session) {
        state.SkipWithError("the level did not start");
        return;
    }
    // The level bakes its navigation mesh as it is assembled, so the woodcutters walk with their agents.
    const bool baked = session->scene().navigation().baked();
    AddCompanions(session->scene());
    session->RunFor(kWarmUpSeconds);  // pools grown, logs stacked, every companion at work

    g_updateSeconds = 0.0;
    long long frames = 0, quietFrames = 0;
    const long long allocationsBefore = bench::Allocations();
    const auto start = Clock::now();
    for (auto _ : state) {
        const long long before = bench::Allocations();
        session->Step();
        quietFrames += bench::Allocations() == before;
        ++frames;
    }
    const double perFrame =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(frames);
    const double n = static_cast<double>(std::max(1LL, frames));
    state.counters["behaviours_ms"] = 1000.0 * g_updateSeconds / n;
    state.counters["frame_ms"] = 1000.0 * perFrame;
    state.counters["frame_extra_ms"] = 1000.0 * (perFrame - baseline.secondsPerFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - allocationsBefore) / n;
    state.counters["level_alone_allocs_per_frame"] = baseline.allocationsPerFrame;
    state.counters["quiet_frames_pct"] = 100.0 * static_cast<double>(quietFrames) / n;
    state.counters["mesh_baked"] = baked ? 1 : 0;
    state.counters["wood_delivered"] = game::WoodcutterCompanion::totalWoodDelivered;
}
BENCHMARK(BM_CompanionsAtWork)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
