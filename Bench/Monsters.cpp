// Cost of one frame of a crowded fight: 300 (or 600) monsters of the three zones (sliders, ducks stepping on
// their walk clips' events, rabbits hopping) chase one player, keep apart, push each other and
// attack, while the player's detection sphere tracks them and picks the closest. Once the pools,
// tweens and scratch lists are warm a frame must stay under a millisecond and must not touch the
// heap. Reported per frame: mean time (the benchmark's own), the slowest frame, allocations.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/SphereCollider.h"
#include "Level/LevelLayers.h"
#include "Level/monsters/MonsterPrefabs.h"
#include "Scripts/monsters/Monster.h"
#include "Scripts/monsters/MonsterAttackRangeTrigger.h"
#include "Scripts/monsters/ZoneManager.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/world/ObjectPoolManager.h"

namespace {

constexpr float kDt = 1.0f / 30.0f;

struct Fight {
    std::unique_ptr<eng::Scene> scene = std::make_unique<eng::Scene>();
    game::PlayerController* player = nullptr;
    game::MonsterAttackRangeTrigger* tracker = nullptr;
    std::vector<game::Monster*> monsters;

    Fight(bool landBlows, int perZone) {
        scene->Load([&](eng::Scene& s) {
            auto& pools = s.CreateGameObject("Pools").AddComponent<game::ObjectPoolManager>();
            eng::GameObject& p = s.CreateGameObject("Player");
            p.tag = "Player";
            p.layer = game::LevelLayers::Player;
            player = &p.AddComponent<game::PlayerController>();
            // The player outlives the benchmark: every blow lands, none kills.
            player->maxHP = player->currentHP = 1 << 30;
            eng::GameObject& detect = s.CreateGameObject("MonsterDetection", &p.transform());
            auto& sphere = detect.AddComponent<eng::SphereCollider>();
            sphere.isTrigger = true;
            sphere.radius = 4.0f;
            tracker = &detect.AddComponent<game::MonsterAttackRangeTrigger>();

            // Three zones around the player, each a ring of slots 8 to 20 m out.
            for (int zone = 1; zone <= 3; ++zone) {
                game::AddMonsterPools(pools, zone, perZone, 1);
                game::MonsterZoneSetup setup;
                setup.zone = zone;
                setup.saveId = "bench_" + std::to_string(zone);
                setup.hasBoss = false;
                for (int i = 0; i < perZone; ++i) {
                    const float a = 6.2831853f * (static_cast<float>(i) / static_cast<float>(perZone) +
                                                  static_cast<float>(zone) / 3.0f);
                    const float r = 8.0f + 12.0f * static_cast<float>(i % 10) / 10.0f;
                    setup.normalSlots.push_back({std::cos(a) * r, 0.0f, std::sin(a) * r});
                }
                game::PlaceMonsterZone(s, setup);
            }
        });
        scene->Step(kDt);
        monsters = scene->FindObjectsOfType<game::Monster>();
        for (game::Monster* m : monsters) {
            m->maxHp = m->currentHp = 1 << 30;
            m->chaseCooldown = 1e9f;               // a hit makes it chase for good
            if (!landBlows) m->contactDamage = 0;  // blows still strike, the player ignores them
            m->TakeDamage(1, eng::Vector3::zero(), 0.0f);
        }
    }
};

void BM_MonsterFightFrame(benchmark::State& state) {
    const int perZone = static_cast<int>(state.range(1));
    Fight fight(state.range(0) != 0, perZone);
    if (fight.monsters.size() != 3u * static_cast<size_t>(perZone)) state.SkipWithError("zones did not fill");
    // Warm up: the crowd reaches the player, tweens and scratch lists reach their working size.
    for (int i = 0; i < 30 * 60; ++i)
        fight.scene->Step(kDt);

    long long allocations = 0;
    long long frames = 0;
    double slowest = 0.0;
    const int hpBefore = fight.player->currentHP;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        fight.scene->Step(kDt);
        const auto end = std::chrono::steady_clock::now();
        allocations += bench::Allocations() - before;
        ++frames;
        const double seconds = std::chrono::duration<double>(end - start).count();
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    int attacking = 0, chasing = 0, nearPlayer = 0;
    for (game::Monster* m : fight.monsters) {
        attacking += m->isAttacking ? 1 : 0;
        chasing += m->isChasing ? 1 : 0;
        nearPlayer += m->transform().position().magnitude() < 6.0f ? 1 : 0;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["slowest_frame_ms"] = slowest * 1000.0;
    state.counters["chasing"] = chasing;
    state.counters["attacking"] = attacking;
    state.counters["near_player"] = nearPlayer;
    state.counters["tracked"] = static_cast<double>(fight.tracker->monstersInRange.size());
    state.counters["player_hp_lost"] = static_cast<double>(hpBefore - fight.player->currentHP);
}
BENCHMARK(BM_MonsterFightFrame)
    ->ArgNames({"blows_land", "per_zone"})
    ->Args({1, 100})
    ->Args({0, 100})
    ->Args({1, 200})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
