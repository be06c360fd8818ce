// Effective stats, stage values, purchases and experience of the progression singleton.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/App/Application.h"
#include "Engine/Core/Transform.h"
#include "Scripts/common/ResourceType.h"
#include "Tests/Scripts/Progression/ProgressionFixture.h"
#include "Tests/Support/LogCapture.h"

namespace {

using game::GameManager;
using game::PlayerInventory;
using game::ResourceType;
using game::StatType;
using progression_test::BuildLevel;
using progression_test::Level;
using progression_test::LevelOptions;

// Runs a GameManager in a small scene and checks the stats, prices, rank-ups, repairs, experience
// and hand-offs it produces. Each test calls Build first, which fills level through BuildLevel. It
// then changes the progression through gm() and checks the result in CurrentStats(), in the
// inventory or in the "GM_" keys of world.store. A stat comes out as its base plus the bonus of
// the bought stage, with attack and HP then raised by 10 percent for each rank above 1. Stages
// written straight into fields need RecalculateAndApply before the stats follow, while purchases
// and rank-ups apply themselves.
struct ProgressionTest : testing::Test {
    test::TestWorld world;
    test::LogCapture log;
    // Declared last so that it is destroyed first: the scene goes while the log and the world it
    // was made from still exist.
    Level level;
    void Build(LevelOptions options = {}) { level = BuildLevel(world, options); }
    GameManager& gm() { return *level.gm; }
    // Null behind the reference when the level was built with withInventory off, so such a test
    // must not call inv(), Bank, Meat or Gems.
    PlayerInventory& inv() { return *level.inventory; }
    void Bank(int meat, int gems) {
        inv().TryAdd(ResourceType::Meat, meat);
        inv().TryAdd(ResourceType::Gem, gems);
    }
    int Meat() { return inv().GetAmount(ResourceType::Meat); }
    int Gems() { return inv().GetAmount(ResourceType::Gem); }
};

// With no tables the rank is the only bonus. Rank 3 gives 20 percent: attack 35 * 1.2 = 42 and HP
// 100 * 1.2 = 120, while capacity and crit rate are left out of the multiplier.
TEST_F(ProgressionTest, BaseStatsWithoutTablesCarryOnlyTheRankBonus) {
    LevelOptions options;
    options.withLoader = false;
    Build(options);
    // Held by reference on purpose: the checks after the second recalculation read the new values
    // through the same s.
    const game::PlayerStatsFinal& s = gm().CurrentStats();
    EXPECT_EQ(s.rank, 1);
    EXPECT_FLOAT_EQ(s.attack, 35.0f);
    EXPECT_FLOAT_EQ(s.hp, 100.0f);
    EXPECT_EQ(s.capacity, 20);
    EXPECT_FLOAT_EQ(s.moveSpeed, 6.5f);
    EXPECT_FLOAT_EQ(s.regen, 0.0f);
    EXPECT_FLOAT_EQ(s.critRate, 10.0f);
    EXPECT_FLOAT_EQ(s.attackSpeed, 0.0f);

    gm().currentRank = 3;
    gm().RecalculateAndApply();
    EXPECT_FLOAT_EQ(s.attack, 42.0f);
    EXPECT_FLOAT_EQ(s.hp, 120.0f);
    EXPECT_EQ(s.capacity, 20);
    EXPECT_FLOAT_EQ(s.critRate, 10.0f);
    EXPECT_FLOAT_EQ(gm().GetRankBonusPercent(), 20.0f);
    EXPECT_FLOAT_EQ(gm().GetRankBonusMultiplier(), 1.2f);
}

// Stages count from 1 here and 0 means nothing bought, so stage 2 of Attack reads the second row,
// 10. The value is the whole bonus at that stage, not a step added to the 5 of stage 1. Stat types
// outside the enum give 0 instead of failing.
TEST_F(ProgressionTest, StageValuesAndPricesFollowTheTable) {
    Build();
    EXPECT_EQ(gm().GetMaxStage(StatType::Attack), 2);
    EXPECT_EQ(gm().GetMaxStage(StatType::HP), 0);  // rank 1 sells no HP
    EXPECT_EQ(gm().GetMaxStage(static_cast<StatType>(42)), 0);
    EXPECT_FLOAT_EQ(gm().GetStageUpgradeValue(StatType::Attack, 0), 0.0f);
    EXPECT_FLOAT_EQ(gm().GetStageUpgradeValue(StatType::Attack, 2), 10.0f);
    EXPECT_FLOAT_EQ(gm().GetStageUpgradeValue(StatType::Attack, 7), 10.0f);  // beyond the list: last entry
    EXPECT_FLOAT_EQ(gm().GetStageUpgradeValue(static_cast<StatType>(-1), 1), 0.0f);
    // Nothing is bought yet, so the next stage is the first one, at 10 meat and 1 gem.
    EXPECT_EQ(gm().GetNextStageCost(StatType::Attack), (GameManager::Cost{10, 1}));
    gm().stageAttack = 2;
    EXPECT_EQ(gm().GetNextStageCost(StatType::Attack), (GameManager::Cost{0, 0}));  // maxed
    EXPECT_FLOAT_EQ(gm().GetLastStageValueForRank(StatType::Capacity, 1), 4.0f);
    EXPECT_FLOAT_EQ(gm().GetLastStageValueForRank(StatType::Capacity, 9), 0.0f);
}

// Capacity is an integer, and halves round to the even neighbour: 2.5 becomes 2 and gives 20 + 2 =
// 22, while 3.5 becomes 4 and gives 24. Truncating would give 23 for the second case, and rounding
// halves up would give 23 for the first.
TEST_F(ProgressionTest, CapacityBonusArrivesWhole) {
    LevelOptions options;
    options.stats = "rank,stat,stage,value\n1,cap,1,2.5\n1,cap,2,3.5\n";
    Build(options);
    gm().SetStage(StatType::Capacity, 1);
    gm().RecalculateAndApply();
    EXPECT_EQ(gm().CurrentStats().capacity, 22);
    gm().SetStage(StatType::Capacity, 2);
    gm().RecalculateAndApply();
    EXPECT_EQ(gm().CurrentStats().capacity, 24);
}

TEST_F(ProgressionTest, BuyingAStageTakesThePriceAppliesAndSaves) {
    Build();
    std::vector<game::PlayerStatsFinal> applied;
    // Added after Build, so the list holds only what the purchase applies and not the start-up
    // calculation.
    gm().OnStatsApplied.Add([&](const game::PlayerStatsFinal& s) { applied.push_back(s); });
    Bank(15, 1);
    EXPECT_TRUE(gm().CanUpgradeStat(StatType::Attack));
    // Read after Bank, so saves made by the deposits do not count towards the purchase.
    const int saves = world.store->saveCount();
    EXPECT_TRUE(gm().TryUpgradeStat(StatType::Attack));
    EXPECT_EQ(Meat(), 5);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(gm().stageAttack, 1);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_FLOAT_EQ(applied[0].attack, 40.0f);
    EXPECT_EQ(world.store->GetInt("GM_StageAttack"), 1);
    EXPECT_EQ(world.store->saveCount(), saves + 1);  // the price and the stage in one flush

    // A meat-only price needs no gems.
    EXPECT_TRUE(gm().TryUpgradeStat(StatType::Capacity));
    EXPECT_EQ(gm().CurrentStats().capacity, 22);
    EXPECT_EQ(Meat(), 0);
}

// Short of gems with the meat in hand: nothing is taken, not even the meat.
TEST_F(ProgressionTest, AFailedPurchaseKeepsEveryResource) {
    // Attack stage 1 asks 10 meat and 1 gem. Both prices have to be checked before either is
    // taken, or the 10 meat would be gone when the gem turns out to be missing.
    Build();
    Bank(100, 0);
    EXPECT_FALSE(gm().CanUpgradeStat(StatType::Attack));
    EXPECT_FALSE(gm().TryUpgradeStat(StatType::Attack));
    EXPECT_EQ(Meat(), 100);
    EXPECT_EQ(gm().stageAttack, 0);

    // Attack and Capacity stand at their last stage, 2, and HP at 0, which is its maximum in rank
    // 1. That leaves the price as the only thing that can refuse the rank-up.
    gm().SetRankAndAllStages(1, 2, 0, 2, 0, 0, 0, 0);
    EXPECT_TRUE(gm().IsAllStatsMaxedInCurrentRank());
    inv().TryAdd(ResourceType::Gem, 4);  // rank-up asks 50 meat and 5 gems
    EXPECT_FALSE(gm().CanAffordRankUp());
    EXPECT_FALSE(gm().TryRankUpWithCost());
    EXPECT_EQ(Meat(), 100);
    EXPECT_EQ(Gems(), 4);
    EXPECT_EQ(gm().currentRank, 1);

    // Short of meat with the gems in hand.
    inv().TryConsume(ResourceType::Meat, 60);
    inv().TryAdd(ResourceType::Gem, 10);
    EXPECT_FALSE(gm().TryRankUpWithCost());
    EXPECT_EQ(Meat(), 40);
    EXPECT_EQ(Gems(), 14);
}

// The rank-up order matters: stages return to 0, yet the player must not get weaker. At stage 0
// the bonus therefore comes from the last stage of the rank below, until the first stage of the
// new rank replaces it.
TEST_F(ProgressionTest, RankUpNeedsEveryStatMaxedResetsStagesAndKeepsTheBonus) {
    Build();
    Bank(500, 50);
    gm().SetStage(StatType::Attack, 2);
    EXPECT_FALSE(gm().TryRankUpWithCost());  // capacity not maxed
    EXPECT_EQ(Meat(), 500);

    ASSERT_TRUE(gm().TryUpgradeStat(StatType::Capacity));
    ASSERT_TRUE(gm().TryUpgradeStat(StatType::Capacity));
    EXPECT_FALSE(gm().TryUpgradeStat(StatType::Capacity));  // at its last stage
    // The two Capacity stages cost 5 + 8 = 13 meat, and the refused third try costs nothing.
    EXPECT_EQ(Meat(), 487);
    ASSERT_TRUE(gm().TryRankUpWithCost());
    EXPECT_EQ(Meat(), 437);
    EXPECT_EQ(Gems(), 45);
    EXPECT_EQ(gm().currentRank, 2);
    for (StatType stat : game::kAllStatTypes)
        EXPECT_EQ(gm().GetStage(stat), 0);
    const game::PlayerStatsFinal& s = gm().CurrentStats();
    EXPECT_FLOAT_EQ(s.attack, (35.0f + 10.0f) * 1.1f);  // top of rank 1, with the rank bonus
    EXPECT_EQ(s.capacity, 24);
    EXPECT_FLOAT_EQ(s.hp, 110.0f);  // rank 1 had no HP stages
    EXPECT_EQ(world.store->GetInt("GM_CurrentRank"), 2);

    // Rank 3 has no table: nothing is sold, everything counts as maxed, bonuses stay those of rank 2's top.
    gm().SetRankAndAllStages(2, 1, 1, 1, 0, 0, 0, 0);
    ASSERT_TRUE(gm().TryRankUpWithCost());
    EXPECT_EQ(gm().currentRank, 3);
    EXPECT_TRUE(gm().IsAllStatsMaxedInCurrentRank());
    // Rank 2's 15 replaces rank 1's 10 instead of adding to it, so attack is 50 * 1.2 = 60.
    EXPECT_FLOAT_EQ(gm().CurrentStats().attack, (35.0f + 15.0f) * 1.2f);
    EXPECT_FLOAT_EQ(gm().CurrentStats().hp, (100.0f + 25.0f) * 1.2f);
    EXPECT_EQ(gm().CurrentStats().capacity, 26);
}

TEST_F(ProgressionTest, WithoutAnInventoryNothingIsSold) {
    LevelOptions options;
    options.withInventory = false;
    Build(options);
    EXPECT_FALSE(gm().CanUpgradeStat(StatType::Capacity));
    EXPECT_FALSE(gm().TryUpgradeStat(StatType::Capacity));
    // Everything is maxed here, so the refusals below come from the absent inventory and not from
    // an unfinished stat.
    gm().SetRankAndAllStages(1, 2, 0, 2, 0, 0, 0, 0);
    EXPECT_FALSE(gm().CanAffordRankUp());
    EXPECT_FALSE(gm().TryRankUpWithCost());
    EXPECT_EQ(gm().currentRank, 1);
}

// The rank is pulled between the lowest and highest rank of the tables, not to the nearest one
// that exists: 3 stays 3 between tables 1 and 5. With no tables there is no range, and 7 stays 7.
// A negative stage becomes 0, but a stage above what the table sells is kept, as the 3 of
// stageCrit shows.
TEST_F(ProgressionTest, RepairAfterATableChange) {
    Build();
    struct Case {
        int rankBefore;
        const char* tableRanks;
        int rankAfter;
    };
    const Case cases[] = {
        {9, "1,2", 2}, {0, "1,2", 1}, {-4, "1,2", 1}, {3, "1,5", 3}, {7, "", 7},
    };
    for (const Case& c : cases) {
        gm().ranks.clear();
        // Takes each character other than a comma as a whole rank, so the cases can only name
        // ranks of one digit.
        for (const char* p = c.tableRanks; *p; ++p)
            if (*p != ',') gm().ranks.emplace_back().rank = *p - '0';
        gm().currentRank = c.rankBefore;
        gm().stageHP = -2;
        gm().stageCrit = 3;
        gm().RecalculateForExternalChange();
        EXPECT_EQ(gm().currentRank, c.rankAfter) << c.rankBefore << " with " << c.tableRanks;
        EXPECT_EQ(gm().stageHP, 0);
        EXPECT_EQ(gm().stageCrit, 3);
    }
}

// Gains are paid level by level: 300 - 110 leaves 190 at level 2, whose price of 160 leaves 30 at
// level 3. The effect fires once for each level crossed.
TEST_F(ProgressionTest, ExperienceLevelsUpAndStopsAtTheTop) {
    Build();
    int effects = 0;
    std::vector<int> hudMax;
    gm().OnLevelUpEffect.Add([&] { ++effects; });
    gm().OnLevelExpChanged.Add([&](int, int, int maxExp) { hudMax.push_back(maxExp); });

    gm().AddExp(300);
    EXPECT_EQ(gm().playerLevel, 3);
    EXPECT_EQ(gm().currentExp, 30);
    EXPECT_EQ(effects, 2);
    EXPECT_EQ(hudMax.back(), 245);
    EXPECT_EQ(world.store->GetInt("GM_PlayerLevel"), 3);
    EXPECT_EQ(world.store->GetInt("GM_CurrentExp"), 30);

    gm().playerLevel = 29;
    // One point short of the 70000 that level 29 asks, so the next point lands exactly on the
    // limit and must level up with nothing left.
    gm().currentExp = 69999;
    gm().AddExp(1);
    EXPECT_EQ(gm().playerLevel, 30);
    EXPECT_EQ(gm().currentExp, 0);
    // At the top level the listeners get 0 as the maximum, although GetExpToNextLevel gives
    // INT_MAX there.
    EXPECT_EQ(hudMax.back(), 0);
    gm().AddExp(5000);
    EXPECT_EQ(gm().playerLevel, 30);
    EXPECT_EQ(gm().currentExp, 0);

    // One big gain crosses many levels and keeps the remainder at the top.
    gm().playerLevel = 28;
    gm().currentExp = 0;
    gm().AddExp(200000);
    EXPECT_EQ(gm().playerLevel, 30);
    EXPECT_EQ(gm().currentExp, 200000 - 70000 - 70000);

    // Levels outside 1 to 29 have no next level. INT_MAX is a price that ordinary gains do not
    // reach.
    EXPECT_EQ(gm().GetExpToNextLevel(0), INT_MAX);
    EXPECT_EQ(gm().GetExpToNextLevel(30), INT_MAX);
    EXPECT_EQ(gm().GetExpToNextLevel(1), 110);
    EXPECT_EQ(gm().GetExpToNextLevel(29), 70000);
}

TEST_F(ProgressionTest, SingletonAppSettingsAndHandOffs) {
    Build();
    const eng::Application& app = level.scene->app();
    EXPECT_EQ(app.targetFrameRate, 30);
    EXPECT_EQ(app.vSyncCount, 0);
    EXPECT_FALSE(app.screenMaySleep);
    EXPECT_TRUE(app.runInBackground);
    EXPECT_EQ(GameManager::Instance, level.gm);
    EXPECT_EQ(PlayerInventory::Instance, level.inventory);

    // A second GameManager must not take over Instance, even after a frame has run.
    GameManager& second = level.scene->CreateGameObject("Second").AddComponent<GameManager>();
    level.scene->Step(world.dt);
    EXPECT_EQ(GameManager::Instance, level.gm);
    (void)second;

    gm().OnPlayerDied();
    EXPECT_TRUE(log.Contains("[GameManager] Player Died"));

    int revives = 0;
    gm().OnReviveRequested.Add([&](const eng::Vector3& at, float invincible) {
        ++revives;
        EXPECT_FLOAT_EQ(at.x, 4.0f);
        EXPECT_FLOAT_EQ(invincible, 1.5f);
    });
    // Without a respawn point the request is dropped, which is why the count below is 1 after two
    // calls.
    gm().RevivePlayer();  // no respawn point yet
    eng::GameObject& point = level.scene->CreateGameObject("Respawn");
    point.transform().SetPosition(eng::Vector3(4.0f, 0.0f, 2.0f));
    gm().respawnPoint = &point.transform();
    gm().RevivePlayer();
    EXPECT_EQ(revives, 1);

    // Takes the component with it, so gm() must not be used from here on. Instance has to be
    // cleared, or the next scene would find a pointer to a dead object.
    level.scene->Destroy(gm().gameObject());
    level.scene->Step(world.dt);
    EXPECT_EQ(GameManager::Instance, nullptr);
}

}  // namespace
