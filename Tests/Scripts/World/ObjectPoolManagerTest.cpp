// Pools: rings rotate, grow with a warning, never destroy; reuse reruns enable handlers.
#include <gtest/gtest.h>

#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Tests/Support/LogCapture.h"

namespace {

class EnableCounter : public eng::Behaviour {
public:
    int enables = 0;
    int disables = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

struct PoolScene {
    eng::Scene scene;
    eng::Prefab piece{"Piece", [](eng::GameObject& root) { root.AddComponent<EnableCounter>(); }};
    game::ObjectPoolManager* pool = nullptr;

    explicit PoolScene(int size) {
        scene.Load([&](eng::Scene& s) {
            pool = &s.CreateGameObject("Pools").AddComponent<game::ObjectPoolManager>();
            pool->pools.push_back({"Drop_Wood", &piece, size});
        });
    }
};

TEST(ObjectPool, BuildsRingsWithHandlersRunOnceAndHandsOutPlacedCopies) {
    PoolScene s(2);
    EXPECT_EQ(game::ObjectPoolManager::Instance, s.pool);
    auto copies = s.scene.FindObjectsOfType<EnableCounter>(true);
    ASSERT_EQ(copies.size(), 2u);
    for (auto* c : copies) {
        EXPECT_EQ(c->awakes, 1);
        EXPECT_EQ(c->enables, 1);
        EXPECT_EQ(c->disables, 1);
    }
    eng::GameObject* a = s.pool->SpawnFromPool("Drop_Wood", {1, 2, 3}, eng::Quaternion::identity());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().position(), eng::Vector3(1, 2, 3));
    eng::GameObject* b = s.pool->SpawnFromPool("Drop_Wood", {}, eng::Quaternion::identity());
    EXPECT_NE(a, b);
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

TEST(ObjectPool, UnknownTagsAndRegisteredRingsWithoutTemplate) {
    PoolScene s(1);
    test::LogCapture logs;
    EXPECT_EQ(s.pool->SpawnFromPool("Nope", {}, eng::Quaternion::identity()), nullptr);
    EXPECT_EQ(logs.Count("[ObjectPoolManager] Pool with tag Nope doesn't exist."), 1);
    EXPECT_TRUE(s.pool->IsPoolExhausted("Nope"));
    auto& loose = s.scene.CreateGameObject("loose");
    s.pool->RegisterExistingObject("Loose", loose);
    EXPECT_FALSE(loose.activeSelf());
    EXPECT_EQ(s.pool->SpawnFromPool("Loose", {}, eng::Quaternion::identity()), &loose);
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
    EXPECT_EQ(game::ObjectPoolManager::SpawnFromPoolOrInstantiate(s.scene, "Nope", nullptr, {},
                                                                  eng::Quaternion::identity()),
              nullptr);
    EXPECT_NE(game::ObjectPoolManager::SpawnFromPoolOrInstantiate(s.scene, "Drop_Wood", nullptr, {},
                                                                  eng::Quaternion::identity()),
              nullptr);
}

TEST(ObjectPool, SecondManagerDestroysItself) {
    PoolScene s(1);
    auto& second = s.scene.CreateGameObject("Second").AddComponent<game::ObjectPoolManager>();
    (void)second;
    s.scene.Step(1 / 30.f);
    EXPECT_EQ(s.scene.FindObjectsOfType<game::ObjectPoolManager>().size(), 1u);
    EXPECT_EQ(game::ObjectPoolManager::Instance, s.pool);
}

}  // namespace
