// The designers' tables in Data/ load cleanly and have the shape the upgrade screen relies on:
// five ranks, the stats each rank opens, five stages of rising prices, and a price for every rank-up.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/common/TextFile.h"
#include "Tests/Scripts/Progression/ProgressionFixture.h"
#include "Tests/Support/LogCapture.h"

namespace {

using game::StatType;

// Feeds the CSV files under Data/ through the same loader and progression as the small test
// tables. DataFile finds them from WC_SOURCE_DIR or, when that is not set, from the current
// directory. The text goes into LevelOptions, BuildLevel loads it at start-up, and the tests then
// read the tables out of the GameManager. One test checks their shape and growth, one plays the
// last rank, and one asks for a file that does not exist.
std::string DataFile(const char* name) {
    const char* root = std::getenv("WC_SOURCE_DIR");
    return std::string(root ? root : ".") + "/Data/" + name;
}

TEST(ShippedTables, LoadWithoutComplaintAndGrowRankByRank) {
    test::TestWorld world;
    // Opened before BuildLevel, because the tables load inside that call and a skipped row would
    // be reported there.
    test::LogCapture log;
    progression_test::LevelOptions options;
    options.stats = game::TextFile::Read(DataFile("stats.csv"));
    options.rankUp = game::TextFile::Read(DataFile("rankup.csv"));
    progression_test::Level level = progression_test::BuildLevel(world, options);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    const game::GameManager& gm = *level.gm;

    // What each rank adds, not all it sells. The set sold below collects these, so rank 2 must
    // offer the four stats of rank 1 as well as MoveSpeed, and rank 5 adds none but still sells
    // all that came before.
    const std::vector<std::set<StatType>> opened = {
        {StatType::Attack, StatType::HP, StatType::Capacity, StatType::AttackSpeed},
        {StatType::MoveSpeed},
        {StatType::Regen},
        {StatType::Crit},
        {},
    };
    ASSERT_EQ(gm.ranks.size(), opened.size());
    std::set<StatType> sold;
    for (size_t r = 0; r < opened.size(); ++r) {
        const game::RankStageTable& table = gm.ranks[r];
        EXPECT_EQ(table.rank, static_cast<int>(r) + 1);
        sold.insert(opened[r].begin(), opened[r].end());
        for (StatType stat : game::kAllStatTypes) {
            const char* name = game::StatTypeName(stat);
            if (!sold.count(stat)) {
                EXPECT_EQ(table.StageCount(stat), 0) << "rank " << table.rank << " " << name;
                continue;
            }
            // Stops the test here on a wrong count, since the loops below index the lists up to 4
            // without checking.
            ASSERT_EQ(table.StageCount(stat), 5) << "rank " << table.rank << " " << name;
            const game::StageCost& costs = *table.Costs(stat);
            // Each stage adds to the bonus of the one before, across rank boundaries too.
            const float before =
                r == 0 ? 0.0f : gm.ranks[r - 1].StageValue(stat, gm.ranks[r - 1].StageCount(stat) - 1);
            // StageValue counts from 0, unlike GetStageUpgradeValue. A stat that opens at this
            // rank has no stages one rank down, so the index there is -1 and the result must still
            // lie below the first stage.
            EXPECT_GT(table.StageValue(stat, 0), before) << "rank " << table.rank << " " << name;
            for (int i = 1; i < 5; ++i) {
                EXPECT_GT(table.StageValue(stat, i), table.StageValue(stat, i - 1))
                    << name << " stage " << i + 1;
                EXPECT_GT(costs.meatCosts[i], costs.meatCosts[i - 1]) << name << " stage " << i + 1;
                EXPECT_GT(costs.gemCosts[i], costs.gemCosts[i - 1]) << name << " stage " << i + 1;
            }
        }
    }
    // Five ranks have four steps between them, so the last rank has no row.
    ASSERT_EQ(gm.rankUpCosts.size(), 4u);
    for (int from = 1; from <= 4; ++from) {
        const auto [meat, gems] = gm.GetRankUpCost(from);
        EXPECT_GT(meat, 0) << from;
        EXPECT_GT(gems, 0) << from;
    }
    EXPECT_EQ(gm.GetRankUpCost(5), (game::GameManager::Cost{0, 0}));
}

TEST(ShippedTables, RankFiveIsTheLastRankAndMaxingItSellsNoMoreRanks) {
    test::TestWorld world;
    progression_test::LevelOptions options;
    options.stats = game::TextFile::Read(DataFile("stats.csv"));
    options.rankUp = game::TextFile::Read(DataFile("rankup.csv"));
    progression_test::Level level = progression_test::BuildLevel(world, options);
    game::GameManager& gm = *level.gm;
    level.scene->Step(1.0f / 30.0f);
    // Rank 5 with each stat at stage 5, the state in which only a missing rank-up row can hold the
    // player back.
    gm.SetRankAndAllStages(5, 5, 5, 5, 5, 5, 5, 5);
    ASSERT_TRUE(gm.IsAllStatsMaxedInCurrentRank());
    level.inventory->TryAdd(game::ResourceType::Meat, 100000);
    level.inventory->TryAdd(game::ResourceType::Gem, 100000);
    const float attack = gm.CurrentStats().attack;
    // GetRankUpCost gives 0 and 0 for a missing row, which anyone could afford. The existence of
    // the row has to be asked separately, or the last rank would be left for free.
    EXPECT_FALSE(gm.HasRankUpFrom(5));
    EXPECT_FALSE(gm.CanAffordRankUp());
    // Tried repeatedly because a rank-up that slipped through would reset the stages and change
    // what the next try sees.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(gm.TryRankUpWithCost());
    EXPECT_EQ(gm.currentRank, 5);
    EXPECT_EQ(gm.stageAttack, 5);  // what was bought stays bought
    EXPECT_FLOAT_EQ(gm.CurrentStats().attack, attack);
    EXPECT_EQ(world.store->GetInt("GM_CurrentRank"), 5);

    // A rank-up table that defines a rank further still sells it.
    gm.rankUpCosts.push_back({5, 100, 10});
    ASSERT_TRUE(gm.TryRankUpWithCost());
    EXPECT_EQ(gm.currentRank, 6);
    EXPECT_EQ(level.inventory->GetAmount(game::ResourceType::Meat), 99900);
}

TEST(TextFile, AMissingFileGivesNoTextAndOneWarning) {
    test::LogCapture log;
    EXPECT_EQ(game::TextFile::Read(DataFile("no_such_table.csv")), "");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

}  // namespace
