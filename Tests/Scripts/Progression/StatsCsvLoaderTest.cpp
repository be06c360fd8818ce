// Loading the stat and rank-up tables into the progression, and what a broken table still gives.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Scripts/Progression/ProgressionFixture.h"
#include "Tests/Support/LogCapture.h"

namespace {

using game::GameManager;
using game::StatType;
using progression_test::BuildLevel;
using progression_test::Level;
using progression_test::LevelOptions;

// A scene with a progression and a loader that has not loaded yet.
struct LoaderScene {
    test::TestWorld world;
    Level level;
    // Builds the scene without table text, so start-up leaves the tables empty and each test loads
    // its own. The inventory is left out because loading does not need one.
    LoaderScene() {
        LevelOptions options;
        options.stats = "";
        options.rankUp = "";
        options.withInventory = false;
        // Start-up already runs LoadAll and warns about the absent tables. This capture takes
        // those lines and ends with the constructor, so they stay out of the log a test opens.
        test::LogCapture quiet;
        level = BuildLevel(world, options);
        level.loader->logVerbose = false;
    }
    GameManager& gm() { return *level.gm; }
    game::StatsCsvLoader& loader() { return *level.loader; }
    // Goes straight to the parser and skips LoadAll, so the stats are not recomputed. A test that
    // needs them fresh calls RecalculateForExternalChange itself.
    void LoadStats(const std::string& text) { loader().LoadStatsCsv(text, gm()); }
    void LoadRankUp(const std::string& text) { loader().LoadRankUpCsv(text, gm()); }
};

// Rank and stage decide where a row goes, so a bad one drops the whole row. Value and prices are
// only contents and read as 0 when they are not numbers. The last row shows both: spaces and a
// plus sign are accepted in " +1 " and " 2 ", and "oops" becomes a second stage with value 0.
TEST(StatsTable, RowsNeedAllFourColumnsAndAStrictRankAndStage) {
    LoaderScene s;
    s.LoadStats(
        "rank,stat,stage,value,meat,gem\n"
        "1,atk,1,5,10,1\n"
        "1.0,atk,2,6,0,0\n"         // rank not an integer
        "x,atk,2,6,0,0\n"           // rank not a number
        "0,atk,2,6,0,0\n"           // rank below 1
        "1,atk,0,6,0,0\n"           // stage below 1
        "1,atk, 2.5,6,0,0\n"        // stage not an integer
        "1,atk,3\n"                 // no value cell
        " +1 ,atk, 2 ,oops,x,\n");  // lenient value and prices read 0
    ASSERT_EQ(s.gm().ranks.size(), 1u);
    const game::RankStageTable& t = s.gm().ranks[0];
    // Two entries, not three: the row for stage 3 has no value cell and must not lengthen the
    // list.
    EXPECT_EQ(t.attackStages, (std::vector<float>{5.0f, 0.0f}));
    EXPECT_EQ(t.attackCosts.meatCosts, (std::vector<int>{10, 0}));
    EXPECT_EQ(t.attackCosts.gemCosts, (std::vector<int>{1, 0}));

    LoaderScene noValueColumn;
    // Without a value column no row can be complete, so not even an empty table for rank 1
    // appears.
    noValueColumn.LoadStats("rank,stat,stage,meat\n1,atk,1,5\n");
    EXPECT_TRUE(noValueColumn.gm().ranks.empty());
}

// Column names and stat names match in any case. Stage 3 comes before stage 1 in the text, so the
// list grows to three and stage 2 stays at 0. The second row for stage 1 replaces value and prices
// together: 11 for 4 meat and 0 gems.
TEST(StatsTable, GapsReadZeroLaterRowsOverwriteAndRanksComeInOrder) {
    LoaderScene s;
    s.LoadStats(
        "Rank,STAT,Stage,Value,Meat,Gem\n"
        "3,HP,1,10,1,1\n"
        "1,hp,3,30,7,2\n"
        "1,hp,1,10,3,1\n"
        "1,hp,1,11,4,0\n"
        "2,speed,1,9,9,9\n");  // unknown stat: rank 2 still gets an (empty) table
    ASSERT_EQ(s.gm().ranks.size(), 3u);
    EXPECT_EQ(s.gm().ranks[0].rank, 1);
    EXPECT_EQ(s.gm().ranks[1].rank, 2);
    EXPECT_EQ(s.gm().ranks[2].rank, 3);
    const game::RankStageTable& r1 = s.gm().ranks[0];
    EXPECT_EQ(r1.hpStages, (std::vector<float>{11.0f, 0.0f, 30.0f}));
    EXPECT_EQ(r1.hpCosts.meatCosts, (std::vector<int>{4, 0, 7}));
    EXPECT_EQ(r1.hpCosts.gemCosts, (std::vector<int>{0, 0, 2}));
    // The gap counts as a stage, so the maximum is the highest stage number and not the number of
    // rows.
    EXPECT_EQ(s.gm().GetMaxStage(StatType::HP), 3);
    for (StatType stat : game::kAllStatTypes)
        EXPECT_EQ(s.gm().ranks[1].StageCount(stat), 0);
}

// Rounding happens while loading: 2.5 becomes 2, 3.5 becomes 4, -1.5 becomes -2 and 7.4 becomes 7.
// The log line is written from the unrounded value, so a designer sees the number from the table.
// The fourth row uses a Korean name that also means Capacity.
TEST(StatsTable, CapacityRoundsHalvesToEvenButTheLogShowsTheValueAsRead) {
    LoaderScene s;
    s.loader().logVerbose = true;
    test::LogCapture log;
    s.LoadStats(
        "rank,stat,stage,value,meat,gem\n1,cap,1,2.5,3,0\n1,cap,2,3.5,4,1\n1,cap,3,-1.5,5,2\n1,가방,4,7.4,0,"
        "0\n");
    ASSERT_EQ(s.gm().ranks.size(), 1u);
    EXPECT_EQ(s.gm().ranks[0].capacityStages, (std::vector<int>{2, 4, -2, 7}));
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0].text, "[StatsCsvLoader] rank1 Capacity stage1 = 2.5 (meat:3, gem:0)");
    EXPECT_EQ(log.lines()[2].text, "[StatsCsvLoader] rank1 Capacity stage3 = -1.5 (meat:5, gem:2)");
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Info);
}

// Clearing happens even when the new table has no rows, so a header alone empties the ranks.
TEST(StatsTable, ClearingBeforeLoadOrAppendingASecondTable) {
    LoaderScene s;
    s.LoadStats("rank,stat,stage,value\n1,atk,1,5\n");
    s.LoadStats("rank,stat,stage,value\n");  // header only
    EXPECT_TRUE(s.gm().ranks.empty());

    s.loader().clearExistingBeforeLoad = false;
    s.LoadStats("rank,stat,stage,value\n1,atk,1,5\n");
    // With clearing off, this adds a second table for rank 1 instead of merging into the first.
    // Lookups stop at the first match, so the 99 is never used.
    s.LoadStats("rank,stat,stage,value\n1,atk,1,99\n");
    ASSERT_EQ(s.gm().ranks.size(), 2u);
    s.gm().RecalculateForExternalChange();
    EXPECT_FLOAT_EQ(s.gm().GetStageUpgradeValue(StatType::Attack, 1), 5.0f);  // the first table wins
}

// Unlike the stat table, a bad rank does not drop the row here: letters, negative numbers and an
// empty cell all end as rank 1. Negative prices become 0.
TEST(RankUpTable, LenientRankClampedPricesStableOrderAndLogBeforeClamping) {
    LoaderScene s;
    s.loader().logVerbose = true;
    test::LogCapture log;
    s.LoadRankUp(
        "from_rank,meat,gem\n"
        "3,30,3\n"
        "x,10,-4\n"  // a letter means rank 1
        "1,20,2\n"
        "-2,-5,1\n"
        "2\n"       // prices absent read 0
        ",7,7\n");  // empty rank cell: rank 1
    const std::vector<game::RankUpCost>& costs = s.gm().rankUpCosts;
    ASSERT_EQ(costs.size(), 6u);
    // Sorted by rank, with rows of equal rank kept in file order. That order matters because
    // GetRankUpCost takes the first match: the "x" row comes first among the four of rank 1, so
    // its 10 meat and 0 gems are the price.
    const int expected[][3] = {{1, 10, 0}, {1, 20, 2}, {1, 0, 1}, {1, 7, 7}, {2, 0, 0}, {3, 30, 3}};
    for (size_t i = 0; i < costs.size(); ++i) {
        EXPECT_EQ(costs[i].fromRank, expected[i][0]) << i;
        EXPECT_EQ(costs[i].meatCost, expected[i][1]) << i;
        EXPECT_EQ(costs[i].gemCost, expected[i][2]) << i;
    }
    EXPECT_EQ(s.gm().GetRankUpCost(1), (GameManager::Cost{10, 0}));
    EXPECT_EQ(s.gm().GetRankUpCost(4), (GameManager::Cost{0, 0}));
    ASSERT_EQ(log.lines().size(), 7u);  // one per row, then the report of the letter read as 0
    // The rank shows as 0 and the gems as -4, the numbers as read, before they are raised to 1 and
    // 0.
    EXPECT_EQ(log.lines()[1].text, "[StatsCsvLoader] RankUp from 0 → meat:10, gem:-4");
    EXPECT_EQ(log.lines()[3].text, "[StatsCsvLoader] RankUp from -2 → meat:-5, gem:1");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);

    LoaderScene noColumn;
    // The rank column must be called from_rank. A table with "rank" instead gives no rows at all.
    noColumn.LoadRankUp("rank,meat,gem\n1,5,5\n");
    EXPECT_TRUE(noColumn.gm().rankUpCosts.empty());
}

// Rows that were skipped, or whose numbers read as 0, are told in one warning per table: how many, and
// the first of them with its line number (blank lines and comments count as lines).
TEST(BadRows, EachTableReportsItsCountAndFirstBadLine) {
    // Longer than the 80 characters a report quotes, so the expected text is cut there and ends
    // with an ellipsis.
    const std::string longCell(200, 'x');
    const struct {
        bool stats;
        std::string text;
        std::string line;  // empty: nothing reported
    } cases[] = {
        {true, progression_test::kSmallStats, ""},
        {true, "rank,stat,stage,value\r\n\r\n# note\r\n1,atk,2e9,5\r\n1,atk,1,5\r\nx,atk,1,5\r\n",
         "[StatsCsvLoader] statsCsv 에서 잘못된 행 2개 (건너뜀 2, 숫자를 0으로 읽음 0). 첫 번째는 4번째 줄: "
         "1,atk,2e9,5"},
        {true, "rank,stat,stage,value,meat\n1,atk,1,5,lots\n1,sword,1,5\n",
         "[StatsCsvLoader] statsCsv 에서 잘못된 행 2개 (건너뜀 1, 숫자를 0으로 읽음 1). 첫 번째는 2번째 줄: "
         "1,atk,1,5,lots"},
        {true, "a;b;c\n1;2;3\n4;5;6\n7;8;9\n",
         "[StatsCsvLoader] statsCsv 에서 잘못된 행 3개 (건너뜀 3, 숫자를 0으로 읽음 0). 첫 번째는 2번째 줄: "
         "1;2;3"},
        {true, "rank,stat,stage,value\n" + longCell + "\n",
         "[StatsCsvLoader] statsCsv 에서 잘못된 행 1개 (건너뜀 1, 숫자를 0으로 읽음 0). 첫 번째는 2번째 "
         "줄: " +
             longCell.substr(0, 80) + "…"},
        {false, progression_test::kSmallRankUp, ""},
        {false, "meat,from_rank,gem\n5,1,5\n\n7\nfive,2,1\n",
         "[StatsCsvLoader] rankUpCsv 에서 잘못된 행 2개 (건너뜀 1, 숫자를 0으로 읽음 1). 첫 번째는 4번째 줄: "
         "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LoaderScene s;
        // The constructor left logVerbose off, so no line per row appears and a good table leaves
        // this log empty.
        test::LogCapture log;
        if (c.stats)
            s.LoadStats(c.text);
        else
            s.LoadRankUp(c.text);
        if (c.line.empty()) {
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);
        EXPECT_EQ(log.lines()[0].text, c.line);
    }
}

// The target is checked before either table is touched, so even valid text loads nothing and the
// error is the only line.
TEST(LoadAll, MissingTargetLogsOneErrorAndLoadsNothing) {
    LoaderScene s;
    s.loader().statsCsv = progression_test::kSmallStats;
    s.loader().targetGameManager = nullptr;
    test::LogCapture log;
    s.loader().LoadAll();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "[StatsCsvLoader] targetGameManager 가 비었습니다.");
    EXPECT_TRUE(s.gm().ranks.empty());
}

TEST(LoadAll, AMissingTableOnlyWarnsTheOtherStillLoadsAndStatsAreRecomputed) {
    LoaderScene s;
    // A stage that cannot be valid, placed here so that its return to 0 proves LoadAll ends with a
    // recompute even when one table is absent.
    s.gm().stageAttack = -3;
    s.loader().rankUpCsv = progression_test::kSmallRankUp;
    test::LogCapture log;
    s.loader().LoadAll();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("[StatsCsvLoader] statsCsv 가 비었습니다. 스탯 테이블은 건너뜁니다."));
    EXPECT_EQ(log.Count(eng::LogLevel::Info), 1);
    EXPECT_EQ(log.lines().back().text, "[StatsCsvLoader] CSV 로드 완료.");
    EXPECT_EQ(s.gm().rankUpCosts.size(), 2u);
    EXPECT_EQ(s.gm().stageAttack, 0);  // repaired by the recompute

    s.loader().statsCsv = progression_test::kSmallStats;
    s.loader().rankUpCsv.clear();
    // Drops the lines of the first load, so the warning found below must come from the second.
    log.Clear();
    s.loader().LoadAll();
    EXPECT_TRUE(log.Contains("[StatsCsvLoader] rankUpCsv 가 비었습니다. 랭크업 비용은 건너뜁니다."));
    EXPECT_EQ(s.gm().ranks.size(), 2u);
    EXPECT_EQ(s.gm().rankUpCosts.size(), 2u);  // a skipped table is not cleared
}

// Each text is used for both tables, and the scene then runs for half a second. The texts cover
// rows of empty cells, control bytes, numbers too large for their type, a lone byte order mark,
// absent columns and a file of comments. Loading must still report its end without an error.
TEST(LoadAll, GarbageTablesNeverStopTheGame) {
    const char* const garbage[] = {
        ",,,,\n,,,\n",
        "rank,stat,stage,value\n\x01\x02\xff\xfe,\"\",,\n1,atk,99999999999,1\n1,atk,1,1e40\n",
        "\xEF\xBB\xBF",
        "rank\n1\n2\n",
        "#only a comment\n#and another\n",
    };
    for (const char* text : garbage) {
        test::TestWorld world;
        LevelOptions options;
        options.stats = text;
        options.rankUp = text;
        test::LogCapture log;
        Level level = BuildLevel(world, options);
        level.scene->RunFor(0.5f);
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << text;
        EXPECT_TRUE(log.Contains("[StatsCsvLoader] CSV 로드 완료.")) << text;
        // No stage is bought, so whatever a text puts into a table, the player keeps the base
        // attack of 35 and capacity of 20.
        EXPECT_FLOAT_EQ(level.gm->CurrentStats().attack, 35.0f) << text;
        EXPECT_EQ(level.gm->CurrentStats().capacity, 20) << text;
    }
}

TEST(LoadAll, RunsBeforeTheFirstFrameOnlyWhenSwitchedOn) {
    test::TestWorld world;
    LevelOptions options;
    test::LogCapture log;
    Level on = BuildLevel(world, options);
    // Checked without a single Step: the tables are in place as soon as BuildLevel returns.
    EXPECT_EQ(on.gm->ranks.size(), 2u);
    on = {};  // one live scene at a time: the singletons are per process

    // Built by hand because BuildLevel switches autoLoadOnStart on. Here the flag keeps its
    // default, and the tables stay empty even after several frames with valid text and a target
    // set.
    Level off;
    off.scene = world.NewScene();
    off.scene->Load([&](eng::Scene& s) {
        off.gm = &s.CreateGameObject("GameManager").AddComponent<GameManager>();
        off.loader = &s.CreateGameObject("Loader").AddComponent<game::StatsCsvLoader>();
        off.loader->statsCsv = progression_test::kSmallStats;
        off.loader->targetGameManager = off.gm;
    });
    off.scene->RunFor(0.2f);
    EXPECT_TRUE(off.gm->ranks.empty());
}

}  // namespace
