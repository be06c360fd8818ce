// The campfire burns banked wood once a minute, goes out when it runs dry, relights by itself, and comes
// back after a restart as it was saved.
#include <gtest/gtest.h>

#include "Engine/Core/GameTime.h"
#include "Scripts/camera/CameraFollow.h"
#include "Tests/Scripts/Campfire/CampFixture.h"
#include "Tests/Support/LogCapture.h"

using campfire_test::Camp;
using campfire_test::CampOptions;
using campfire_test::kStateKey;

namespace {

// Plays a camp through frames and minutes and checks that the fire's wood, flames, notifications
// and saved record agree. A test first banks wood or writes a record under kStateKey, then calls
// Start, which restores that state, and then Step or RunFor to let time pass. The campfire's
// fields show the live state, the ignition and extinction counts show what was announced, and
// Record shows what a restart would read. Calling Start again on the same Camp plays a relaunch,
// since the store keeps its records between the two runs.
TEST(CampfireBurning, TakesOneMinutesCountEveryMinuteAndGoesOutInTheMinuteTheStockEnds) {
    // At 3 per minute, 7 wood goes 7, 4, 1, 0, so the fire is out after three minutes. A remainder
    // smaller than the count still buys a full minute: 4 leaves 1, which is taken at the second
    // mark as the fire dies.
    struct Case {
        int banked;
        int outAfterMinutes;
        int leftAfterFirstMinute;
    };
    // 3 per minute at level 1 (the recipe's settings).
    for (const Case c : {Case{4, 2, 1}, Case{3, 1, 0}, Case{7, 3, 4}}) {
        SCOPED_TRACE(c.banked);
        Camp camp;
        camp.Bank(c.banked);
        camp.Start();
        EXPECT_EQ(camp.extinctions, 1);  // a fire that is out at start says so: the world starts frozen
        camp.Step();
        ASSERT_TRUE(camp.fire().IsBurning());  // lit at once, nothing taken yet
        EXPECT_EQ(camp.ignitions, 1);
        EXPECT_TRUE(camp.Flames());
        EXPECT_EQ(camp.Wood(), c.banked);
        camp.RunFor(59.5f);
        EXPECT_EQ(camp.Wood(), c.banked);
        camp.RunFor(1.0f);
        EXPECT_EQ(camp.Wood(), c.leftAfterFirstMinute);
        // The clock is already about half a second past the first mark, so each further 60 s
        // crosses one more. With 3 banked the body does not run, because the fire died at the
        // first mark.
        for (int minute = 1; minute < c.outAfterMinutes; ++minute) {
            EXPECT_TRUE(camp.fire().IsBurning()) << "minute " << minute;
            camp.RunFor(60.0f);
        }
        EXPECT_EQ(camp.Wood(), 0);
        EXPECT_FALSE(camp.fire().IsBurning());
        EXPECT_EQ(camp.extinctions, 2);
        EXPECT_NE(camp.Record().find("\"isBurning\":false"), std::string::npos);
        camp.RunFor(120.0f);  // stays out with nothing banked
        EXPECT_FALSE(camp.fire().IsBurning());
        EXPECT_EQ(camp.ignitions, 1);
    }
}

TEST(CampfireBurning, RelightsInTheFirstFrameTheBankReachesOneMinutesCount) {
    Camp camp;
    camp.Start();
    camp.Step(3);
    EXPECT_FALSE(camp.fire().IsBurning());
    // Two wood is one short of level 1's count of 3, so the fire must stay out until the third
    // arrives.
    camp.inventory->TryAdd(game::ResourceType::Wood, 2);
    camp.Step();
    EXPECT_FALSE(camp.fire().IsBurning());
    camp.inventory->TryAdd(game::ResourceType::Wood, 1);
    camp.Step();
    EXPECT_TRUE(camp.fire().IsBurning());
    EXPECT_EQ(camp.ignitions, 1);
    EXPECT_EQ(camp.Wood(), 3);  // lighting takes nothing
    EXPECT_TRUE(camp.fire().firstIgniteDone);
    EXPECT_NE(camp.Record().find("\"isBurning\":true"), std::string::npos);
    // The first minute's wood goes 60 s after lighting; then the fire dies and relights when fed.
    camp.RunFor(60.2f);
    EXPECT_FALSE(camp.fire().IsBurning());
    EXPECT_EQ(camp.extinctions, 2);
    // Relit while the dying flames still show: the world hears that it thawed.
    ASSERT_TRUE(camp.fire().fireEffect->isPlaying());
    camp.inventory->TryAdd(game::ResourceType::Wood, 3);
    camp.Step();
    EXPECT_TRUE(camp.fire().IsBurning());
    // isPlaying was already true from the dying flames, so it takes isEmitting to show that new
    // flames were started.
    EXPECT_TRUE(camp.fire().fireEffect->isEmitting());
    EXPECT_EQ(camp.ignitions, 2);
}

TEST(CampfireBurning, ALevelChangeAppliesFromTheNextMinute) {
    Camp camp;
    camp.Bank(30);
    camp.Start();
    camp.Step();
    camp.RunFor(30.0f);
    camp.fire().currentLevel = 3;  // 8 per minute from now on
    // The 60 s mark falls in this run, and the whole minute is charged at the level in force then,
    // although half of it burned at level 1: 30 - 8 leaves 22, where a count of 3 would have left
    // 27.
    camp.RunFor(31.0f);
    EXPECT_EQ(camp.Wood(), 22);
}

TEST(CampfireBurning, ALockedCampfireNeverBurnsAndClearsItsFlames) {
    Camp camp;
    camp.Bank(50);
    // The tune hook runs inside Start, before the campfire's own start, so the lock is set and the
    // flames are already playing when the campfire comes up.
    camp.Start({.tune = [](eng::Scene&, game::CampfireSite& site) {
        site.campfire->startUnlockedNoGem = false;
        site.campfire->fireEffect->Play();
    }});
    EXPECT_TRUE(camp.fire().IsLockedBeforeActivation());
    EXPECT_FALSE(camp.Flames());
    EXPECT_EQ(camp.fire().fireEffect->particleCount(), 0);
    EXPECT_EQ(camp.extinctions, 3);  // the start's stop, then the forced clear's stop and clear
    // Asks for ignition directly with 50 wood banked, so it is the lock that refuses. The 90 s
    // that follow pass a minute mark, where a burning fire would have taken 3.
    camp.fire().TryStartBurning();
    camp.RunFor(90.0f);
    EXPECT_FALSE(camp.fire().IsBurning());
    EXPECT_EQ(camp.ignitions, 0);
    EXPECT_EQ(camp.Wood(), 50);
    EXPECT_NE(camp.Record().find("\"level1ActivatedOnce\":false"), std::string::npos);
}

TEST(CampfireBurning, ConsumeCountFallsBackToOnePerMinute) {
    Camp camp;
    camp.Start();
    game::CampfireManager& fire = camp.fire();
    // Each pair is a level and its wood count. A count of zero or below is replaced by 1, and so
    // is a level with no entry, such as 4.
    fire.levelSettings = {{1, 0}, {2, 6}, {2, 9}, {3, -4}};
    EXPECT_EQ(fire.GetConsumeCountForLevel(1), 1);
    EXPECT_EQ(fire.GetConsumeCountForLevel(2), 6);  // the first entry of a level counts
    EXPECT_EQ(fire.GetConsumeCountForLevel(3), 1);
    EXPECT_EQ(fire.GetConsumeCountForLevel(4), 1);
    fire.levelSettings.clear();
    EXPECT_EQ(fire.GetConsumeCountForLevel(2), 1);
    fire.currentLevel = 2;
    EXPECT_EQ(fire.woodConsumePerMinute(), 1);
    EXPECT_EQ(fire.GetRequiredWoodToRelight(), 1);
}

TEST(CampfireBurning, WithoutFlamesItBurnsButTellsNobody) {
    Camp camp;
    camp.Bank(3);
    camp.Start({.tune = [](eng::Scene&, game::CampfireSite& site) {
        // Switched off so that the campfire does not look for a replacement for the effect set to
        // null on the next line.
        site.campfire->autoFindFireEffectOnSwitch = false;
        site.campfire->fireEffect = nullptr;
    }});
    camp.Step();
    EXPECT_TRUE(camp.fire().IsBurning());
    camp.RunFor(61.0f);
    EXPECT_FALSE(camp.fire().IsBurning());
    // Notifications depend on the flames: even the extinction at start, which the other tests
    // count, is absent here, though lighting and burning out work as usual.
    EXPECT_EQ(camp.ignitions, 0);
    EXPECT_EQ(camp.extinctions, 0);
}

TEST(CampfireRestart, RestoresLevelActivationZonesAndBurningFromTheRecord) {
    Camp camp;
    camp.Bank(20);
    camp.world.store->SetString(kStateKey,
                                "{\"version\":1,\"currentLevel\":2,\"level1ActivatedOnce\":true,"
                                "\"firstIgniteDone\":true,\"isBurning\":true,\"zone1Opened\":true,"
                                "\"zone2Opened\":true,\"zone3Opened\":false}");
    CampOptions options;
    options.withPlayer = true;
    camp.Start(options);
    // Before the first frame: flames, the ignition notification, the level-2 look, the barriers.
    EXPECT_EQ(camp.fire().currentLevel, 2);
    EXPECT_TRUE(camp.fire().IsBurning());
    EXPECT_TRUE(camp.Flames());
    EXPECT_EQ(camp.ignitions, 1);
    EXPECT_EQ(camp.ShownLook(), 1);
    EXPECT_FALSE(camp.blockers[0]->activeSelf());
    EXPECT_FALSE(camp.blockers[1]->activeSelf());
    EXPECT_TRUE(camp.blockers[2]->activeSelf());
    EXPECT_TRUE(camp.fire().zone1Opened && camp.fire().zone2Opened && !camp.fire().zone3Opened);
    camp.Step();
    EXPECT_EQ(camp.Sounding(16), 0);  // barriers restored silently
    // The restored fire begins a full minute of its own, so no wood is due until 60 s after this
    // start.
    camp.RunFor(59.5f);
    EXPECT_EQ(camp.Wood(), 20);
    camp.RunFor(1.0f);
    EXPECT_EQ(camp.Wood(), 15);  // 5 per minute at level 2
    EXPECT_EQ(camp.ignitions, 1);
}

TEST(CampfireRestart, ABurningRecordWithoutInventoryIsSavedAsOut) {
    Camp camp;
    camp.world.store->SetString(kStateKey,
                                "{\"version\":1,\"currentLevel\":1,\"level1ActivatedOnce\":true,"
                                "\"firstIgniteDone\":true,\"isBurning\":true}");
    CampOptions options;
    options.withInventory = false;
    camp.Start(options);
    EXPECT_FALSE(camp.fire().IsBurning());
    EXPECT_EQ(camp.ignitions, 0);
    // The correction is written during Start itself, before any frame runs, so a quit right away
    // cannot bring the burning flag back.
    EXPECT_NE(camp.Record().find("\"isBurning\":false"), std::string::npos);
    camp.RunFor(2.0f);
    EXPECT_FALSE(camp.fire().IsBurning());
}

TEST(CampfireRestart, ALitFireSurvivesARelaunchAndAFreshGameStartsUnlocked) {
    Camp camp;
    camp.Start();
    EXPECT_FALSE(camp.fire().IsLockedBeforeActivation());
    // Compares the whole text, so a member added, renamed or moved in the saved record makes this
    // fail. It also shows that a fresh game is saved during Start.
    EXPECT_EQ(camp.Record(),
              "{\"version\":1,\"currentLevel\":1,\"level1ActivatedOnce\":true,\"firstIgniteDone\":false,"
              "\"isBurning\":false,\"zone1Opened\":false,\"zone2Opened\":false,\"zone3Opened\":false,"
              "\"pendingTargetLevel\":0,\"pendingDeposited\":0}");
    camp.inventory->TryAdd(game::ResourceType::Wood, 9);
    camp.RunFor(30.0f);
    camp.Start();
    // Read before any frame of the second run, so the fire is lit from the record and not by the
    // check that relights it.
    EXPECT_TRUE(camp.fire().IsBurning());
    EXPECT_EQ(camp.ignitions, 1);
    EXPECT_TRUE(camp.fire().firstIgniteDone);
    EXPECT_TRUE(camp.fire().zone1Opened);  // the first ignition opened zone 1, and that was saved
    EXPECT_FALSE(camp.blockers[0]->activeSelf());
}

TEST(CampfireRestart, LevelValuesAreKeptWithinRange) {
    struct Case {
        const char* level;
        int expected;
    };
    // Levels below 1 become 1 and levels above 3 become 3. A whole number written as 2.0 still
    // counts as 2. Looks are counted from 0, so each is the level minus one.
    for (const Case c :
         {Case{"0", 1}, Case{"-5", 1}, Case{"2", 2}, Case{"3", 3}, Case{"9", 3}, Case{"2.0", 2}}) {
        SCOPED_TRACE(c.level);
        Camp camp;
        camp.world.store->SetString(kStateKey, std::string("{\"version\":1,\"currentLevel\":") + c.level +
                                                   ",\"level1ActivatedOnce\":true}");
        camp.Start();
        EXPECT_EQ(camp.fire().currentLevel, c.expected);
        EXPECT_EQ(camp.ShownLook(), c.expected - 1);
    }
}

TEST(CampfireRestart, ARecordThatCannotBeReadStartsAsAFreshGameAndLeavesOtherRecordsAlone) {
    for (const char* text : {"{not json", "", "[1,2]", "\"text\""}) {
        SCOPED_TRACE(text);
        Camp camp;
        camp.Bank(12, 4, 7);
        camp.world.store->SetString(kStateKey, text);
        camp.world.store->SetString("HWL_CampfireState_campfire_2", "{\"version\":1,\"currentLevel\":3}");
        camp.Start();
        // What a fresh game starts with: level 1, activated, nothing opened; the banked wood lights it.
        EXPECT_EQ(camp.fire().currentLevel, 1);
        EXPECT_FALSE(camp.fire().IsLockedBeforeActivation());
        EXPECT_TRUE(camp.blockers[0]->activeSelf());
        camp.Step();
        EXPECT_TRUE(camp.fire().IsBurning());
        // A broken campfire record costs nothing from the bank: the 12 wood and 7 gems are still
        // there after the fire lights.
        EXPECT_EQ(camp.Wood(), 12);
        EXPECT_EQ(camp.Gems(), 7);
        EXPECT_EQ(camp.world.store->GetString("HWL_CampfireState_campfire_2", ""),
                  "{\"version\":1,\"currentLevel\":3}");
        EXPECT_NE(camp.Record().find("\"currentLevel\":1,\"level1ActivatedOnce\":true"), std::string::npos);
    }
}

TEST(CampfireRestart, EveryNumberOfTheRecordIsKeptToWhatTheCampfireCanUse) {
    // A deposit above the price is cut down to it, so 2000000000 becomes 30. A negative amount, or
    // one too large for an int such as 1e300, drops the whole purchase, target included. So does a
    // target outside the levels, such as -7 or 4. The level itself is clamped when it is a whole
    // number, but 2.5 falls back to 1 and is not rounded.
    struct Case {
        const char* members;
        int level;
        int pendingTarget;
        int pendingDeposited;
    };
    // Level 2 of 3 with the upgrade to 3 (30 gems) under way.
    const Case cases[] = {
        {"\"currentLevel\":2,\"pendingTargetLevel\":3,\"pendingDeposited\":12", 2, 3, 12},
        {"\"currentLevel\":2,\"pendingTargetLevel\":3,\"pendingDeposited\":2000000000", 2, 3, 30},
        {"\"currentLevel\":2,\"pendingTargetLevel\":3,\"pendingDeposited\":-4", 2, 0, 0},
        {"\"currentLevel\":2,\"pendingTargetLevel\":3,\"pendingDeposited\":1e300", 2, 0, 0},
        {"\"currentLevel\":2,\"pendingTargetLevel\":-7,\"pendingDeposited\":5", 2, 0, 0},
        {"\"currentLevel\":2147483647,\"pendingTargetLevel\":4,\"pendingDeposited\":5", 3, 0, 0},
        {"\"currentLevel\":-2147483648", 1, 0, 0},
        {"\"currentLevel\":2.5", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        Camp camp;
        camp.world.store->SetString(
            kStateKey, std::string("{\"version\":1,\"level1ActivatedOnce\":true,") + c.members + "}");
        camp.Start();
        EXPECT_EQ(camp.fire().currentLevel, c.level);
        EXPECT_EQ(camp.fire().pendingTargetLevel, c.pendingTarget);
        EXPECT_EQ(camp.fire().pendingDeposited, c.pendingDeposited);
        EXPECT_GE(camp.fire().GetRemainingGemsToPay(), 0);
    }
}

TEST(CampfireRestart, AZoneIsSavedOpenWhenItIsEarnedNotWhenTheCameraArrives) {
    // The first ignition earns zone 1; quitting during the camera's flight to it must not lose it.
    Camp camp;
    camp.Bank(9);
    // The CameraFollow is what makes the barrier wait: with one in the scene, the opening is held
    // back for the flight.
    camp.Start(CampOptions{.withPlayer = true, .tune = [](eng::Scene& s, game::CampfireSite&) {
                               s.CreateGameObject("CameraRig").AddComponent<game::CameraFollow>();
                           }});
    camp.Step();
    ASSERT_TRUE(camp.fire().IsBurning());
    EXPECT_FALSE(camp.fire().zone1Opened);  // the barrier still stands while the camera flies there
    EXPECT_TRUE(camp.blockers[0]->activeSelf());
    // The record runs ahead of the live flag: it already holds the zone as earned while
    // zone1Opened is false. Saving the live flag as it stands would lose the zone on a quit here.
    EXPECT_NE(camp.Record().find("\"zone1Opened\":true"), std::string::npos);
    camp.RunFor(0.5f);
    camp.Start();  // quit mid-flight, and play again
    EXPECT_TRUE(camp.fire().zone1Opened);
    EXPECT_FALSE(camp.blockers[0]->activeSelf());
    camp.Step();
    EXPECT_EQ(camp.Sounding(16), 0);  // opened silently
}

TEST(CampfireRestart, ALevelOrFirstIgnitionThatImpliesAZoneOpensItSilentlyAtLoad) {
    struct Case {
        const char* record;
        bool open[3];
    };
    // The first four records carry no zone flags, so the open zones follow from progress: a first
    // ignition gives zone 1, level 2 gives zone 2 and level 3 gives zone 3. The last record spells
    // the flags out and must end like the one before it.
    const Case cases[] = {
        {"\"currentLevel\":1,\"firstIgniteDone\":false", {false, false, false}},
        {"\"currentLevel\":1,\"firstIgniteDone\":true", {true, false, false}},
        {"\"currentLevel\":2,\"firstIgniteDone\":true", {true, true, false}},
        {"\"currentLevel\":3,\"firstIgniteDone\":true", {true, true, true}},
        {"\"currentLevel\":3,\"firstIgniteDone\":true,\"zone1Opened\":true,\"zone2Opened\":true,"
         "\"zone3Opened\":true",
         {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Camp camp;
        camp.world.store->SetString(
            kStateKey, std::string("{\"version\":1,\"level1ActivatedOnce\":true,") + c.record + "}");
        camp.Start();
        // Runs a frame before looking, so that a barrier sound played just after loading would be
        // caught too.
        camp.Step();
        const bool opened[3] = {camp.fire().zone1Opened, camp.fire().zone2Opened, camp.fire().zone3Opened};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(opened[i], c.open[i]) << "zone " << i + 1;
            EXPECT_EQ(camp.blockers[i]->activeSelf(), !c.open[i]) << "zone " << i + 1;
        }
        EXPECT_EQ(camp.Sounding(16), 0);
    }
}

}  // namespace
