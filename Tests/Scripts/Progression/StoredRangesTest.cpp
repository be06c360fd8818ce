// Saved progress read back from a damaged or edited save, and stat tables that lack the saved rank:
// the game plays with numbers it can use, and the save keeps what the player earned.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "Scripts/common/ResourceType.h"
#include "Tests/Scripts/Progression/ProgressionFixture.h"
#include "Tests/Support/LogCapture.h"

namespace {

using game::GameManager;
using game::ResourceType;
using game::StatType;
using progression_test::BuildLevel;
using progression_test::Level;
using progression_test::LevelOptions;

TEST(StoredRanges, HostileStoredNumbersAreBroughtIntoTheRangeTheGameUses) {
    const struct {
        const char* key;
        int stored;
        int GameManager::*field;
        int expected;
    } cases[] = {
        {"GM_PlayerLevel", -7, &GameManager::playerLevel, 1},
        {"GM_PlayerLevel", 31, &GameManager::playerLevel, GameManager::MAX_LEVEL},
        {"GM_CurrentExp", -5, &GameManager::currentExp, 0},
        {"GM_CurrentRank", INT_MIN, &GameManager::currentRank, 1},
        {"GM_CurrentRank", INT_MAX, &GameManager::currentRank, GameManager::MAX_RANK},
        {"GM_StageAttack", INT_MAX, &GameManager::stageAttack, game::RankStageTable::MAX_STAGE},
        {"GM_StageHP", INT_MIN, &GameManager::stageHP, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        test::TestWorld world;
        world.store->SetInt(c.key, c.stored);
        test::LogCapture log;
        LevelOptions options;
        options.withLoader = false;
        Level level = BuildLevel(world, options);
        level.scene->Step(1.0f / 30.0f);
        GameManager& gm = *level.gm;
        EXPECT_EQ(gm.*c.field, c.expected);
        // Every calculation on them stays defined (the sanitizer build checks this).
        for (StatType stat : game::kAllStatTypes)
            gm.GetNextStageCost(stat);
        gm.GetRankBonusMultiplier();
        gm.AddExp(5);
        EXPECT_GE(gm.CurrentStats().attack, 35.0f);
    }
}

// A stat table without the saved rank shows the nearest rank it has, warns once, and saves nothing of
// it: experience gained meanwhile keeps the saved rank and stages, and the right table brings them back.
TEST(StoredRanges, ATableMissingTheSavedRankNeverRewritesIt) {
    test::TestWorld world;
    world.store->SetInt("GM_CurrentRank", 5);
    world.store->SetInt("GM_StageAttack", 3);
    test::LogCapture log;
    Level level = BuildLevel(world);  // the small tables hold ranks 1 and 2 only
    GameManager& gm = *level.gm;
    EXPECT_EQ(gm.currentRank, 2);
    level.loader->LoadAll();
    gm.AddExp(10);
    EXPECT_EQ(world.store->GetInt("GM_CurrentRank"), 5);
    EXPECT_EQ(world.store->GetInt("GM_StageAttack"), 3);
    EXPECT_EQ(world.store->GetInt("GM_CurrentExp"), 10);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);

    const std::string rankFive = "5,Attack,1,40,50,5\n5,Attack,3,70,90,9\n";
    level.loader->statsCsv.append(rankFive);
    level.loader->LoadAll();
    EXPECT_EQ(gm.currentRank, 5);
    EXPECT_FLOAT_EQ(gm.CurrentStats().attack, (35.0f + 70.0f) * 1.4f);
}

// Purchases made while the tables show another rank keep the saved rank: stages bought are saved with
// it, and a rank-up below it does not lower it.
TEST(StoredRanges, BuyingWhileAnotherRankIsShownKeepsTheSavedRank) {
    test::TestWorld world;
    world.store->SetInt("GM_CurrentRank", 5);
    test::LogCapture log;
    Level level = BuildLevel(world);
    GameManager& gm = *level.gm;
    level.inventory->TryAdd(ResourceType::Meat, 1000);
    level.inventory->TryAdd(ResourceType::Gem, 100);
    ASSERT_TRUE(gm.TryUpgradeStat(StatType::HP));
    EXPECT_EQ(world.store->GetInt("GM_CurrentRank"), 5);
    EXPECT_EQ(world.store->GetInt("GM_StageHP"), 1);

    ASSERT_TRUE(gm.TryUpgradeStat(StatType::Attack));
    ASSERT_TRUE(gm.TryUpgradeStat(StatType::Capacity));
    ASSERT_TRUE(gm.TryRankUpWithCost());
    EXPECT_EQ(gm.currentRank, 3);
    EXPECT_EQ(world.store->GetInt("GM_CurrentRank"), 5);
    level.loader->LoadAll();
    EXPECT_EQ(world.store->GetInt("GM_CurrentRank"), 5);

    level.loader->statsCsv.append("5,Attack,1,40,50,5\n");
    level.loader->LoadAll();
    EXPECT_EQ(gm.currentRank, 5);
}

// A rank-up that climbs past the saved rank is a real gain and is saved.
TEST(StoredRanges, ARankUpPastTheSavedRankSavesTheNewRank) {
    test::TestWorld world;
    LevelOptions options;
    options.stats = "rank,stat,stage,value,meat,gem\n2,Attack,1,5,1,0\n3,Attack,1,9,1,0\n";
    options.rankUp = "from_rank,meat,gem\n2,1,0\n";
    test::LogCapture log;
    Level level = BuildLevel(world, options);  // saved rank 1, shown as rank 2
    GameManager& gm = *level.gm;
    level.inventory->TryAdd(ResourceType::Meat, 10);
    ASSERT_TRUE(gm.TryUpgradeStat(StatType::Attack));
    EXPECT_EQ(world.store->GetInt("GM_CurrentRank"), 1);
    ASSERT_TRUE(gm.TryRankUpWithCost());
    EXPECT_EQ(world.store->GetInt("GM_CurrentRank"), 3);
}

// Designer tables with absurd stage or rank numbers are bad rows, not a reason to fill memory or to
// count ranks past what a save can hold.
TEST(StoredRanges, AStageOrRankBeyondAnyRealTableIsABadRow) {
    test::TestWorld world;
    test::LogCapture log;
    LevelOptions options;
    options.stats =
        "rank,stat,stage,value,meat,gem\n1,Attack,2000000000,5,1,1\n1,Attack,1,3,1,1\n2147483647,HP,1,5,0,"
        "0\n";
    Level level = BuildLevel(world, options);
    EXPECT_EQ(level.gm->GetMaxStage(StatType::Attack), 1);
    ASSERT_EQ(level.gm->ranks.size(), 1u);
    EXPECT_EQ(level.gm->ranks[0].rank, 1);
}

}  // namespace
