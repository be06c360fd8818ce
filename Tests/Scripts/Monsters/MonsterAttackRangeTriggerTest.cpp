// The player's monster tracker: closest target, ties, retargeting on death, reach pruning and the
// dead player.
#include <gtest/gtest.h>

#include "Engine/Core/Scene.h"
#include "Engine/Physics/SphereCollider.h"
#include "Scripts/monsters/MonsterAttackRangeTrigger.h"
#include "Tests/Scripts/Monsters/MonsterFixture.h"

using game::Monster;
using game::MonsterAttackRangeTrigger;
using monsters_test::MonsterScene;
using monsters_test::SceneParts;

namespace {

struct TrackerScene {
    test::TestWorld world;
    MonsterScene s{world};
    eng::Prefab prefab = monsters_test::Tweaked(game::MonsterPrefab(1), [](Monster& m) {
        m.idleWaitMin = m.idleWaitMax = 1000.0f;  // they stay where they are put
        m.attackRange = 0.5f;
        m.maxHp = 50;
    });
    MonsterAttackRangeTrigger* tracker = nullptr;
    std::vector<Monster*> monsters;

    explicit TrackerScene(const std::vector<eng::Vector3>& at) {
        SceneParts parts;
        parts.playerAt = {};
        s.Build(parts, [&](eng::Scene& scene) {
            eng::GameObject& detect = scene.CreateGameObject("Detection", &s.player->transform());
            auto& sphere = detect.AddComponent<eng::SphereCollider>();
            sphere.isTrigger = true;
            sphere.radius = 5.0f;
            tracker = &detect.AddComponent<MonsterAttackRangeTrigger>();
            for (const eng::Vector3& p : at)
                monsters.push_back(
                    scene.Instantiate(&prefab, p, eng::Quaternion::identity())->GetComponent<Monster>());
        });
        s.Run(0.2f);
    }
    Monster* Target() const { return s.player->currentTargetMonster.get(); }
};

TEST(MonsterTracker, PicksTheClosestWithTiesToTheEarliestAndRetargetsAtOnceOnDeath) {
    TrackerScene t({{3.0f, 0.1f, 0.0f}, {-3.0f, 0.1f, 0.0f}, {0.0f, 0.1f, 4.0f}});
    EXPECT_EQ(t.tracker->playerController.get(), t.s.player);
    ASSERT_EQ(t.tracker->monstersInRange.size(), 3u);
    EXPECT_EQ(t.Target(), t.monsters[0]);  // equal distance: the first to enter wins
    for (Monster* m : t.monsters) {
        EXPECT_EQ(m->OnDied.handlerCount(), 1);
        EXPECT_EQ(m->OnBecameInactive.handlerCount(), 1);
    }

    // Another comes closer: the target follows after at most the cooldown.
    t.monsters[2]->transform().SetPosition({0.0f, 0.1f, 1.0f});
    t.s.Run(0.15f);
    EXPECT_EQ(t.Target(), t.monsters[2]);

    // The target dies: the next closest at once, without waiting for the cooldown.
    t.tracker->_nextRetargetAt = 1e9f;
    t.monsters[2]->TakeDamage(100, eng::Vector3::zero(), 0.0f);
    EXPECT_EQ(t.Target(), t.monsters[0]);
    EXPECT_FALSE(t.tracker->IsTracking(t.monsters[2]));
    t.monsters[0]->TakeDamage(100, eng::Vector3::zero(), 0.0f);
    EXPECT_EQ(t.Target(), t.monsters[1]);
    t.monsters[1]->TakeDamage(100, eng::Vector3::zero(), 0.0f);
    EXPECT_EQ(t.Target(), nullptr);
    EXPECT_TRUE(t.tracker->monstersInRange.empty());
}

TEST(MonsterTracker, ACentreBeyondTheReachIsDroppedEvenWhileItsColliderTouches) {
    // Collider radius 0.45 touches the 5 m volume; the centre at 5.4 m is past 5 x 1.05.
    TrackerScene t({{5.4f, 0.1f, 0.0f}});
    t.s.Run(0.5f);
    EXPECT_TRUE(t.tracker->monstersInRange.empty());
    EXPECT_EQ(t.Target(), nullptr);
    EXPECT_EQ(t.monsters[0]->OnDied.handlerCount(), 0);
    t.monsters[0]->transform().SetPosition({5.1f, 0.1f, 0.0f});
    t.s.Run(0.2f);
    EXPECT_EQ(t.Target(), t.monsters[0]);
}

TEST(MonsterTracker, DeadPlayerKeepsItsTargetAndDisablingForgetsEverything) {
    TrackerScene t({{3.0f, 0.1f, 0.0f}, {0.0f, 0.1f, 4.0f}});
    ASSERT_EQ(t.Target(), t.monsters[0]);
    t.s.player->isDead = true;
    t.monsters[1]->transform().SetPosition({0.0f, 0.1f, 1.0f});
    t.s.Run(0.3f);
    EXPECT_EQ(t.Target(), t.monsters[0]);
    t.s.player->isDead = false;
    t.s.Run(0.15f);
    EXPECT_EQ(t.Target(), t.monsters[1]);

    t.tracker->SetEnabled(false);
    EXPECT_TRUE(t.tracker->monstersInRange.empty());
    EXPECT_EQ(t.Target(), nullptr);
    for (Monster* m : t.monsters)
        EXPECT_EQ(m->OnDied.handlerCount(), 0);
    // A monster deactivated without dying is dropped at the next choice.
    t.tracker->SetEnabled(true);
    t.s.Run(0.15f);
    ASSERT_EQ(t.Target(), t.monsters[1]);
    t.monsters[1]->gameObject().SetActive(false);
    t.s.Run(0.15f);
    EXPECT_EQ(t.Target(), t.monsters[0]);
}

}  // namespace
