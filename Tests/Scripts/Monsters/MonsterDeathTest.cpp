// Monster death: loot, experience, the zone's report, the two notifications and the way back to
// the pool, with and without a delay, and with missing partners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider.h"
#include "Scripts/audio/AudioManager.h"
#include "Tests/Scripts/Monsters/MonsterFixture.h"

using game::Monster;
using game::ResourceType;
using monsters_test::GroundDistance;
using monsters_test::MonsterScene;
using monsters_test::SceneParts;

namespace {

// Kills monsters and checks what a death leaves behind: loot pieces, experience, the zone's count,
// notifications, sound and the state of the body. OneSlotZone builds a scene whose zone has one
// normal slot and no boss, so a test can take the single live monster, damage it and follow the
// slot through its refill. The later tests do without the zone: one instantiates a monster
// directly in a scene lacking pools and progression, the other only compares the stat tables.
// Damage takes effect inside the TakeDamage call, so most results are read without running a
// frame; only landing, refill and delayed despawn need time.
struct OneSlotZone {
    test::TestWorld world;
    MonsterScene s{world};
    // Held as a member because the zone and the pool are given its address; a local in the
    // constructor would leave them with a dangling pointer.
    eng::Prefab tweaked;
    game::ZoneManager* zone = nullptr;

    explicit OneSlotZone(std::function<void(Monster&)> tweak = {}) {
        // The callback is captured by copy, so it does not depend on the constructor's parameter
        // still existing. It is tested before use because calling an empty std::function throws.
        tweaked = monsters_test::Tweaked(game::MonsterPrefab(1), [tweak](Monster& m) {
            if (tweak) tweak(m);
        });
        s.Build(SceneParts{}, [&](eng::Scene& scene) {
            game::MonsterZoneSetup setup;
            setup.normalSlots = {{4.0f, 0.0f, 0.0f}};
            setup.hasBoss = false;
            zone = &s.AddZone(scene, setup, &tweaked);
            s.pools->pools[0].prefab = &tweaked;  // the zone's ring holds the tweaked monster
        });
        s.Run(1.0f / 30.0f);
    }
    Monster* Only() {
        // Returns null for no monster and also for several, so the tests' null check catches an
        // unexpected extra spawn too.
        auto live = s.LiveMonsters();
        return live.size() == 1 ? live[0] : nullptr;
    }
    int ActiveColliders(Monster& m) {
        int n = 0;
        // Passing true includes inactive children, and the count goes by each collider's own
        // enabled flag, so a hidden body with enabled colliders would still be counted.
        for (auto* c : m.gameObject().GetComponentsInChildren<eng::Collider>(true))
            n += c->enabled() ? 1 : 0;
        return n;
    }
};

TEST(MonsterDeath, KillScattersTheLootGrantsExperienceNotifiesAndReturnsToThePool) {
    OneSlotZone z;
    Monster* m = z.Only();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->zone.get(), z.zone);
    EXPECT_EQ(z.zone->spawns[0].current, 1);
    ASSERT_EQ(z.s.progression->currentExp, 0);

    std::vector<std::string> heard;
    // The handlers record the monster's state at the moment they are called: already dead for the
    // first, still active for the second. A notification sent at the wrong point changes the
    // string and fails the comparison below.
    m->OnDied.Add([&](Monster& who) { heard.push_back(who.isDead ? "died" : "died-alive"); });
    m->OnBecameInactive.Add([&](Monster& who) {
        heard.push_back(who.gameObject().activeSelf() ? "inactive" : "inactive-late");
        EXPECT_EQ(&who, m);
    });
    m->TakeDamage(9, eng::Vector3::zero(), 2.0f);

    EXPECT_EQ(heard, (std::vector<std::string>{"died", "inactive"}));
    EXPECT_EQ(m->OnDied.handlerCount(), 0);  // each life is subscribed afresh
    EXPECT_EQ(m->OnBecameInactive.handlerCount(), 0);
    EXPECT_FALSE(m->gameObject().activeSelf());  // same frame, after loot, experience and notifications
    EXPECT_EQ(z.s.progression->currentExp, 10);
    EXPECT_EQ(z.zone->spawns[0].current, 0);
    int meat = 0, gems = 0;
    // Pieces and amount differ: two small at 1 and one medium at 3 give 3 pieces worth 5 meat.
    EXPECT_EQ(z.s.Pieces(ResourceType::Meat, &meat), 3);  // 2 small + 1 medium
    EXPECT_EQ(z.s.Pieces(ResourceType::Gem, &gems), 1);
    EXPECT_EQ(meat, 5);
    EXPECT_EQ(gems, 1);

    // The pieces jump out and land at the held height within the scatter radius.
    const eng::Vector3 diedAt = m->transform().position();
    z.s.Run(0.37f);
    for (auto* w : z.s.scene->FindObjectsOfType<game::Wood>()) {
        EXPECT_LE(GroundDistance(w->transform().position(), diedAt), m->dropScatterRadius + 1e-3f);
        EXPECT_NEAR(w->transform().position().y, m->fixedY, 0.05f);
    }

    // The slot refills after 3 s from the pool's ring (no new object), alive and whole.
    const size_t objects = z.s.scene->FindObjectsOfType<Monster>(true).size();
    // With the 0.37 s already run this makes 2.87 s, just short of the 3 s refill; the next 0.2 s
    // brings it to 3.07 s.
    z.s.Run(2.5f);
    EXPECT_EQ(z.s.LiveMonsters().size(), 0u);
    z.s.Run(0.2f);
    ASSERT_EQ(z.s.LiveMonsters().size(), 1u);
    EXPECT_EQ(z.s.scene->FindObjectsOfType<Monster>(true).size(), objects);
    // Fetched again because the pool may refill the slot with a different object from the one that
    // died.
    m = z.s.LiveMonsters()[0];
    EXPECT_TRUE(m->gameObject().activeInHierarchy());
    EXPECT_EQ(m->currentHp, m->maxHp);
    EXPECT_FALSE(m->isFlashing);
    EXPECT_GT(z.ActiveColliders(*m), 0);
    EXPECT_EQ(z.zone->spawns[0].current, 1);
    EXPECT_LE(GroundDistance(m->transform().position(), {4.0f, 0.0f, 0.0f}),
              z.zone->spawns[0].radius + 1e-3f);
}

TEST(MonsterDeath, PlaysTheMonsterDeathSoundOnce) {
    OneSlotZone z;
    // The manager joins after the zone is already running, so the death has to find it at the time
    // of the kill. Eight clips are needed for index 7, the one expected below, to exist.
    eng::GameObject& go = z.s.scene->CreateGameObject("Audio");
    auto& audio = go.AddComponent<game::AudioManager>();
    for (int i = 0; i < 8; ++i)
        audio.sfxClips.push_back(
            eng::AudioClip::Create("sfx" + std::to_string(i), std::vector<float>(2205, 0.1f), 22050));
    Monster* m = z.Only();
    ASSERT_NE(m, nullptr);
    m->TakeDamage(9, eng::Vector3::zero(), 0.0f);
    EXPECT_EQ(audio.sfxCountByClip[7], 1);
    // The total is checked as well, so that an additional sound from the same fatal blow would
    // fail the test.
    EXPECT_EQ(audio.totalSFXCount, 1);
}

TEST(MonsterDeath, DelayedDespawnKeepsTheBodyWithoutCollidersOrBar) {
    OneSlotZone z([](Monster& m) { m.deathDestroyDelay = 1.5f; });
    Monster* m = z.Only();
    ASSERT_NE(m, nullptr);
    // Takes 3 of 5 health, leaving 2, so the bar is showing before the kill and its hiding
    // afterwards proves something.
    m->TakeDamage(3, eng::Vector3::zero(), 0.0f);
    ASSERT_TRUE(m->hpBarRoot->activeSelf());
    m->TakeDamage(30, eng::Vector3::zero(), 0.0f);  // more than is left: the bar clamps, Die acts once
    EXPECT_TRUE(m->isDead);
    EXPECT_EQ(z.s.progression->currentExp, 10);
    EXPECT_TRUE(m->gameObject().activeSelf());
    EXPECT_FALSE(m->hpBarRoot->activeSelf());
    EXPECT_EQ(z.ActiveColliders(*m), 0);
    m->TakeDamage(5, eng::Vector3::zero(), 0.0f);  // a corpse takes no more hits
    // Experience and loot are unchanged from the first death; a second pass through the death
    // steps would raise both.
    EXPECT_EQ(z.s.progression->currentExp, 10);
    EXPECT_EQ(z.s.Pieces(ResourceType::Meat), 3);
    // 1.4 s is still inside the 1.5 s delay, and the further 0.2 s passes it.
    z.s.Run(1.4f);
    EXPECT_TRUE(m->gameObject().activeSelf());
    z.s.Run(0.2f);
    EXPECT_FALSE(m->gameObject().activeSelf());
}

TEST(MonsterDeath, WithoutPoolProgressionZoneOrTemplatesTheDeathStillCompletes) {
    test::TestWorld world;
    MonsterScene s(world);
    eng::Prefab prefab = monsters_test::Tweaked(game::MonsterPrefab(1), [](Monster& m) {
        m.meatSmallPrefab = nullptr;  // that kind is then not dropped, pool tag or not
        m.meatMediumPrefab = nullptr;
        m.deathEffectPrefab = nullptr;
    });
    Monster* m = nullptr;
    SceneParts parts;
    parts.pools = false;
    parts.progression = false;
    s.Build(parts, [&](eng::Scene& scene) {
        m = scene.Instantiate(&prefab, {}, eng::Quaternion::identity())->GetComponent<Monster>();
    });
    s.Run(1.0f / 30.0f);
    // A count of zero must drop nothing, even with an amount of 1 per piece.
    m->DropExtraDiamonds(0, 1);
    EXPECT_EQ(s.Pieces(ResourceType::Gem), 0);
    // Exactly the full 5 health, so reaching zero without going below it is enough to kill.
    m->TakeDamage(5, eng::Vector3::zero(), 0.0f);
    EXPECT_FALSE(m->gameObject().activeSelf());
    EXPECT_EQ(s.Pieces(ResourceType::Meat), 0);
    EXPECT_EQ(s.Pieces(ResourceType::Gem), 1);  // a fresh copy of the diamond template
    // Called on a monster that is already dead and inactive. Three pieces of 2 join the one
    // diamond from the death: 4 pieces, 1 + 3 * 2 = 7 gems.
    m->DropExtraDiamonds(3, 2);
    int gems = 0;
    EXPECT_EQ(s.Pieces(ResourceType::Gem, &gems), 4);
    EXPECT_EQ(gems, 1 + 3 * 2);
    s.Run(1.0f);
}

TEST(MonsterDeath, ZoneTemplatesRiseInStrengthAndLootAndZoneOneMatchesTheBalance) {
    // Starting from zero means zone one must have positive figures to pass the first comparison.
    int lastMeat = 0, lastGems = 0, lastHp = 0, lastExp = 0;
    for (int zone = 1; zone <= 3; ++zone) {
        for (bool boss : {false, true}) {
            const game::MonsterStats st =
                boss ? game::BossMonsterStats(zone) : game::NormalMonsterStats(zone);
            // Weights the pieces by their worth, 1, 3 and 5, so zones are compared by total meat
            // and not by number of pieces.
            const int meat = st.meatSmall + 3 * st.meatMedium + 5 * st.meatLarge;
            if (zone == 1 && !boss) {
                EXPECT_EQ(meat, 5);
                EXPECT_EQ(st.diamonds, 1);
                EXPECT_EQ(st.maxHp, 5);
            }
            if (!boss) {
                EXPECT_GT(meat, lastMeat);
                EXPECT_GT(st.diamonds, lastGems);
                EXPECT_GT(st.maxHp, lastHp);
                EXPECT_GT(st.expReward, lastExp);
                // Only normal monsters move these figures on; a boss is measured against the
                // normal monster of its own zone and does not raise the bar for the next.
                lastMeat = meat, lastGems = st.diamonds, lastHp = st.maxHp, lastExp = st.expReward;
            } else {
                const game::MonsterStats normal = game::NormalMonsterStats(zone);
                EXPECT_GT(st.maxHp, normal.maxHp);
                EXPECT_GT(st.scale, normal.scale);
                EXPECT_EQ(st.style, normal.style);
            }
        }
    }
    // All three movement styles are in use.
    EXPECT_EQ(game::NormalMonsterStats(1).style, Monster::MoveStyle::Continuous);
    EXPECT_EQ(game::NormalMonsterStats(2).style, Monster::MoveStyle::DuckStepEvents);
    EXPECT_EQ(game::NormalMonsterStats(3).style, Monster::MoveStyle::RabbitHopEvents);
}

}  // namespace
