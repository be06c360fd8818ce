// The navigation of the default level (120 x 120 m with its trees, rocks, camp and barriers):
// baking the mesh, one crowd update with 50 and 200 agents walking across the level (with heap
// allocations per steady frame), a path query from one side of the map to the other, and adding
// or removing one carving obstacle with the tiles it rebuilds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Bench/AllocationCounter.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Level/DefaultLevel.h"
#include "Level/GameSession.h"
#include "Level/LevelLayers.h"

namespace {

using eng::Vector3;
namespace layers = game::LevelLayers;

constexpr float kFrame = 1.0f / 30.0f;

// The level's own bake: the ground and the fixed geometry (monsters and the player move, and their
// colliders stay out).
eng::NavMeshBakeSettings LevelSettings() {
    return game::LevelNavMeshSettings();
}

struct Level {
    game::GameSession session;
    std::vector<Vector3> spots;  // walkable points reachable from the camp, spread over the map

    Level() {
        eng::Log::AddSink([](eng::LogLevel, std::string_view) {});
        game::GameSession::Config config;
        config.level.dataDir = game::GameSession::DefaultDataDir();
        std::string error;
        if (!session.Start(config, error)) {
            std::fprintf(stderr, "the level does not start: %s\n", error.c_str());
            std::exit(1);
        }
        nav().Bake(LevelSettings());
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> xz(-58, 58);
        std::vector<Vector3> corners;
        while (spots.size() < 256) {
            eng::NavMeshHit hit;
            if (!nav().SamplePosition({xz(rng), 0, xz(rng)}, 1, hit)) continue;
            if (nav().CalculatePath({0, 0, 6}, hit.position, corners) == eng::NavMeshPathStatus::Complete)
                spots.push_back(hit.position);
        }
    }
    eng::Scene& scene() { return session.scene(); }
    eng::NavigationWorld& nav() { return session.scene().navigation(); }
};

Level& TheLevel() {
    static Level level;
    return level;
}

void BM_BakeDefaultLevel(benchmark::State& state) {
    Level& level = TheLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(level.nav().Bake(LevelSettings()));
}

// Agents walking from spot to spot; a new destination as each arrives.
void BM_CrowdUpdate(benchmark::State& state) {
    Level& level = TheLevel();
    const int count = static_cast<int>(state.range(0));
    std::vector<eng::NavMeshAgent*> agents;
    std::mt19937 rng(9);
    auto far = [&](const Vector3& from) {
        for (;;) {
            const Vector3& to = level.spots[rng() % level.spots.size()];
            if (eng::Vector3::Distance(from, to) > 40) return to;
        }
    };
    for (int i = 0; i < count; ++i) {
        eng::GameObject& go = level.scene().CreateGameObject("Walker");
        go.transform().SetPosition(level.spots[static_cast<size_t>(i) % level.spots.size()]);
        auto& agent = go.AddComponent<eng::NavMeshAgent>();
        agent.radius = 0.4f;
        agent.speed = 3.5f;
        agents.push_back(&agent);
    }
    auto frame = [&] {
        for (eng::NavMeshAgent* a : agents)
            if (!a->hasPath() && !a->pathPending()) a->SetDestination(far(a->transform().position()));
        level.nav().Update(kFrame);
    };
    for (int i = 0; i < 90; ++i)  // paths planned, the crowd under way
        frame();
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max(1LL, frames));
    for (eng::NavMeshAgent* a : agents)
        a->gameObject().SetActive(false);  // out of the crowd at once
}

void BM_PathAcrossTheMap(benchmark::State& state) {
    Level& level = TheLevel();
    // The pairs of spots farthest apart.
    std::vector<std::pair<Vector3, Vector3>> pairs;
    for (size_t i = 0; i < level.spots.size() && pairs.size() < 64; ++i)
        for (size_t j = i + 1; j < level.spots.size() && pairs.size() < 64; ++j)
            if (eng::Vector3::Distance(level.spots[i], level.spots[j]) > 90)
                pairs.push_back({level.spots[i], level.spots[j]});
    std::vector<Vector3> corners;
    corners.reserve(512);
    size_t k = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[k++ % pairs.size()];
        benchmark::DoNotOptimize(level.nav().CalculatePath(from, to, corners));
    }
    state.counters["corners"] = static_cast<double>(corners.size());
}

// One carving box the size of a rock wall block, added (or removed) with its tiles rebuilt.
void CarveBench(benchmark::State& state, bool adding) {
    Level& level = TheLevel();
    eng::GameObject& go = level.scene().CreateGameObject("Carver");
    go.transform().SetPosition(level.spots[3]);
    auto& obstacle = go.AddComponent<eng::NavMeshObstacle>();
    obstacle.shape = eng::NavMeshObstacleShape::Box;
    obstacle.size = {2.4f, 1.8f, 1.0f};
    obstacle.carving = true;
    obstacle.SetEnabled(!adding);
    level.nav().Update(kFrame);
    for (auto _ : state) {
        obstacle.SetEnabled(adding);
        level.nav().Update(kFrame);
        state.PauseTiming();
        obstacle.SetEnabled(!adding);
        level.nav().Update(kFrame);
        state.ResumeTiming();
    }
    obstacle.SetEnabled(false);
    level.nav().Update(kFrame);
}

void BM_CarveAddObstacle(benchmark::State& state) {
    CarveBench(state, true);
}
void BM_CarveRemoveObstacle(benchmark::State& state) {
    CarveBench(state, false);
}

BENCHMARK(BM_BakeDefaultLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathAcrossTheMap)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CarveAddObstacle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarveRemoveObstacle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
