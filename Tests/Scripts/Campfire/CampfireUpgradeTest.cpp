// Purchases at the gem deposit zone: activation and upgrades, the level's look, the zone reveal, and gems
// already paid into an unfinished purchase staying paid across restarts.
#include <gtest/gtest.h>

#include "Engine/Core/GameTime.h"
#include "Scripts/camera/CameraFollow.h"
#include "Tests/Scripts/Campfire/CampFixture.h"

using campfire_test::Camp;
using campfire_test::CampOptions;
using campfire_test::kStateKey;

namespace {

// The hook is taken by value and moved into the options. The default empty function means that a
// test without scene changes of its own can call this with no arguments.
CampOptions WithPlayer(std::function<void(eng::Scene&, game::CampfireSite&)> tune = {}) {
    CampOptions options;
    options.withPlayer = true;
    options.tune = std::move(tune);
    return options;
}

// Steps until the zone has taken `gems` gems (or a few seconds passed).
void StepUntilDeposited(Camp& camp, int gems) {
    // The count is read before every step, so stepping ends with the frame that reaches the target
    // and no extra frame runs. Callers rely on this to look at the campfire between the last gem
    // and the completion. The cap of 300 steps turns a stalled deposit into failed expectations
    // instead of an endless loop.
    for (int i = 0; i < 300 && camp.site.deposit->depositedGems < gems; ++i)
        camp.Step();
}

TEST(CampfireUpgrade, TheZoneShowsInTheFrameAfterThePlayerReachesTheRequiredLevel) {
    Camp camp;
    camp.Start(WithPlayer());
    // Level 3 is one short of what the level 2 purchase needs. Three steps here show that waiting
    // alone opens nothing, so the single step at level 4 isolates the change of level as the
    // cause.
    camp.progression->playerLevel = 3;
    camp.Step(3);
    EXPECT_FALSE(camp.fire().IsUpgradeZoneActive());
    EXPECT_TRUE(camp.toggles.empty());
    camp.progression->playerLevel = 4;
    camp.Step();
    EXPECT_TRUE(camp.fire().IsUpgradeZoneActive());
    // A toggle entry reads state, target level, price. "on 2 10" therefore has to agree with the
    // pending target of 2 and the price of 10 read from the campfire below.
    EXPECT_EQ(camp.toggles, std::vector<std::string>{"on 2 10"});
    EXPECT_EQ(camp.fire().PendingTargetLevel(), 2);
    EXPECT_EQ(camp.fire().PendingRequiredGems(), 10);
    EXPECT_EQ(camp.fire().GetRemainingGemsToPay(), 10);
    // The price is held on both sides: the campfire keeps it as part of the pending purchase and
    // the deposit zone gets its own copy, along with a link back to the campfire.
    EXPECT_EQ(camp.site.deposit->requiredGems, 10);
    EXPECT_EQ(camp.site.deposit->campfireManager.get(), &camp.fire());
}

TEST(CampfireUpgrade, PayingTheUpgradeRaisesTheLevelLightsTheFireAndOpensItsZone) {
    Camp camp;
    // Three wood, no meat, ten gems. Against the settings below, 3 wood is less than the 5 that
    // level 1 needs but more than the 2 that level 2 needs, so only the upgrade can make this fire
    // light.
    camp.Bank(3, 0, 10);
    camp.Start(WithPlayer([](eng::Scene&, game::CampfireSite& site) {
        site.campfire->levelSettings = {{1, 5}, {2, 2}, {3, 8}};  // too little wood for level 1, enough for 2
    }));
    camp.progression->playerLevel = 12;
    camp.Step();
    ASSERT_TRUE(camp.fire().IsUpgradeZoneActive());
    EXPECT_FALSE(camp.fire().IsBurning());

    camp.MovePlayer(camp.DepositSpot());
    // Read after the player is placed and before the first gem moves, so that the difference
    // counts the saves made by paying and nothing from the setup.
    const int saves = camp.world.store->saveCount();
    StepUntilDeposited(camp, 10);
    EXPECT_EQ(camp.world.store->saveCount(), saves + 10);  // each gem leaves the bank and lands in one flush
    EXPECT_EQ(camp.Gems(), 0);                             // one gem every 0.1 s from the bank
    ASSERT_EQ(camp.progress.size(), 10u);
    // A progress entry reads target level, gems deposited, price. Ten entries from "2 1 10" to "2
    // 10 10" mean that each gem was reported once.
    EXPECT_EQ(camp.progress.front(), "2 1 10");
    EXPECT_EQ(camp.progress.back(), "2 10 10");
    EXPECT_EQ(camp.fire().currentLevel, 1);  // completes on the step after the last gem
    // Normally the level change ends this loop. An eleventh progress report or five seconds of
    // scene time end it too, so a purchase that never completes fails below instead of hanging.
    // Stopping on the very frame of the change matters because the sounds are counted right after
    // it.
    while (camp.fire().currentLevel == 1 && camp.progress.size() == 10u && camp.scene->time().time() < 5.0f)
        camp.Step();
    EXPECT_EQ(camp.Sounding(10), 1);  // the level sound
    // The payment also lit the fire for the first time: zones 1 and 2 open at once without a camera.
    EXPECT_EQ(camp.Sounding(16), 2);
    EXPECT_TRUE(camp.fire().zone1Opened);
    camp.RunFor(0.2f);

    EXPECT_EQ(camp.fire().currentLevel, 2);
    // Looks are counted from zero, so level 2 shows look 1.
    EXPECT_EQ(camp.ShownLook(), 1);
    EXPECT_TRUE(camp.fire().IsBurning());
    EXPECT_TRUE(camp.Flames());  // the level-2 look's flames
    // The parent's name tells which look the flames hang under. That flames are visible would not
    // show by itself that they belong to level 2.
    EXPECT_EQ(camp.fire().fireEffect->gameObject().transform().parent()->gameObject().name, "CampfireLevel2");
    EXPECT_TRUE(camp.fire().zone2Opened);
    // Blockers are counted from zero as well: index 1 bars zone 2 and must be gone, while index 2
    // bars the zone after it and must still stand.
    EXPECT_FALSE(camp.blockers[1]->activeSelf());
    EXPECT_TRUE(camp.blockers[2]->activeSelf());
    // Entries 1 and 2 are indexed next, so a shorter list has to stop the test here. Entry 0 is
    // the "on 2 10" from when the zone first appeared.
    ASSERT_GE(camp.toggles.size(), 3u);
    EXPECT_EQ(camp.toggles[1], "off 2 10");
    EXPECT_EQ(camp.toggles[2], "on 3 30");  // the next purchase is already allowed at player level 12
    EXPECT_EQ(camp.fire().PendingTargetLevel(), 3);
    // The ten gems are used up by the finished purchase. The level 3 offer starts from 0 of 30.
    EXPECT_EQ(camp.fire().PendingDepositedGems(), 0);
    const std::string record = camp.Record();
    EXPECT_NE(record.find("\"currentLevel\":2"), std::string::npos);
    EXPECT_NE(record.find("\"zone2Opened\":true"), std::string::npos);
}

TEST(CampfireUpgrade, APaidDepositStaysPaidWhenThePlayerLeavesAndWhenTheGameRestarts) {
    Camp camp;
    // Four gems against a price of ten, so the purchase has to stall at 4 of 10 with an empty
    // bank.
    camp.Bank(0, 0, 4);
    camp.Start(WithPlayer());
    camp.progression->playerLevel = 4;
    camp.Step();
    camp.MovePlayer(camp.DepositSpot());
    // Four gems at one every 0.1 s take about 0.4 s. The rest of the second shows that the deposit
    // stands still once the bank is empty.
    camp.RunFor(1.0f);
    EXPECT_EQ(camp.site.deposit->depositedGems, 4);  // ran out of gems: the deposit waits
    EXPECT_EQ(camp.Gems(), 0);
    // Walking away must neither hand the gems back nor reset the count.
    camp.MovePlayer({20, 0, 0});
    camp.Step(3);
    EXPECT_EQ(camp.site.deposit->depositedGems, 4);
    // The target level is saved beside the count, because a restart has to know which purchase the
    // gems were paid into before it may credit them.
    EXPECT_NE(camp.Record().find("\"pendingTargetLevel\":2,\"pendingDeposited\":4"), std::string::npos);

    // Relaunch with 6 more gems banked: the zone comes back at 4 of 10 and the rest completes it.
    camp.Bank(0, 0, 6);
    camp.Start(WithPlayer());
    camp.progression->playerLevel = 4;
    camp.Step();
    ASSERT_TRUE(camp.fire().IsUpgradeZoneActive());
    EXPECT_EQ(camp.site.deposit->depositedGems, 4);
    EXPECT_EQ(camp.fire().GetRemainingGemsToPay(), 6);
    camp.MovePlayer(camp.DepositSpot());
    camp.RunFor(1.0f);
    // The first report after the relaunch continues from the restored four, so it says 5 and not
    // 1. It is at the front because the list holds only this run's reports.
    EXPECT_EQ(camp.progress.front(), "2 5 10");
    EXPECT_EQ(camp.fire().currentLevel, 2);
    EXPECT_EQ(camp.Gems(), 0);
    // Completion clears both the target and the count in the record. Were they left behind, the
    // next start would read a payment for a level already reached.
    EXPECT_NE(camp.Record().find("\"pendingTargetLevel\":0,\"pendingDeposited\":0"), std::string::npos);
}

TEST(CampfireUpgrade, ADepositThatCannotBelongToTheNextPurchaseIsDropped) {
    struct Case {
        const char* record;
        int expectedDeposit;
    };
    // All records are at level 1, so the next purchase is level 2. Only a numeric target of 2 with
    // a positive count matches it and keeps its 7 gems. A target of 3, a count of -3 and a target
    // written as text each bring the deposit back to 0.
    const Case cases[] = {
        // Older records have no deposit at all.
        {"{\"version\":1,\"currentLevel\":1,\"level1ActivatedOnce\":true}", 0},
        {"{\"version\":1,\"currentLevel\":1,\"level1ActivatedOnce\":true,\"pendingTargetLevel\":2,"
         "\"pendingDeposited\":7}",
         7},
        {"{\"version\":1,\"currentLevel\":1,\"level1ActivatedOnce\":true,\"pendingTargetLevel\":3,"
         "\"pendingDeposited\":7}",
         0},
        {"{\"version\":1,\"currentLevel\":1,\"level1ActivatedOnce\":true,\"pendingTargetLevel\":2,"
         "\"pendingDeposited\":-3}",
         0},
        {"{\"version\":1,\"currentLevel\":1,\"level1ActivatedOnce\":true,\"pendingTargetLevel\":\"2\","
         "\"pendingDeposited\":7}",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Camp camp;
        // The record has to be in the store before the start, which is when the campfire reads it.
        camp.world.store->SetString(kStateKey, c.record);
        camp.Start(WithPlayer());
        camp.progression->playerLevel = 4;
        camp.Step();
        EXPECT_EQ(camp.site.deposit->depositedGems, c.expectedDeposit);
        // A kept deposit of 7 leaves 10 - 7 = 3 to pay, and a dropped one leaves the full 10.
        EXPECT_EQ(camp.fire().GetRemainingGemsToPay(), 10 - c.expectedDeposit);
    }
}

// With the free start switched off, the first purchase is the activation itself: target level 1
// for 10 gems, offered without any player level being set.
TEST(CampfireUpgrade, ActivationOfALockedCampfireLightsItAndOpensZoneOneOnce) {
    Camp camp;
    camp.Bank(3, 0, 10);
    camp.Start(
        WithPlayer([](eng::Scene&, game::CampfireSite& site) { site.campfire->startUnlockedNoGem = false; }));
    // Shown before the first frame.
    EXPECT_EQ(camp.toggles, std::vector<std::string>{"on 1 10"});
    EXPECT_TRUE(camp.fire().IsLockedBeforeActivation());
    camp.Step();
    // Three wood are banked and still the fire is out: wood alone does not light a campfire that
    // has not been activated.
    EXPECT_FALSE(camp.fire().IsBurning());
    camp.MovePlayer(camp.DepositSpot());
    while (camp.fire().IsLockedBeforeActivation() && camp.scene->time().time() < 5.0f)
        camp.Step();
    // Activation and the first ignition both start the zone-1 reveal; the zone opens, and sounds, once.
    EXPECT_EQ(camp.Sounding(16), 1);
    // The level sound belongs to upgrades. An activation leaves it silent, unlike the paid upgrade
    // to level 2, which plays it once.
    EXPECT_EQ(camp.Sounding(10), 0);
    camp.RunFor(1.2f);
    EXPECT_FALSE(camp.fire().IsLockedBeforeActivation());
    EXPECT_TRUE(camp.fire().IsBurning());
    EXPECT_EQ(camp.ignitions, 1);
    EXPECT_TRUE(camp.fire().zone1Opened);
    EXPECT_FALSE(camp.blockers[0]->activeSelf());
    // The closing entry is the last one. No level 2 offer follows, since this test does not raise
    // the player's level.
    EXPECT_EQ(camp.toggles.back(), "off 1 10");
    EXPECT_NE(camp.Record().find("\"level1ActivatedOnce\":true,\"firstIgniteDone\":true"), std::string::npos);
}

TEST(CampfireUpgrade, TheZoneOpensAfterTheCameraFlightOnlyWhenThereIsACameraToShake) {
    struct Case {
        bool camera;
        bool shake;
        bool openAtOnce;
    };
    // The opening waits only in the last case, with both a camera and the shake. Lacking either
    // one, there is no flight to wait for and the zone opens on the frame of the upgrade.
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "camera " << c.camera << " shake " << c.shake);
        Camp camp;
        camp.Bank(0, 0, 10);
        // Filled in by the hook while Start runs, so it may be used only after Start has returned.
        eng::ParticleSystem* fx = nullptr;
        camp.Start(WithPlayer([&](eng::Scene& s, game::CampfireSite& site) {
            if (c.camera) s.CreateGameObject("CameraRig").AddComponent<game::CameraFollow>();
            site.campfire->camShakeOnZoneOpen = c.shake;
            site.campfire->zone2Focus = &s.CreateGameObject("Zone2Focus").transform();
            fx = &s.CreateGameObject("Zone2OpenFX").AddComponent<eng::ParticleSystem>();
            // With play on awake off, any emission seen later was started by the reveal. The
            // two-second duration below is what the last wait of this test is measured against.
            fx->main.playOnAwake = false;
            fx->main.duration = 2.0f;
            site.campfire->zone2OpenFX = fx;
        }));
        // The hook adds the rig but never assigns it to the campfire, so the link has to be made
        // during the start. This confirms the setup of each case before its timing is judged.
        EXPECT_EQ(static_cast<bool>(camp.fire().cameraFollow), c.camera);
        camp.progression->playerLevel = 4;
        camp.Step();
        camp.MovePlayer(camp.DepositSpot());
        while (camp.fire().currentLevel == 1 && camp.scene->time().time() < 5.0f)
            camp.Step();
        ASSERT_EQ(camp.fire().currentLevel, 2);
        // The effect is already emitting on the frame the level rises, in all three cases. Only
        // the zone's own flag tells an immediate opening from a delayed one.
        EXPECT_TRUE(fx->isEmitting());
        EXPECT_EQ(camp.fire().zone2Opened, c.openAtOnce);
        camp.RunFor(1.25f);
        EXPECT_TRUE(camp.fire().zone2Opened);
        EXPECT_FALSE(camp.blockers[1]->activeSelf());
        // The effect runs for its own duration after the zone opens, then stops emitting.
        camp.RunFor(c.openAtOnce ? 0.8f : 2.1f);
        // Opened at once, the zone has been open for 1.25 + 0.8 = 2.05 s, just past the effect's 2
        // s. In the delayed case it opened somewhere within the first 1.25 s, so a further 2.1 s
        // is enough whatever the exact moment.
        EXPECT_FALSE(fx->isEmitting());
    }
}

TEST(CampfireUpgrade, TheRevealFliesTheCameraToTheZoneShakesItThereAndFliesBack) {
    Camp camp;
    camp.Bank(0, 0, 10);
    game::CameraFollow* rig = nullptr;
    eng::Transform* focus = nullptr;
    camp.Start(WithPlayer([&](eng::Scene& s, game::CampfireSite& site) {
        rig = &s.CreateGameObject("CameraRig").AddComponent<game::CameraFollow>();
        // The rig starts far from the focus at x = 40, so being close to the zone later can only
        // come from the flight.
        rig->transform().SetPosition({0, 30, -25});
        focus = &s.CreateGameObject("Zone2Focus").transform();
        focus->SetPosition({40, 0, 0});
        site.campfire->zone2Focus = focus;
    }));
    camp.progression->playerLevel = 4;
    camp.Step();
    camp.MovePlayer(camp.DepositSpot());
    while (camp.fire().currentLevel == 1 && camp.scene->time().time() < 5.0f)
        camp.Step();
    ASSERT_EQ(camp.fire().currentLevel, 2);
    // The follow camera is paused from the frame of the upgrade until the return flight ends. The
    // checks at the start, at the zone and after the return trace that span.
    EXPECT_TRUE(rig->isPaused);
    EXPECT_FALSE(camp.fire().zone2Opened);
    // The flight does not end at the focus itself but at the focus plus the rig's follow offset,
    // where the camera would stand if it were following that point.
    const eng::Vector3 atZone = focus->position() + rig->baseOffset;
    camp.RunFor(1.25f);  // the flight takes camMoveDuration; then the shake and the opening
    EXPECT_TRUE(camp.fire().zone2Opened);
    EXPECT_EQ(camp.Sounding(16), 1);
    // The camera is shaking at this moment, so the distance gets a margin of 1.5 instead of an
    // exact match.
    EXPECT_LT(eng::Vector3::Distance(rig->transform().position(), atZone), 1.5f);
    EXPECT_TRUE(rig->isPaused);
    camp.RunFor(1.0f + 1.1f);  // the fallback effect time, then the return flight
    EXPECT_FALSE(rig->isPaused);
}

TEST(CampfireUpgrade, NothingIsSoldPastTheTopLevelOrWithoutAZone) {
    {
        Camp camp;
        camp.world.store->SetString(kStateKey,
                                    "{\"version\":1,\"currentLevel\":3,\"level1ActivatedOnce\":true}");
        camp.Start();
        // Level 30 rules out the player's level as the reason that nothing is offered, which
        // leaves the campfire's own level of 3.
        camp.progression->playerLevel = 30;
        camp.Step(5);
        EXPECT_FALSE(camp.fire().IsUpgradeZoneActive());
        EXPECT_TRUE(camp.toggles.empty());
        // Asking directly is refused too, so the limit does not depend on the zone staying hidden.
        EXPECT_FALSE(camp.fire().StartUpgradeProcess());
    }
    {
        Camp camp;
        // The player's level would allow the level 2 purchase. With no zone object to show it in,
        // the purchase is not even made pending, and the target stays 0.
        camp.Start(WithPlayer(
            [](eng::Scene&, game::CampfireSite& site) { site.campfire->upgradeZoneGO = nullptr; }));
        camp.progression->playerLevel = 4;
        camp.Step(5);
        EXPECT_TRUE(camp.toggles.empty());
        EXPECT_EQ(camp.fire().PendingTargetLevel(), 0);
    }
    {
        // A payment report for another purchase than the one shown changes nothing.
        Camp camp;
        camp.Start(WithPlayer());
        camp.progression->playerLevel = 4;
        camp.Step();
        // The purchase on offer is level 2, and both reports name level 3. Neither may raise the
        // level or be passed on as progress, and the real offer has to stay open.
        camp.fire().OnUpgradePaid(3);
        camp.fire().OnUpgradeDepositProgress(3, 5, 30);
        EXPECT_EQ(camp.fire().currentLevel, 1);
        EXPECT_TRUE(camp.progress.empty());
        EXPECT_TRUE(camp.fire().IsUpgradeZoneActive());
    }
    {
        // Without a banked inventory the zone takes nothing.
        CampOptions options = WithPlayer();
        options.withInventory = false;
        Camp camp;
        camp.Start(options);
        camp.progression->playerLevel = 4;
        camp.Step();
        camp.MovePlayer(camp.DepositSpot());
        camp.RunFor(1.0f);
        EXPECT_EQ(camp.site.deposit->depositedGems, 0);
        // No delivery routine is left running. The zone is not merely waiting for gems to turn up.
        EXPECT_FALSE(camp.site.deposit->deliverRoutine);
    }
}

}  // namespace
