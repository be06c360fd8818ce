// Zones: filling and refilling slots, boss timers that survive restarts, the one-time first-kill
// bonus, the countdown label, and stored records that are missing or broken.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Engine/Core/Scene.h"
#include "Engine/Storage/MemoryKeyValueStore.h"
#include "Engine/UI/Text.h"
#include "Tests/Scripts/Monsters/MonsterFixture.h"
#include "Tests/Support/LogCapture.h"

using game::Monster;
using game::ResourceType;
using game::ZoneManager;
using monsters_test::MonsterScene;
using monsters_test::SceneParts;

namespace {

// Drives monster zones through whole scenes built over a shared TestWorld. The world's store and
// clock outlive a scene, so ending one BossRun and constructing another acts as a restart. The
// tests kill monsters, then either step frames or advance the wall clock alone, and read back slot
// counts, the label and the stored strings. A stored record has to be in place before a BossRun is
// constructed, because the zone acts on it at start. Slots are numbered with the normal ones first
// and the boss last, so a zone without normal slots has its boss in slot 0.
game::MonsterZoneSetup BossZone(const std::string& id = "zone_1", int normals = 0) {
    game::MonsterZoneSetup setup;
    setup.saveId = id;
    for (int i = 0; i < normals; ++i)
        setup.normalSlots.push_back({static_cast<float>(4 * i), 0.0f, 6.0f});
    setup.bossSlot = {0.0f, 0.0f, -8.0f};
    return setup;
}

// One scene of a boss zone over the shared world; the boss's respawn delay is 60 s.
struct BossRun {
    MonsterScene s;
    ZoneManager* zone = nullptr;
    BossRun(test::TestWorld& world, const std::string& id = "zone_1", int normals = 0) : s(world) {
        s.Build(SceneParts{}, [&](eng::Scene& scene) {
            zone = &s.AddZone(scene, BossZone(id, normals));
            // Set during the scene build, before the first frame, so the zone's start-up already
            // works with 60 s.
            zone->bossRespawnDelay = 60.0f;
        });
        // A short run before the test body begins, so that start-up spawns and the label can be
        // checked straight away.
        s.Run(1.0f / 30.0f);
    }
    // Picks the boss by its slot rather than by its type. Dead monsters are left out by
    // LiveMonsters(), so null means the boss is dead or still away.
    Monster* Boss() const {
        for (Monster* m : s.LiveMonsters())
            if (m->assignedSlotIndex == BossSlot()) return m;
        return nullptr;
    }
    int BossSlot() const { return static_cast<int>(zone->spawns.size()) - 1; }
    // The damage equals the health left, so one hit kills whatever the boss's stats are. A failed
    // ASSERT leaves this helper but not the calling test.
    void KillBoss() {
        Monster* b = Boss();
        ASSERT_NE(b, nullptr);
        b->TakeDamage(b->currentHp, eng::Vector3::zero(), 0.0f);
    }
    // A zone without a label reads as empty text, and LabelShown() as false, so neither
    // dereferences a missing object.
    std::string Label() const { return zone->bossTimerTMP ? zone->bossTimerTMP->text : ""; }
    bool LabelShown() const { return zone->bossTimerUI && zone->bossTimerUI->activeSelf(); }
};

TEST(Zone, FillsEverySlotAtStartAndRefillsANormalSlotAfterThreeSeconds) {
    test::TestWorld world;
    BossRun run(world, "zone_1", 3);
    // Three normal monsters plus the boss.
    EXPECT_EQ(run.s.LiveMonsters().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(run.zone->spawns[static_cast<size_t>(i)].current, 1);
    Monster* m = nullptr;
    for (Monster* c : run.s.LiveMonsters())
        if (c->assignedSlotIndex == 1) m = c;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->spawnPosition, eng::Vector3(4.0f, 0.0f, 6.0f));  // the slot's point is home
    m->TakeDamage(100, eng::Vector3::zero(), 0.0f);
    // No frame has run since the hit, so the slot is freed within the damage call itself.
    EXPECT_EQ(run.zone->spawns[1].current, 0);
    // 2.9 s is just short of the three-second delay; the 0.2 s below brings the total to 3.1 s,
    // just past it.
    run.s.Run(2.9f);
    EXPECT_EQ(run.zone->spawns[1].current, 0);
    run.s.Run(0.2f);
    EXPECT_EQ(run.zone->spawns[1].current, 1);
    EXPECT_EQ(run.s.LiveMonsters().size(), 4u);
}

TEST(Zone, AFullSlotsRefillGoesToTheFirstOtherNormalSlotWithRoom) {
    test::TestWorld world;
    BossRun run(world, "zone_1", 2);
    Monster* first = nullptr;
    for (Monster* c : run.s.LiveMonsters())
        if (c->assignedSlotIndex == 0) first = c;
    ASSERT_NE(first, nullptr);
    // This death leaves a refill pending for slot 0, due in three seconds.
    first->TakeDamage(100, eng::Vector3::zero(), 0.0f);
    // Only the counter is changed; the monster of slot 1 stays alive.
    run.zone->spawns[1].current = 0;        // slot 1 has room,
    ASSERT_TRUE(run.zone->SpawnInSlot(0));  // slot 0 is refilled early
    // When the refill falls due, slot 0 is full again, so it has to look for another slot.
    run.s.Run(3.1f);
    EXPECT_EQ(run.zone->spawns[0].current, 1);
    EXPECT_EQ(run.zone->spawns[1].current, 1);  // the pending refill went there
}

TEST(Zone, BossAwayThirtySecondsAfterARestartThenBackAtStartAfterSeventy) {
    test::TestWorld world;
    {
        BossRun run(world);
        EXPECT_FALSE(run.LabelShown());
        ASSERT_NE(run.Boss(), nullptr);
        run.KillBoss();
        EXPECT_TRUE(run.LabelShown());
        EXPECT_EQ(run.Label(), "01:00");
        run.s.Run(2.1f);
        // 57.9 s are left, and the label rounds up to 58.
        EXPECT_EQ(run.Label(), "00:58");
        run.s.scene->Quit();
    }
    const std::string record = world.store->GetString("HWL_BossState_zone_1");
    EXPECT_NE(record.find("\"hasCooldown\":true"), std::string::npos) << record;
    // rfind with position 0 matches only at the start of the string, so this also fixes the order
    // of the record's fields.
    EXPECT_EQ(record.rfind("{\"version\":1,\"bosses\":[{\"slotIndex\":0,\"alive\":false,", 0), 0u) << record;

    world.clock->Advance(28.0);  // closed for 28 s: 30 s left of the 60
    {
        BossRun run(world);
        EXPECT_EQ(run.Boss(), nullptr);
        EXPECT_TRUE(run.LabelShown());
        EXPECT_EQ(run.Label(), "00:30");
        // About 2.1 s passed before the quit, 28 s while closed and one short run since, which
        // leaves roughly 29.9 s. The label rounds that up, and the tolerance covers the
        // difference.
        EXPECT_NEAR(run.zone->lastShownSeconds, 30.0f, 0.25f);
        // Stops about a second before the moment; the further 1.5 s passes it.
        run.s.Run(29.0f);
        EXPECT_EQ(run.Boss(), nullptr);
        run.s.Run(1.5f);
        EXPECT_NE(run.Boss(), nullptr);  // the countdown brought it back
        EXPECT_FALSE(run.LabelShown());
        EXPECT_NE(world.store->GetString("HWL_BossState_zone_1").find("\"hasCooldown\":false"),
                  std::string::npos);
        run.KillBoss();
        run.s.scene->Quit();
    }
    // The second kill started a new 60 s wait, so 70 s closed is enough for the boss to be due at
    // start.
    world.clock->Advance(70.0);
    {
        BossRun run(world);
        EXPECT_NE(run.Boss(), nullptr);  // back at start, at full health
        EXPECT_EQ(run.Boss()->currentHp, run.Boss()->maxHp);
        EXPECT_FALSE(run.LabelShown());
    }
}

TEST(Zone, FirstKillBonusOfTenGemsIsPaidOncePerZoneIdentityAndSlotEver) {
    test::TestWorld world;
    const int bossGems = game::BossMonsterStats(1).diamonds;
    {
        BossRun run(world);
        run.KillBoss();
        int gems = 0;
        // The piece count and the summed value are both checked, so each gem piece has to be worth
        // exactly one.
        EXPECT_EQ(run.s.Pieces(ResourceType::Gem, &gems), bossGems + 10);
        EXPECT_EQ(gems, bossGems + 10);
        EXPECT_EQ(world.store->GetInt("HWL_BossFirstKill_zone_1_0"), 1);
    }
    // Longer than the 60 s delay, so the next run has a boss to kill.
    world.clock->Advance(100.0);
    {
        BossRun run(world);
        run.KillBoss();
        EXPECT_EQ(run.s.Pieces(ResourceType::Gem), bossGems);  // not again after a restart
    }
    world.clock->Advance(100.0);
    {
        // Another identity has its own bonus and record; the same identity shares both.
        test::LogCapture quiet;
        MonsterScene s(world);
        ZoneManager* a = nullptr;
        ZoneManager* b = nullptr;
        s.Build(SceneParts{}, [&](eng::Scene& scene) {
            // Two zones with the same save id in one scene use the same keys, so their bosses
            // share a single bonus.
            a = &s.AddZone(scene, BossZone("zone_2"));
            b = &s.AddZone(scene, BossZone("zone_2"));
        });
        s.Run(1.0f / 30.0f);
        EXPECT_EQ(a->BossKey(), "HWL_BossState_zone_2");
        EXPECT_EQ(a->FirstKillKey(0), "HWL_BossFirstKill_zone_2_0");
        EXPECT_FALSE(a->WasFirstKillRewardGiven(0));
        auto bosses = s.LiveMonsters();
        ASSERT_EQ(bosses.size(), 2u);
        bosses[0]->TakeDamage(9999, eng::Vector3::zero(), 0.0f);
        bosses[1]->TakeDamage(9999, eng::Vector3::zero(), 0.0f);
        // Both bosses drop their own gems, but the second kill finds the flag the first one
        // stored, so the 10 extra gems are added once.
        EXPECT_EQ(s.Pieces(ResourceType::Gem), 2 * bossGems + 10);
        EXPECT_TRUE(b->WasFirstKillRewardGiven(0));
        EXPECT_EQ(world.store->GetInt("HWL_BossFirstKill_zone_1_0"), 1);
    }
}

TEST(Zone, UnreadableRecordsLeaveTheBossPresentAndOtherRecordsUntouched) {
    // In order: text that is not JSON, an empty string, an array at the top, no boss list, a list
    // of the wrong type, and a list holding a text moment and a bare number.
    const char* broken[] = {
        "not json",       "",
        "[1,2]",          "{\"version\":1}",
        "{\"bosses\":7}", "{\"bosses\":[{\"hasCooldown\":true,\"nextSpawnUtc\":\"soon\"},3]}"};
    for (const char* text : broken) {
        test::TestWorld world;
        world.store->SetString("HWL_BossState_zone_1", text);
        const std::string other =
            "{\"version\":1,\"bosses\":[{\"slotIndex\":0,\"alive\":false,\"hasCooldown\":true,"
            "\"nextSpawnUtc\":1767225700.0}]}";
        world.store->SetString("HWL_BossState_zone_9", other);
        // Set beforehand to show that an unreadable boss record does not reset the separate
        // first-kill flag.
        world.store->SetInt("HWL_BossFirstKill_zone_1_0", 1);
        BossRun run(world);
        EXPECT_NE(run.Boss(), nullptr) << text;
        EXPECT_FALSE(run.LabelShown()) << text;
        EXPECT_EQ(world.store->GetString("HWL_BossState_zone_9"), other);
        EXPECT_EQ(world.store->GetInt("HWL_BossFirstKill_zone_1_0"), 1);
    }
}

TEST(Zone, LaterEntryForTheSameSlotWinsAndPassedMomentsSpawnAtOnce) {
    test::TestWorld world;
    const double now = world.clock->NowSeconds();
    // The doubled braces are fmt's escape for literal ones. The first entry is 500 s ahead and the
    // second 10 s, so a label of 00:10 can come only from the later entry.
    world.store->SetString("HWL_BossState_zone_1",
                           fmt::format("{{\"version\":1,\"bosses\":[{{\"slotIndex\":0,\"hasCooldown\":true,"
                                       "\"nextSpawnUtc\":{}}},{{\"slotIndex\":0,\"hasCooldown\":true,"
                                       "\"nextSpawnUtc\":{}}}]}}",
                                       now + 500.0, now + 10.0));
    {
        BossRun run(world);
        EXPECT_EQ(run.Boss(), nullptr);
        EXPECT_EQ(run.Label(), "00:10");
    }
    // Only the clock moves here and no frame runs, so the next scene finds the moment already
    // passed.
    world.clock->Advance(11.0);
    BossRun run(world);
    EXPECT_NE(run.Boss(), nullptr);
}

// A stored moment far beyond the boss's delay (a damaged record, a clock set back) waits the delay at most.
TEST(Zone, AStoredMomentBeyondTheDelayWaitsTheDelayAtMost) {
    // Moments are kept as text so that they enter the JSON exactly as written. The huge positive
    // ones are cut to the 60 s delay, while the huge negative one lies in the past and leaves the
    // boss present.
    const struct {
        const char* moment;
        bool away;
        const char* label;
    } cases[] = {{"1e300", true, "01:00"}, {"-1e300", false, ""}, {"1.7e308", true, "01:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        test::TestWorld world;
        world.store->SetString(
            "HWL_BossState_zone_1",
            fmt::format(
                "{{\"version\":1,\"bosses\":[{{\"slotIndex\":0,\"hasCooldown\":true,\"nextSpawnUtc\":{}}}]}}",
                c.moment));
        BossRun run(world);
        EXPECT_EQ(run.Boss() == nullptr, c.away);
        if (c.away) {
            EXPECT_EQ(run.Label(), c.label);
        }
        // The clock jumps 61 s with no frames, then two seconds of frames follow. The boss is back
        // by then, so the countdown follows the wall clock and not the frames it has lived
        // through.
        world.clock->Advance(61.0);
        run.s.Run(2.0f);
        EXPECT_NE(run.Boss(), nullptr);
    }
}

TEST(Zone, MissingTemplatesLeaveSlotsEmptyAndAFailedCountdownClearsItsMoment) {
    test::TestWorld world;
    MonsterScene s(world);
    ZoneManager* zone = nullptr;
    s.Build(SceneParts{}, [&](eng::Scene& scene) {
        zone = &s.AddZone(scene, BossZone("zone_1", 1));
        // Cleared after AddZone, since a null template argument there means keeping the level's
        // own.
        zone->monsterPrefab = nullptr;
        zone->bossPrefab = nullptr;
        zone->bossTimerUI.Reset();  // no label: the countdown still runs
        zone->bossTimerTMP.Reset();
    });
    s.Run(1.0f / 30.0f);
    EXPECT_TRUE(s.LiveMonsters().empty());
    // Slot 0 exists but has no template. The zone has just slots 0 and 1, so 7 and -1 test the
    // range check.
    EXPECT_FALSE(zone->SpawnInSlot(0));
    EXPECT_FALSE(zone->SpawnInSlot(7));
    EXPECT_FALSE(zone->SpawnInSlot(-1));

    // No boss exists to be killed, so the countdown is started by hand for boss slot 1. Its moment
    // is registered at once, before a frame runs.
    zone->StartCoroutine(zone->CoRespawnBoss(1, 2.0f));
    EXPECT_TRUE(zone->bossNextSpawnUtc.contains(1));
    s.Run(2.5f);
    EXPECT_FALSE(zone->bossNextSpawnUtc.contains(1));
    // The failed spawn must not leave a cooldown in the store either, or the next start would read
    // it back.
    EXPECT_EQ(world.store->GetString("HWL_BossState_zone_1").find("\"hasCooldown\":true"), std::string::npos);
}

TEST(Zone, CountdownTextRoundsSecondsUp) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 59.3 becomes 60 and carries into the minutes, 6000 stays at 100 minutes with no hours field,
    // and a negative time is shown as zero.
    for (const Case& c : {Case{59.3f, "01:00"}, Case{61.0f, "01:01"}, Case{0.01f, "00:01"},
                          Case{0.0f, "00:00"}, Case{6000.0f, "100:00"}, Case{-5.0f, "00:00"}})
        EXPECT_EQ(ZoneManager::FormatMMSS(c.seconds), c.text) << c.seconds;
}

}  // namespace
