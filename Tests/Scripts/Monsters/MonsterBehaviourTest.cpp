// Monster behaviour: wandering inside its disc, attacks within reach, chase after a hit, knockback
// hop with a white flash, the out-of-combat heal, and standing still while the player is dead.
#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Scene.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/UI/Slider.h"
#include "Tests/Scripts/Monsters/MonsterFixture.h"

using game::Monster;
using monsters_test::GroundDistance;
using monsters_test::MonsterScene;
using monsters_test::SceneParts;

namespace {

struct Solo {
    test::TestWorld world;
    MonsterScene s{world};
    eng::Prefab prefab;
    Monster* m = nullptr;

    Solo(const eng::Prefab& base, const eng::Vector3& playerAt, std::function<void(Monster&)> tweak = {}) {
        prefab = monsters_test::Tweaked(base, [tweak](Monster& mm) {
            if (tweak) tweak(mm);
        });
        SceneParts parts;
        parts.playerAt = playerAt;
        s.Build(parts, [&](eng::Scene& scene) {
            m = scene.Instantiate(&prefab, {0.0f, 0.1f, 0.0f}, eng::Quaternion::identity())
                    ->GetComponent<Monster>();
        });
        s.Run(1.0f / 30.0f);  // Start: spawn point, materials, player
    }
};

struct StyleCase {
    const char* name;
    int zone;         // the level's zone whose monster moves in that style
    float overshoot;  // one step or hop may carry it past a goal near the rim
};

class WanderStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(WanderStyles, WandersOnlyInsideItsDisc) {
    const StyleCase c = GetParam();
    Solo solo(game::MonsterPrefab(c.zone), {40.0f, 0.0f, 0.0f});
    Monster& m = *solo.m;
    ASSERT_EQ(m.spawnPosition, eng::Vector3(0.0f, 0.1f, 0.0f));
    float farthest = 0.0f;
    float travelled = 0.0f;
    eng::Vector3 last = m.transform().position();
    bool wandered = false;
    for (int i = 0; i < 30 * 60; ++i) {
        solo.s.Run(1.0f / 30.0f);
        const eng::Vector3 p = m.transform().position();
        farthest = std::max(farthest, GroundDistance(p, m.spawnPosition));
        travelled += GroundDistance(p, last);
        last = p;
        wandered = wandered || m.isWandering;
        EXPECT_FALSE(m.isChasing);
    }
    EXPECT_TRUE(wandered);
    EXPECT_GT(travelled, 5.0f) << c.name;  // it really walks, driven by its style
    EXPECT_LE(farthest, m.zoneRadius + c.overshoot) << c.name;
    EXPECT_NEAR(m.transform().position().y, m.fixedY, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Monster, WanderStyles,
                         ::testing::Values(StyleCase{"Continuous", 1, 0.05f},
                                           StyleCase{"DuckStepEvents", 2, 0.3f},
                                           StyleCase{"RabbitHopEvents", 3, 0.95f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Monster, AttacksAPlayerWithinReachWithoutChasingAndDoesNotFollow) {
    Solo solo(game::MonsterPrefab(1), {1.5f, 0.0f, 0.0f},
              [](Monster& m) { m.idleWaitMin = m.idleWaitMax = 100; });
    Monster& m = *solo.m;
    game::PlayerController& p = *solo.s.player;
    solo.s.Run(1.0f);
    EXPECT_FALSE(m.isChasing);
    EXPECT_EQ(p.currentHP, 100 - m.contactDamage);  // one landed blow per attack clip
    solo.s.Run(1.0f);
    EXPECT_EQ(p.currentHP, 100 - 2 * m.contactDamage);  // a second one after the cooldown

    // The player steps away: the monster stays home.
    p.transform().SetPosition({6.0f, 0.0f, 0.0f});
    const eng::Vector3 before = m.transform().position();
    solo.s.Run(3.0f);
    EXPECT_LT(GroundDistance(m.transform().position(), before), 0.01f);
    EXPECT_EQ(p.currentHP, 100 - 2 * m.contactDamage);
    EXPECT_FALSE(m.isAttacking);
}

TEST(Monster, ChasesForFiveSecondsAfterAHitThenGivesUp) {
    Solo solo(game::MonsterPrefab(1), {12.0f, 0.0f, 0.0f});
    Monster& m = *solo.m;
    m.TakeDamage(1, eng::Vector3::zero(), 0.0f);
    solo.s.Run(2.0f);
    EXPECT_TRUE(m.isChasing);
    const float after2 = m.transform().position().x;
    EXPECT_GT(after2, 2.0f);  // chase speed 2, less the 0.3 s hop in place
    solo.s.Run(2.9f);
    EXPECT_TRUE(m.isChasing);
    EXPECT_GT(m.transform().position().x, after2 + 4.0f);
    solo.s.Run(0.3f);
    EXPECT_FALSE(m.isChasing);
    // Past the disc: it no longer follows (wandering takes it back toward home, never on).
    const float stopped = m.transform().position().x;
    solo.s.Run(2.0f);
    EXPECT_LE(m.transform().position().x, stopped + 1e-3f);
}

TEST(Monster, HitHopsBackFlashesWhiteOnceAndStopsAHopInFlight) {
    Solo solo(game::MonsterPrefab(3), {40.0f, 0.0f, 0.0f});
    Monster& m = *solo.m;
    auto* renderer = m.gameObject().GetComponentInChildren<eng::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto own = renderer->sharedMaterials();
    ASSERT_EQ(own.size(), 1u);
    ASSERT_NE(own[0], nullptr);

    m.isHopping = true;  // as if in the middle of a hop
    m.TakeDamage(1, {3.0f, 5.0f, 0.0f}, 2.0f);
    EXPECT_FALSE(m.isHopping);
    EXPECT_TRUE(m.isKnockback);
    EXPECT_TRUE(m.isChasing);
    EXPECT_EQ(renderer->sharedMaterials()[0], m.hitOverlayMaterial);
    float peak = 0.0f;
    for (int i = 0; i < 4; ++i) {
        solo.s.Run(1.0f / 30.0f);
        peak = std::max(peak, m.transform().position().y);
    }
    // A second hit inside the flash does not lengthen it.
    m.TakeDamage(1, {1.0f, 0.0f, 0.0f}, 0.0f);
    solo.s.Run(0.06f);
    EXPECT_EQ(renderer->sharedMaterials()[0], own[0]);
    EXPECT_FALSE(m.isFlashing);
    solo.s.Run(0.4f);
    EXPECT_FALSE(m.isKnockback);
    EXPECT_GT(peak, m.fixedY + 0.5f);
}

TEST(Monster, KnockbackCarriesItAlongTheGroundDirection) {
    Solo solo(game::MonsterPrefab(1), {40.0f, 0.0f, 0.0f}, [](Monster& m) { m.maxHp = 50; });
    Monster& m = *solo.m;
    m.TakeDamage(1, {0.0f, 7.0f, -2.0f}, 1.5f);
    solo.s.Run(0.35f);
    EXPECT_NEAR(m.transform().position().z, -1.5f, 0.2f);  // the chase toward the player starts after
    EXPECT_NEAR(m.transform().position().x, 0.0f, 0.4f);
}

TEST(Monster, HealsFullyOutOfCombatAndHidesItsBar) {
    Solo solo(game::MonsterPrefab(2), {40.0f, 0.0f, 0.0f});
    Monster& m = *solo.m;
    ASSERT_TRUE(m.hpSlider);
    EXPECT_FALSE(m.hpBarRoot->activeSelf());
    const int full = m.maxHp;  // the zone's own figure
    m.TakeDamage(70, eng::Vector3::zero(), 0.0f);
    EXPECT_TRUE(m.hpBarRoot->activeSelf());
    EXPECT_FLOAT_EQ(m.hpSlider->value(), full - 70.0f);
    EXPECT_FLOAT_EQ(m.hpSlider->maxValue(), static_cast<float>(full));
    solo.s.Run(4.9f);
    EXPECT_EQ(m.currentHp, full - 70);  // still chasing
    solo.s.Run(0.3f);
    EXPECT_EQ(m.currentHp, full);
    EXPECT_FLOAT_EQ(m.hpSlider->value(), static_cast<float>(full));
    EXPECT_FALSE(m.hpBarRoot->activeSelf());
}

TEST(Monster, StandsStillAtFullHealthWhileThePlayerIsDead) {
    Solo solo(game::MonsterPrefab(1), {1.0f, 0.0f, 0.0f}, [](Monster& m) { m.maxHp = 50; });
    Monster& m = *solo.m;
    m.TakeDamage(20, eng::Vector3::zero(), 0.0f);
    solo.s.Run(0.5f);
    solo.s.player->isDead = true;
    solo.s.Run(1.0f / 30.0f);
    EXPECT_EQ(m.currentHp, 50);
    EXPECT_FALSE(m.isChasing);
    EXPECT_FALSE(m.isAttacking);
    const eng::Vector3 at = m.transform().position();
    const int hp = solo.s.player->currentHP;
    solo.s.Run(6.0f);
    EXPECT_LT(GroundDistance(m.transform().position(), at), 1e-3f);
    EXPECT_EQ(solo.s.player->currentHP, hp);
    ASSERT_TRUE(m.animator);
    EXPECT_FALSE(m.animator->GetBool("isMoving"));
}

TEST(Monster, NoPlayerInTheSceneMeansStandingStill) {
    test::TestWorld world;
    MonsterScene s(world);
    eng::Prefab prefab = game::MonsterPrefab(1);
    Monster* m = nullptr;
    SceneParts parts;
    parts.player = false;
    s.Build(parts, [&](eng::Scene& scene) {
        m = scene.Instantiate(&prefab, {0.0f, 0.1f, 0.0f}, eng::Quaternion::identity())
                ->GetComponent<Monster>();
    });
    s.Run(10.0f);
    EXPECT_LT(GroundDistance(m->transform().position(), {}), 1e-3f);
    m->TakeDamage(2, eng::Vector3::zero(), 0.0f);
    s.Run(0.1f);
    EXPECT_EQ(m->currentHp, m->maxHp);
}

TEST(Monster, EventStyleWithoutEventsCreepsOneFrameEveryWatchdogPeriod) {
    // A duck without an animator never steps: only the fallback nudge moves it.
    Solo solo(game::MonsterPrefab(2), {20.0f, 0.0f, 0.0f});
    Monster& m = *solo.m;
    m.animator->SetEnabled(false);
    m.animator.Reset();
    m.TakeDamage(1, eng::Vector3::zero(), 0.0f);
    solo.s.Run(0.35f);  // the hop in place is over
    const float x0 = m.transform().position().x;
    solo.s.Run(2.0f);
    const float frame = m.moveSpeed / 30.0f;
    EXPECT_NEAR(m.transform().position().x - x0, 4.0f * frame, 1.5f * frame);
}

TEST(Monster, RabbitHitMidHopHopsAgainAfterItsKnockback) {
    Solo solo(game::MonsterPrefab(3), {8.0f, 0.0f, 0.0f});
    Monster& m = *solo.m;
    m.TakeDamage(1, eng::Vector3::zero(), 0.0f);
    solo.s.Run(0.5f);
    int hops = 0;
    bool wasHopping = false;
    for (int i = 0; i < 20 && hops < 1; ++i) {
        solo.s.Run(1.0f / 30.0f);
        if (m.isHopping && !wasHopping) ++hops;
        wasHopping = m.isHopping;
    }
    ASSERT_EQ(hops, 1);
    m.TakeDamage(1, eng::Vector3::zero(), 0.0f);  // cut short in the air
    EXPECT_FALSE(m.isHopping);
    solo.s.Run(0.35f);
    EXPECT_FALSE(m.isKnockback);
    const float x0 = m.transform().position().x;
    solo.s.Run(1.0f);
    EXPECT_GT(m.transform().position().x, x0 + 0.8f);  // at least one more hop toward the player
}

}  // namespace

// Monsters standing too close push each other apart, each by its own share; one on a layer the
// others do not push against (and that pushes nobody) is left where it is and moves nobody.
TEST(MonsterCrowdPush, NeighboursPushEachOtherApartAndOtherLayersAreLeftAlone) {
    test::TestWorld world;
    MonsterScene s{world};
    const eng::Prefab& prefab = game::MonsterPrefab(1);
    Monster* a = nullptr;
    Monster* b = nullptr;
    Monster* loner = nullptr;
    s.Build(SceneParts{}, [&](eng::Scene& scene) {
        auto spawn = [&](float x, float z) {
            return scene.Instantiate(&prefab, {x, 0.1f, z}, eng::Quaternion::identity())
                ->GetComponent<Monster>();
        };
        a = spawn(0.0f, 0.0f);
        b = spawn(0.5f, 0.0f);
        loner = spawn(0.0f, 0.5f);
        loner->gameObject().layer = 0;
        loner->monsterLayer = 0;
    });
    ASSERT_NE(a->monsterLayer, 0);
    for (int i = 0; i < 15; ++i)
        s.Run(1.0f / 30.0f);
    const eng::Vector3 pa = a->transform().position(), pb = b->transform().position();
    EXPECT_GT(GroundDistance(pa, pb), 1.2f);          // 0.5 apart at first, pushed at about 1.2 m/s each
    EXPECT_NEAR((pa.x + pb.x) * 0.5f, 0.25f, 0.02f);  // equal shares: the middle stays
    EXPECT_NEAR(pa.z, 0.0f, 1e-4f);                   // the loner pushes nobody
    EXPECT_NEAR(pb.z, 0.0f, 1e-4f);
    EXPECT_EQ(loner->transform().position(), eng::Vector3(0.0f, 0.1f, 0.5f));
}
