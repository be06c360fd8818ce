// The game's acceptance run: a quarter of an hour of the bot on a new save lights and keeps the fire,
// opens the first zone, kills, levels up and buys a stage; the next start continues from there.
#include <gtest/gtest.h>

#include "Level/LevelSummary.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Tests/App/LevelDriver.h"

namespace {

TEST(AutoplayAcceptance, FifteenMinutesOfAutoplayMakeProgressThatTheNextStartKeeps) {
    app_test::LevelDriver level;
    level.Start(true);
    level.Seconds(900.0f);
    const game::LevelSummary end = level.session->Summary();
    EXPECT_EQ(end.frames, 27000);
    EXPECT_TRUE(end.fireBurning) << end.Format();
    EXPECT_GE(end.zonesOpen, 1) << end.Format();
    EXPECT_GE(end.kills, 1) << end.Format();
    EXPECT_GE(end.level, 2) << end.Format();
    EXPECT_GE(end.stagesBought, 1) << end.Format();
    level.session->Quit();

    // What the store holds after the run.
    EXPECT_EQ(level.store->GetInt("GM_PlayerLevel"), end.level);
    int stages = 0;
    for (const char* key : {"GM_StageAttack", "GM_StageHP", "GM_StageCapacity", "GM_StageMove",
                            "GM_StageRegen", "GM_StageCrit", "GM_StageAttackSpeed"})
        stages += level.store->GetInt(key);
    EXPECT_EQ(stages, end.stagesBought);
    const auto campfire = level.Record(game::CampfireManager::KEY_STATE_PREFIX + "campfire_1");
    EXPECT_EQ(campfire["zone1Opened"], true);
    EXPECT_EQ(campfire["isBurning"], true);

    // A new start on the same store, without the bot.
    level.Start(false);
    level.Frames(1);
    const game::LevelSummary again = level.session->Summary();
    EXPECT_EQ(again.level, end.level);
    EXPECT_EQ(again.rank, end.rank);
    EXPECT_EQ(again.stagesBought, end.stagesBought);
    EXPECT_EQ(again.zonesOpen, end.zonesOpen);
    EXPECT_EQ(again.meatBanked, end.meatBanked);
    EXPECT_EQ(again.gemsBanked, end.gemsBanked);
    EXPECT_TRUE(again.fireBurning);
    EXPECT_EQ(again.kills, 0);
}

}  // namespace
