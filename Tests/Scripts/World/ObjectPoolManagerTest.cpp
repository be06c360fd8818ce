// Pools: rings rotate, grow with a warning up to their bound, never destroy; reuse reruns enable
// handlers.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Tests/Support/LogCapture.h"

namespace {

// Checks how the pool manager builds, hands out, grows and takes back copies, by counting the
// lifecycle calls each copy receives. The template puts a counter on every copy, and the fixture
// loads a scene with one manager and a single ring tagged Drop_Wood. Tests then spawn through the
// manager, free copies by deactivating them, and compare the returned pointers, counters, ring
// sizes and captured log lines. The order of requests and deactivations matters, since it decides
// which copy comes next.
class EnableCounter : public eng::Behaviour {
public:
    int enables = 0;
    int disables = 0;
    int awakes = 0;
    int reclaims = 0;
    void Awake() override {
        ++awakes;
        // Counts only take-backs by the ring; a copy that a test deactivates itself raises
        // disables but not this.
        RegisterMethod(game::ObjectPoolManager::kReclaimMessage, [this] { ++reclaims; });
    }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

struct PoolScene {
    eng::Scene scene;
    eng::Prefab piece{"Piece", [](eng::GameObject& root) { root.AddComponent<EnableCounter>(); }};
    game::ObjectPoolManager* pool = nullptr;

    // A maxSize of 0 leaves the ring without a bound of its own, so the manager derives one from
    // size.
    explicit PoolScene(int size, int maxSize = 0) {
        scene.Load([&](eng::Scene& s) {
            pool = &s.CreateGameObject("Pools").AddComponent<game::ObjectPoolManager>();
            // The ring keeps the address of this fixture's own template, so the fixture has to
            // stay in place while the pool can still grow.
            pool->pools.push_back({"Drop_Wood", &piece, size, maxSize});
        });
    }
};

TEST(ObjectPool, BuildsRingsWithHandlersRunOnceAndHandsOutPlacedCopies) {
    PoolScene s(2);
    EXPECT_EQ(game::ObjectPoolManager::Instance, s.pool);
    // The copies wait inactive in the ring, so the search has to include inactive objects.
    auto copies = s.scene.FindObjectsOfType<EnableCounter>(true);
    ASSERT_EQ(copies.size(), 2u);
    for (auto* c : copies) {
        EXPECT_EQ(c->awakes, 1);
        EXPECT_EQ(c->enables, 1);
        // Building runs each copy through one enable and one disable, so later expectations start
        // from 1, not 0.
        EXPECT_EQ(c->disables, 1);
    }
    eng::GameObject* a = s.pool->SpawnFromPool("Drop_Wood", {1, 2, 3}, eng::Quaternion::identity());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().position(), eng::Vector3(1, 2, 3));
    eng::GameObject* b = s.pool->SpawnFromPool("Drop_Wood", {}, eng::Quaternion::identity());
    EXPECT_NE(a, b);
    // Exhausted means that no copy is free right now, even though the ring could still grow.
    EXPECT_TRUE(s.pool->IsPoolExhausted("Drop_Wood"));
    // Returned by deactivation, handed out again at the new place with its enable handler rerun.
    a->SetActive(false);
    EXPECT_FALSE(s.pool->IsPoolExhausted("Drop_Wood"));
    eng::GameObject* again = s.pool->SpawnFromPool("Drop_Wood", {5, 0, 0}, eng::Quaternion::identity());
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->GetComponent<EnableCounter>()->enables, 3);  // build, first use, this use
    EXPECT_EQ(again->transform().position().x, 5.0f);
}

TEST(ObjectPool, EmptyRingGrowsWithWarningAndReusesAfterwards) {
    PoolScene s(0);
    // The capture has to exist before the first spawn, or the growth warning would be missed.
    test::LogCapture logs;
    eng::GameObject* first = s.pool->SpawnFromPool("Drop_Wood", {}, eng::Quaternion::identity());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(logs.Count("[ObjectPoolManager] Pool 'Drop_Wood' exhausted. Created new instance."), 1);
    // Two requests in a frame with one free copy: the second grows the ring.
    first->SetActive(false);
    EXPECT_EQ(s.pool->SpawnFromPool("Drop_Wood", {}, eng::Quaternion::identity()), first);
    EXPECT_NE(s.pool->SpawnFromPool("Drop_Wood", {}, eng::Quaternion::identity()), first);
    EXPECT_EQ(s.pool->RingSize("Drop_Wood"), 2);
    EXPECT_EQ(logs.Count("exhausted"), 2);
}

// Past its bound a ring takes back the copy handed out the longest ago: it hears the take-back, is
// disabled and enabled again at the new place; the ring keeps its size; the bound is announced once.
TEST(ObjectPool, AFullRingAtItsBoundTakesBackTheCopyHandedOutTheLongestAgo) {
    PoolScene s(1, 3);
    test::LogCapture logs;
    std::vector<eng::GameObject*> handed;
    for (int i = 0; i < 3; ++i)
        handed.push_back(s.pool->SpawnFromPool("Drop_Wood", {}, eng::Quaternion::identity()));
    EXPECT_EQ(s.pool->RingSize("Drop_Wood"), 3);
    // Starting from one copy, the second and third requests each grow the ring, hence two warnings
    // for three spawns.
    EXPECT_EQ(logs.Count("exhausted"), 2);
    handed[1]->SetActive(false);  // a free copy is still handed out first
    EXPECT_EQ(s.pool->SpawnFromPool("Drop_Wood", {}, eng::Quaternion::identity()), handed[1]);
    for (int round = 0; round < 2; ++round) {
        // Freeing handed[1] and handing it out again made it the newest, so the order is 0, 2, 1.
        // Each take-back moves a copy to the end, so the second round repeats that order.
        for (eng::GameObject* expected : {handed[0], handed[2], handed[1]}) {  // in hand-out order
            auto* counter = expected->GetComponent<EnableCounter>();
            // Read before the spawn because the counts differ between copies: handed[1] already
            // has an extra disable from the test.
            const int disables = counter->disables;
            eng::GameObject* got = s.pool->SpawnFromPool("Drop_Wood", {7, 0, 0}, eng::Quaternion::identity());
            ASSERT_EQ(got, expected);
            EXPECT_TRUE(got->activeInHierarchy());
            EXPECT_EQ(got->transform().position().x, 7.0f);
            EXPECT_EQ(counter->disables, disables + 1);
        }
    }
    // One take-back in each of the two rounds.
    EXPECT_EQ(handed[0]->GetComponent<EnableCounter>()->reclaims, 2);
    EXPECT_EQ(s.pool->RingSize("Drop_Wood"), 3);
    EXPECT_EQ(s.pool->RingBound("Drop_Wood"), 3);
    EXPECT_EQ(logs.Count("exhausted"), 2);
    EXPECT_EQ(
        logs.Count(
            "[ObjectPoolManager] Pool 'Drop_Wood' reached its bound of 3 copies. Reusing the oldest in use."),
        1);
}

TEST(ObjectPool, WithoutABoundOfItsOwnARingHoldsTwiceItsStartAndAtLeastSixteenMore) {
    // The bound is the larger of twice the start and the start plus 16: 0 gives 16, 10 gives 26
    // (over 20), and 40 gives 80 (over 56).
    for (auto [size, bound] : {std::pair{0, 16}, std::pair{10, 26}, std::pair{40, 80}}) {
        PoolScene s(size);
        EXPECT_EQ(s.pool->RingBound("Drop_Wood"), bound) << size;
    }
    PoolScene own(4, 2);  // a bound below the start is the start
    EXPECT_EQ(own.pool->RingBound("Drop_Wood"), 4);
}

TEST(ObjectPool, UnknownTagsAndRegisteredRingsWithoutTemplate) {
    PoolScene s(1);
    test::LogCapture logs;
    EXPECT_EQ(s.pool->SpawnFromPool("Nope", {}, eng::Quaternion::identity()), nullptr);
    EXPECT_EQ(logs.Count("[ObjectPoolManager] Pool with tag Nope doesn't exist."), 1);
    // A tag without a ring counts as exhausted, as it has no copy to give.
    EXPECT_TRUE(s.pool->IsPoolExhausted("Nope"));
    auto& loose = s.scene.CreateGameObject("loose");
    s.pool->RegisterExistingObject("Loose", loose);
    EXPECT_FALSE(loose.activeSelf());
    EXPECT_EQ(s.pool->SpawnFromPool("Loose", {}, eng::Quaternion::identity()), &loose);
    // The only copy is in use and there is no template to build another from, so the request
    // yields null instead of taking the copy back.
    EXPECT_EQ(s.pool->SpawnFromPool("Loose", {}, eng::Quaternion::identity()), nullptr);
    EXPECT_EQ(logs.Count("[ObjectPoolManager] No prefab found for tag 'Loose' during dynamic expand."), 1);
}

TEST(ObjectPool, SpawnOrInstantiateRule) {
    PoolScene s(1);
    eng::Prefab own{"Own", nullptr};
    // An empty tag never asks the pool.
    eng::GameObject* fresh = game::ObjectPoolManager::SpawnFromPoolOrInstantiate(s.scene, "", &own, {},
                                                                                 eng::Quaternion::identity());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name, "Own");
    test::LogCapture logs;
    // With neither a ring nor a template there is nothing to hand out, so the result is null.
    EXPECT_EQ(game::ObjectPoolManager::SpawnFromPoolOrInstantiate(s.scene, "Nope", nullptr, {},
                                                                  eng::Quaternion::identity()),
              nullptr);
    // The ring has a free copy, so the missing template does not matter.
    EXPECT_NE(game::ObjectPoolManager::SpawnFromPoolOrInstantiate(s.scene, "Drop_Wood", nullptr, {},
                                                                  eng::Quaternion::identity()),
              nullptr);
}

TEST(ObjectPool, SecondManagerDestroysItself) {
    PoolScene s(1);
    auto& second = s.scene.CreateGameObject("Second").AddComponent<game::ObjectPoolManager>();
    (void)second;
    // The count is taken after a full step, by which time the duplicate has to be gone and
    // Instance must still be the first manager.
    s.scene.Step(1 / 30.f);
    EXPECT_EQ(s.scene.FindObjectsOfType<game::ObjectPoolManager>().size(), 1u);
    EXPECT_EQ(game::ObjectPoolManager::Instance, s.pool);
}

}  // namespace
