// What survives a restart: the "GM_" progress keys and the banked inventory record, restored by a
// new scene over the same store whichever of the table loader and the progression starts first.
#include <string>
#include <tuple>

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

class RestartTest : public testing::TestWithParam<bool> {};

TEST_P(RestartTest, ProgressAndBankComeBackWithTheStatsApplied) {
    const bool loaderFirst = GetParam();
    test::TestWorld world;
    test::LogCapture log;
    {
        // Lives only inside this block, so the first scene is destroyed before the second one
        // starts and the store is all they share.
        Level first = BuildLevel(world);
        first.inventory->TryAdd(ResourceType::Meat, 200);
        first.inventory->TryAdd(ResourceType::Gem, 20);
        first.inventory->TryAdd(ResourceType::Wood, 9);
        // The purchases follow the table: both Attack and both Capacity stages complete rank 1,
        // the rank-up then opens HP, and one HP stage is bought in rank 2.
        ASSERT_TRUE(first.gm->TryUpgradeStat(StatType::Attack));
        ASSERT_TRUE(first.gm->TryUpgradeStat(StatType::Attack));
        ASSERT_TRUE(first.gm->TryUpgradeStat(StatType::Capacity));
        ASSERT_TRUE(first.gm->TryUpgradeStat(StatType::Capacity));
        ASSERT_TRUE(first.gm->TryRankUpWithCost());
        ASSERT_TRUE(first.gm->TryUpgradeStat(StatType::HP));
        // Level 1 asks 110, so 130 gives level 2 with 20 left over.
        first.gm->AddExp(130);
        first.scene->RunFor(0.5f);
    }
    EXPECT_EQ(world.store->GetInt("GM_CurrentRank"), 2);
    EXPECT_EQ(world.store->GetInt("GM_StageHP"), 1);
    // Two stages were bought, but the rank-up set the count back to 0, and that is what has to be
    // stored.
    EXPECT_EQ(world.store->GetInt("GM_StageAttack"), 0);
    EXPECT_EQ(world.store->GetInt("GM_PlayerLevel"), 2);
    EXPECT_EQ(world.store->GetInt("GM_CurrentExp"), 20);
    // 200 - (10 + 20 + 5 + 8) - 50 - 12 meat; 20 - (1 + 2) - 5 - 2 gems.
    EXPECT_EQ(world.store->GetString("HWL_Inventory_V1"), R"({"version":1,"wood":9,"meat":95,"gem":10})");

    LevelOptions options;
    options.loaderFirst = loaderFirst;
    Level second = BuildLevel(world, options);
    second.scene->RunFor(0.2f);
    const GameManager& gm = *second.gm;
    EXPECT_EQ(gm.currentRank, 2);
    EXPECT_EQ(gm.stageHP, 1);
    EXPECT_EQ(gm.playerLevel, 2);
    EXPECT_EQ(gm.currentExp, 20);
    const game::PlayerStatsFinal& s = gm.CurrentStats();
    EXPECT_EQ(s.rank, 2);
    // Attack has no stage in rank 2 yet, so it keeps the 10 from the top of rank 1, while HP below
    // already uses the 25 of its own first stage.
    EXPECT_FLOAT_EQ(s.attack, (35.0f + 10.0f) * 1.1f);
    EXPECT_FLOAT_EQ(s.hp, (100.0f + 25.0f) * 1.1f);
    EXPECT_EQ(s.capacity, 24);
    EXPECT_EQ(gm.GetNextStageCost(StatType::Attack), (GameManager::Cost{30, 3}));
    EXPECT_EQ(gm.GetRankUpCost(2), (GameManager::Cost{80, 8}));
    EXPECT_EQ(second.inventory->GetAmount(ResourceType::Meat), 95);
    EXPECT_EQ(second.inventory->GetAmount(ResourceType::Gem), 10);
    EXPECT_EQ(second.inventory->GetAmount(ResourceType::Wood), 9);
    // The used space is not part of the record. It is counted again from the amounts: 95 + 10 + 9
    // = 114.
    EXPECT_EQ(second.inventory->currentUsed, 114);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// Bool() runs the test with false and true, and the lambda turns the value into the end of the
// test name. The names must differ and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Progression, RestartTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "LoaderStartsFirst" : "ProgressionStartsFirst";
                         });

// Stored values are trusted as read: only a table load after them pulls them into the tables.
TEST(Restart, AStoredRankWithoutATableIsRepairedByTheNextTableLoad) {
    test::TestWorld world;
    // Written before any scene exists, so the start-up code reads these as if an earlier run had
    // saved them.
    world.store->SetInt("GM_CurrentRank", 7);
    world.store->SetInt("GM_StageCapacity", -3);
    test::LogCapture log;

    // The default order starts the loader after the GameManager, so the table load finds rank 7
    // and stage -3 already read and pulls them to 2 and 0.
    Level tablesLater = BuildLevel(world);
    EXPECT_EQ(tablesLater.gm->currentRank, 2);
    EXPECT_EQ(tablesLater.gm->stageCapacity, 0);
    EXPECT_EQ(tablesLater.gm->CurrentStats().capacity, 24);  // rank 1's top bonus
    EXPECT_EQ(world.store->GetInt("GM_CurrentRank"), 7);     // repairs are not saved
    // Ends this scene before the next BuildLevel. The store still holds 7, so the second half
    // begins from the same bad value.
    tablesLater = {};

    LevelOptions options;
    options.loaderFirst = true;
    Level tablesFirst = BuildLevel(world, options);
    EXPECT_EQ(tablesFirst.gm->currentRank, 7);
    // Neither rank 7 nor the rank below it has a table, so there is no bonus to fall back on and
    // the base of 20 remains.
    EXPECT_EQ(tablesFirst.gm->CurrentStats().capacity, 20);
    tablesFirst.loader->LoadAll();
    EXPECT_EQ(tablesFirst.gm->currentRank, 2);
    EXPECT_EQ(tablesFirst.gm->CurrentStats().capacity, 24);
}

struct InventoryTest : testing::Test {
    test::TestWorld world;
    test::LogCapture log;
    Level level;
    // No inventory can report -1, so a value still at -1 means that no label event has arrived.
    int wood = -1, meat = -1, gem = -1;
    void Build(bool watchLabels = false) {
        LevelOptions options;
        options.withLoader = false;
        // Subscribes before Awake and Start run. Subscribing after BuildLevel would miss the event
        // sent at start-up.
        if (watchLabels) options.onBuilt = [this](Level& built) { Watch(*built.inventory); };
        level = BuildLevel(world, options);
    }
    game::PlayerInventory& inv() { return *level.inventory; }
    void Watch(game::PlayerInventory& inventory) {
        inventory.OnLabelsChanged.Add([this](int w, int m, int g) {
            wood = w;
            meat = m;
            gem = g;
        });
    }
};

// TryConsume with too little takes nothing and does not even save. TryConsumeWood is different:
// asked for 10 with 3 in hand it takes the 3 and succeeds, and fails only when there is no wood at
// all.
TEST_F(InventoryTest, ConsumingIsAllOrNothingWoodTakesWhatThereIs) {
    Build();
    inv().TryAdd(ResourceType::Gem, 4);
    const int saves = world.store->saveCount();
    const std::string record = world.store->GetString("HWL_Inventory_V1");
    EXPECT_FALSE(inv().TryConsume(ResourceType::Gem, 5));
    EXPECT_EQ(inv().GetAmount(ResourceType::Gem), 4);
    EXPECT_EQ(world.store->saveCount(), saves);
    EXPECT_EQ(world.store->GetString("HWL_Inventory_V1"), record);

    inv().TryAdd(ResourceType::Wood, 3);
    EXPECT_TRUE(inv().TryConsumeWood(ResourceType::Wood, 10));
    EXPECT_EQ(inv().GetAmount(ResourceType::Wood), 0);
    EXPECT_FALSE(inv().TryConsumeWood(ResourceType::Wood, 10));
    // Only the 4 gems are left, so the used space has followed the wood down to 0.
    EXPECT_EQ(inv().currentUsed, 4);

    inv().ChitInventoryMeat();
    EXPECT_EQ(inv().GetAmount(ResourceType::Meat), 1000);
    EXPECT_EQ(world.store->GetString("HWL_Inventory_V1"), R"({"version":1,"wood":0,"meat":1000,"gem":4})");
}

TEST_F(InventoryTest, LabelsShowTheCountsFromStartUpAndAfterARestart) {
    Build(true);
    EXPECT_EQ(std::tie(wood, meat, gem), std::make_tuple(0, 0, 0));
    inv().TryAdd(ResourceType::Meat, 7);
    EXPECT_EQ(meat, 7);

    // Assigning the new level directly would build the second inventory while the first still
    // holds Instance, so the old scene is dropped first.
    level = {};
    // Reset so that the 7 below can only come from the start-up event of the new scene.
    meat = -1;
    Build(true);
    EXPECT_EQ(std::tie(wood, meat, gem), std::make_tuple(0, 7, 0));
}

// Each field is judged alone: a negative amount, a string or a fraction reads as 0 while the other
// fields keep their values. A record without a version is accepted, and text that is not JSON
// gives an empty inventory without an error.
TEST_F(InventoryTest, StoredRecordsAreReadTolerantly) {
    struct Case {
        const char* stored;
        int wood, meat, gem;
    };
    const Case cases[] = {
        {R"({"version":1,"wood":-3,"meat":2,"gem":1})", 0, 2, 1},
        {R"({"meat":5})", 0, 5, 0},
        {R"({"version":1,"wood":"lots","meat":2.5,"gem":3})", 0, 0, 3},
        {"not json", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        world.store->SetString("HWL_Inventory_V1", c.stored);
        Build();
        EXPECT_EQ(inv().GetAmount(ResourceType::Wood), c.wood) << c.stored;
        EXPECT_EQ(inv().GetAmount(ResourceType::Meat), c.meat) << c.stored;
        EXPECT_EQ(inv().GetAmount(ResourceType::Gem), c.gem) << c.stored;
        EXPECT_EQ(inv().currentUsed, c.wood + c.meat + c.gem) << c.stored;
        // Frees Instance for the next case, whose inventory must be the one that reads the new
        // record.
        level = {};
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// The newcomer gives way and the first keeps its contents. It is removed during the Step, so extra
// must not be used after that call.
TEST_F(InventoryTest, ASecondInventoryRemovesItself) {
    Build();
    inv().TryAdd(ResourceType::Wood, 2);
    auto& extra = level.scene->CreateGameObject("Extra").AddComponent<game::PlayerInventory>();
    (void)extra;
    level.scene->Step(world.dt);
    EXPECT_EQ(game::PlayerInventory::Instance, level.inventory);
    EXPECT_EQ(level.scene->FindObjectsOfType<game::PlayerInventory>().size(), 1u);
    EXPECT_EQ(inv().GetAmount(ResourceType::Wood), 2);
}

}  // namespace
