// Resource pieces at scale: 2,000 collectable pieces lying within the backpack's reach and 200 trees.
// Target: one frame of the backpack's absorb sweep plus the pieces' own work (their frame step and
// their spins) at most 0.5 ms, with no heap allocation once the pools are warm.
//
//   BM_SweepAndPieces/full   the bag is full: the sweep looks at every piece and takes none
//   BM_SweepAndPieces/churn  every frame the bag takes 8 pieces, 8 fly in and return to their
//                            ring, and the trees drop 8 new ones from the warm pool
//   BM_WholeFrame/...        the same, as Scene::Step: physics included, where 2,000 trigger spheres
//                            packed into one disc pair with each other (the engine's pair search)
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Bench/AllocationCounter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Tween/TweenManager.h"
#include "Level/LevelLayers.h"
#include "Level/world/WorldPrefabs.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/world/LyingPieces.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Scripts/world/ShrinkAndVanish.h"
#include "Scripts/world/Tree.h"
#include "Scripts/world/Wood.h"

namespace {

constexpr int kPieces = 2000;
constexpr int kTrees = 200;
constexpr int kTakenPerFrame = 8;
constexpr float kDt = 1.0f / 60.0f;

struct PiecesScene {
    game::WorldPrefabs prefabs;
    std::unique_ptr<eng::Scene> scene = std::make_unique<eng::Scene>();
    game::Backpack* backpack = nullptr;
    std::vector<game::Tree*> trees;
    std::vector<game::Wood*> pieces;  // the pile, slot by slot
    std::vector<game::Wood*> allPieces;
    std::vector<game::ShrinkAndVanish*> chips;
    // The trees' drops have a ring of their own, handed out in order; each copy is taken back
    // (deactivated, as a woodcutter's pick-up would) kTreeDropLife drops after it fell.
    static constexpr int kTreeDrops = kTakenPerFrame * 90;
    static constexpr int kTreeDropLife = kTakenPerFrame * 60;
    std::vector<eng::GameObject*> treeDrops;
    long long dropped = 0;
    int nextTree = 0;

    explicit PiecesScene(bool churn) {
        // As in the default level: piled pieces do not pair with each other.
        scene->physics().IgnoreLayerCollision(game::LevelLayers::Piece, game::LevelLayers::Piece);
        // The pile stays 2,000 pieces: crowded pieces would otherwise join each other.
        game::LyingPieces::crowdedAt = 1 << 30;
        scene->Load([&](eng::Scene& s) {
            auto& pools = s.CreateGameObject("Pools").AddComponent<game::ObjectPoolManager>();
            pools.pools = {{"Drop_Wood", &prefabs.dropWood, kPieces + 256},
                           {"Tree_Fragment", &prefabs.treeFragment, 256}};
            backpack = &s.CreateGameObject("Backpack").AddComponent<game::Backpack>();
            // Trees in a ring well outside the bag's reach (their pieces land out of reach too).
            for (int i = 0; i < kTrees; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / kTrees;
                eng::GameObject* t =
                    s.Instantiate(&prefabs.tree, {40.0f * std::cos(a), 0.0f, 40.0f * std::sin(a)},
                                  eng::Quaternion::identity());
                auto* tree = t->GetComponent<game::Tree>();
                tree->woodDropPoolTag = "Tree_Drop";
                tree->maxHealth = 1 << 30;  // never felled, so every hit drops
                trees.push_back(tree);
            }
        });
        for (int i = 0; i < kTreeDrops; ++i) {
            eng::GameObject* copy = scene->Instantiate(&prefabs.dropWood, nullptr);
            game::ObjectPoolManager::Instance->RegisterExistingObject("Tree_Drop", *copy);
            treeDrops.push_back(copy);
        }
        backpack->maxCapacity = churn ? 1 << 30 : 0;
        // 2,000 pieces on a sunflower disc of radius 3.8 around the bag.
        for (int i = 0; i < kPieces; ++i)
            pieces.push_back(SpawnInPile(i));
        scene->RunFor(1.0f, kDt);  // settled, spinning, collectable
        allPieces = scene->FindObjectsOfType<game::Wood>(true);
        chips = scene->FindObjectsOfType<game::ShrinkAndVanish>(true);
        for (int i = 0; i < 120; ++i)
            Frame(churn, true);  // warm every pool, list and tween slot
    }

    game::Wood* SpawnInPile(int i) {
        const float r = 3.8f * std::sqrt((static_cast<float>(i % kPieces) + 0.5f) / kPieces);
        const float a = 2.39996323f * static_cast<float>(i);
        eng::GameObject* go = game::ObjectPoolManager::Instance->SpawnFromPool(
            "Drop_Wood", {r * std::cos(a), 0.3f, r * std::sin(a)}, eng::Quaternion::identity());
        return go->GetComponent<game::Wood>();
    }

    // Churn: the bag takes (up to) kTakenPerFrame pieces; the trees drop as many; pieces that came back
    // to the ring are laid into the pile again so that the pile stays at 2,000.
    void Churn() {
        backpack->maxCapacity = backpack->currentUsed + kTakenPerFrame;
        for (int i = 0; i < kTakenPerFrame; ++i) {
            if (dropped >= kTreeDropLife)
                treeDrops[static_cast<size_t>((dropped - kTreeDropLife) % kTreeDrops)]->SetActive(false);
            trees[static_cast<size_t>(nextTree++ % kTrees)]->TakeDamage(1);
            ++dropped;
        }
        for (game::Wood*& p : pieces)
            if (!p->gameObject().activeSelf()) p = SpawnInPile(static_cast<int>(&p - pieces.data()));
    }

    // Only the sweep and the pieces' work, as the frame runs them: time advances, the bag sweeps,
    // every live piece and chip takes its frame step, the tweens (spins, hops, flights) advance.
    // Physics is left out: its trigger pairs are the engine's cost, measured by BM_WholeFrame.
    void SweepAndPieces() {
        scene->time().BeginFrame(kDt);
        backpack->Update();
        for (game::Wood* p : allPieces)
            if (p->isActiveAndEnabled()) p->Update();
        for (game::ShrinkAndVanish* c : chips)
            if (c->isActiveAndEnabled()) c->Update();
        scene->tweens().Update(kDt, kDt);
    }

    void Frame(bool churn, bool whole) {
        if (churn) Churn();
        if (whole)
            scene->Step(kDt);
        else
            SweepAndPieces();
    }
};

void Run(benchmark::State& state, bool whole) {
    eng::Log::SetDefaultOutputEnabled(false);
    const bool churn = state.range(0) != 0;
    PiecesScene s(churn);
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        s.Frame(churn, whole);
        ++frames;
    }
    const long long allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["pieces_active"] = static_cast<double>(s.scene->FindObjectsOfType<game::Wood>().size());
    state.counters["carried"] = s.backpack->currentUsed;
    state.counters["tree_drops"] = static_cast<double>(s.dropped);
}

void BM_SweepAndPieces(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_SweepAndPieces)->Arg(0)->Arg(1)->ArgName("churn")->Unit(benchmark::kMicrosecond);

void BM_WholeFrame(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_WholeFrame)->Arg(0)->Arg(1)->ArgName("churn")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
