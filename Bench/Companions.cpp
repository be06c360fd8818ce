// The rescue station and the roster at scale.
//
//   BM_CountdownFrame   one frame (Scene::Step) of a station whose 40 slots all count down, each block
//                       writing its label: no heap allocation per frame
//   BM_FreezeThaw/N     the campfire goes out and relights once with N working companions: N ice blocks
//                       made, parked or put on the rings, and removed again
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/UI/Text.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/companions/CampfireRescueStation.h"
#include "Scripts/companions/CompanionManager.h"
#include "Scripts/companions/FrozenCompanion.h"
#include "Scripts/companions/WoodcutterCompanion.h"

namespace {

// Each benchmark builds its own scene, runs it before any timing, then steps it in a loop and
// reports the elapsed time by hand through SetIterationTime, which is why both registrations use
// UseManualTime. MakeStation supplies the rescue station to both. The countdown case fills every
// slot and only steps frames, while the freeze case raises the campfire events itself and steps
// once to finish the removal. Each ends with a check on the game state, so a run that measured the
// wrong situation reports an error instead of a time.
constexpr int kSlots = 40;
constexpr float kDt = 1.0f / 60.0f;

// Slot points stand one metre apart along x, and parking points do the same two metres behind at z
// = -2. All are children of the station object, and the station keeps references to their
// transforms.
game::CampfireRescueStation& MakeStation(eng::Scene& scene, eng::Transform* parent, int slots, int parking) {
    auto& go = scene.CreateGameObject("RescueStation", parent);
    auto& station = go.AddComponent<game::CampfireRescueStation>();
    for (int i = 0; i < slots; ++i) {
        auto& point = scene.CreateGameObject("Slot", &go.transform());
        point.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
        station.slotPoints.emplace_back(&point.transform());
    }
    for (int i = 0; i < parking; ++i) {
        auto& point = scene.CreateGameObject("Parking", &go.transform());
        point.transform().SetLocalPosition({static_cast<float>(i), 0, -2});
        station.slotPointsOwned.emplace_back(&point.transform());
    }
    return station;
}

void BM_CountdownFrame(benchmark::State& state) {
    eng::Scene scene;
    game::CampfireRescueStation* station = nullptr;
    std::vector<game::FrozenCompanion*> blocks;
    scene.Load([&](eng::Scene& s) {
        station = &MakeStation(s, nullptr, kSlots, 0);
        for (int i = 0; i < kSlots; ++i) {
            auto& go = s.CreateGameObject("Ice");
            go.AddComponent<eng::SphereCollider>().isTrigger = true;
            go.AddComponent<eng::Rigidbody>();
            auto& block = go.AddComponent<game::FrozenCompanion>();
            block.companionId = "ice_" + std::to_string(i);
            block.rescueSeconds = 1e6f;  // counts for the whole run
            block.timeText = &s.CreateGameObject("Time", &go.transform()).AddComponent<eng::Text>();
            blocks.push_back(&block);
        }
    });
    // Runs after Load has returned, when station and blocks both exist. There are as many slots as
    // blocks, 40 each and no parking, so every block needs its own slot.
    for (game::FrozenCompanion* block : blocks)
        station->TryAccept(block);
    // Two untimed frames keep first-frame work out of the time and the allocation count.
    scene.Step(kDt);
    scene.Step(kDt);

    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        // The allocation counter is read outside the two clock readings, so reading it adds
        // nothing to the reported time.
        const long long before = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        scene.Step(kDt);
        const auto end = std::chrono::steady_clock::now();
        allocations += bench::Allocations() - before;
        ++frames;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // The last block offered stands for the rest: if it is no longer at the campfire, the loop did
    // not measure a full countdown.
    if (blocks.back()->state != game::FrozenState::AtCampfire) state.SkipWithError("the countdown ended");
    state.counters["slots"] = kSlots;
    state.counters["allocations/frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_CountdownFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FreezeThaw(benchmark::State& state) {
    const int companions = static_cast<int>(state.range(0));
    // The prefabs are declared before the scene and so destroyed after it, which keeps the
    // pointers held by the roster valid for the scene's whole life.
    eng::Prefab woodcutter{"Woodcutter",
                           [](eng::GameObject& root) { root.AddComponent<game::WoodcutterCompanion>(); }};
    eng::Prefab ice{"CompanionIce", [](eng::GameObject& root) {
                        root.AddComponent<eng::BoxCollider>();
                        root.AddComponent<eng::Rigidbody>().isKinematic = true;
                    }};
    eng::Scene scene;
    game::CampfireManager* camp = nullptr;
    game::CompanionManager* roster = nullptr;
    scene.Load([&](eng::Scene& s) {
        auto& fire = s.CreateGameObject("Campfire");
        fire.SetActive(false);  // its own burning stays out of the measurement
        camp = &fire.AddComponent<game::CampfireManager>();
        // 4 slots and 8 parking points make 12 places: the run with 10 companions has fewer blocks
        // than places, the run with 100 has far more.
        MakeStation(s, nullptr, 4, 8);
        roster = &s.CreateGameObject("CompanionManager").AddComponent<game::CompanionManager>();
        roster->companionIcePrefab = &ice;
        roster->woodcutterPrefab = &woodcutter;
    });
    for (int i = 0; i < companions; ++i)
        scene.Instantiate(&woodcutter, {static_cast<float>(i), 0, 5}, eng::Quaternion::identity());
    scene.Step(kDt);

    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Both events are raised directly with the inactive campfire as their argument, with no
        // frame between them, so one iteration holds exactly one freeze and one thaw.
        game::CampfireManager::OnCampfireExtinguishedEvent.Raise(*camp);
        game::CampfireManager::OnCampfireIgnitedEvent.Raise(*camp);
        scene.Step(kDt);  // the thawed ice goes at the end of the frame
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // Anyone still frozen here means a thaw was incomplete, and later iterations would then have
    // started from a different state than the first.
    if (roster->FrozenCount() != 0) state.SkipWithError("companions stayed frozen");
    state.counters["companions"] = companions;
}
BENCHMARK(BM_FreezeThaw)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
