// The upgrade screen as the player sees and uses it: rank, stars, bonus, balances, stat rows with
// their prices and colours, buying stages and ranks through the buttons, and the rank-up section.
#include <gtest/gtest.h>

#include "Engine/Math/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/interface/UIManager.h"
#include "Tests/Scripts/Upgrade/UpgradeFixture.h"

namespace {

using game::StatType;
using game::StatUpgradeItem;
using upgrade_test::Camp;

// Plays the upgrade screen through its buttons and compares what it shows with the manager, the
// bank, the store and the played sounds. Expected numbers come from the fixture's price tables, so
// a changed row there changes results here. Balances and stages are set before the screen opens,
// because opening is what draws them. Tap respects a disabled button, while invoking onClick goes
// past it and tests the shop's own refusal. Two parameterised suites cover when the rank-up
// section appears and how values are formatted.
const eng::Color kWhite{1, 1, 1, 1};
const eng::Color kRed{1, 0, 0, 1};
// Colour of both prices once a row has no next stage; distinct from red, which means the balance
// is too low.
const eng::Color kDisabled{1, 1, 1, 0.4f};

// The row's cost block as a player reads it.
struct CostView {
    // Visibility through the hierarchy, so a part also reads false when a parent is hidden.
    bool block, meat, gem;
    std::string meatPrice, gemPrice;
    eng::Color meatColor, gemColor;
    bool buyable, dot;
};

// Takes a copy of the row's state, so it has to be called again after each purchase. The values
// are matched to CostView's fields by position; reordering either side, or the expected lists in
// the tests, would mix up flags of the same type without a compile error.
CostView Read(const Camp& camp, const StatUpgradeItem& row) {
    return {camp.Shown(*row.costRoot), camp.Shown(*row.meatCostRoot),   camp.Shown(*row.gemCostRoot),
            row.meatCostText->text,    row.gemCostText->text,           row.meatCostText->color,
            row.gemCostText->color,    row.upgradeButton->interactable, camp.Shown(*row.redDot)};
}

// Compares field by field without stopping, so one failure names the field that differs and the
// rest are still checked.
void ExpectCost(const CostView& got, const CostView& want) {
    EXPECT_EQ(got.block, want.block);
    EXPECT_EQ(got.meat, want.meat);
    EXPECT_EQ(got.gem, want.gem);
    EXPECT_EQ(got.meatPrice, want.meatPrice);
    EXPECT_EQ(got.gemPrice, want.gemPrice);
    EXPECT_EQ(got.meatColor, want.meatColor);
    EXPECT_EQ(got.gemColor, want.gemColor);
    EXPECT_EQ(got.buyable, want.buyable);
    EXPECT_EQ(got.dot, want.dot);
}

TEST(UpgradeScreen, HiddenAtStartOpensFromTheHudAndClosesWithItsButton) {
    Camp camp;
    EXPECT_FALSE(camp.Shown(*camp.screen.panel));
    camp.Open();
    EXPECT_TRUE(camp.Shown(*camp.screen.panel));
    camp.Tap(*camp.screen.closeButton);
    EXPECT_FALSE(camp.Shown(*camp.screen.panel));
}

TEST(UpgradeScreen, OpeningShowsRankBankAndTheRowsOfThisRank) {
    Camp camp;
    camp.Bank(15, 3);
    camp.Open();
    const game::UpgradePopup& popup = *camp.screen.popup;
    EXPECT_EQ(popup.rankText->text, "RANK 1");
    // Stops the test on a wrong count, since the loop below indexes up to 4.
    ASSERT_EQ(popup.rankStars.size(), 5u);
    EXPECT_TRUE(camp.Shown(popup.rankStars[0]->gameObject()));
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(camp.Shown(popup.rankStars[static_cast<std::size_t>(i)]->gameObject())) << i;
    // The bonus is 10% for each rank above the first: +0% here, +10% at rank 2 and +20% at rank 3
    // in the tests below.
    EXPECT_EQ(popup.rankBonusAtkText->text, "+0%");
    EXPECT_EQ(popup.rankBonusHpText->text, "+0%");
    EXPECT_EQ(popup.meatOwnText->text, "15");
    EXPECT_EQ(popup.gemOwnText->text, "3");

    StatUpgradeItem& attack = camp.Row(StatType::Attack);
    EXPECT_TRUE(camp.Shown(attack.gameObject()));
    EXPECT_EQ(attack.statNameText->text, "공격력");
    // Stages bought over the stages the table sells at this rank.
    EXPECT_EQ(attack.stageText->text, "0/2");
    EXPECT_EQ(attack.valueText->text, "+0");
    // Meat only: the gem part hides; 15 meat covers 10.
    ExpectCost(Read(camp, attack), {true, true, false, "10", "0", kWhite, kWhite, true, true});
    // Gems only, and 3 of 5 held: red, not buyable.
    ExpectCost(Read(camp, camp.Row(StatType::HP)), {true, false, true, "0", "5", kWhite, kRed, false, false});
    EXPECT_TRUE(camp.Shown(camp.Row(StatType::Capacity).gameObject()));
    EXPECT_TRUE(camp.Shown(camp.Row(StatType::AttackSpeed).gameObject()));
    // Not sold at rank 1.
    EXPECT_FALSE(camp.Shown(camp.Row(StatType::MoveSpeed).gameObject()));
    // Regen is sold from rank 3, and Crit has no row in the table at all.
    EXPECT_FALSE(camp.Shown(camp.Row(StatType::Regen).gameObject()));
    EXPECT_FALSE(camp.Shown(camp.Row(StatType::Crit).gameObject()));
    EXPECT_FALSE(camp.Shown(*camp.screen.rankUpSection));
}

TEST(UpgradeScreen, TappingBuyPaysRaisesTheStatSavesAndRedraws) {
    Camp camp;
    camp.Bank(15, 3);
    camp.Open();
    StatUpgradeItem& attack = camp.Row(StatType::Attack);
    camp.Tap(*attack.upgradeButton);

    // 15 held less the 10 meat of stage 1.
    EXPECT_EQ(camp.Meat(), 5);
    EXPECT_EQ(camp.Gems(), 3);
    EXPECT_EQ(camp.gm->stageAttack, 1);
    // Read through the computed stats, so the purchase has to reach them and not just the stage
    // counter.
    EXPECT_FLOAT_EQ(camp.gm->CurrentStats().attack, 40.0f);
    // Read from the store while the screen is still open: the purchase itself saves.
    EXPECT_EQ(camp.world.store->GetInt("GM_StageAttack"), 1);
    EXPECT_EQ(camp.Played(game::UpgradePopup::kStatUpgradeSfx), 1);

    EXPECT_EQ(attack.stageText->text, "1/2");
    // A stage's value is the total reached, not an increment. Stage 1 shows +5 and stage 2 would
    // show +10.5, not +15.5.
    EXPECT_EQ(attack.valueText->text, "+5");
    // Stage 2 costs 20 meat (5 held) and 2 gems (3 held).
    ExpectCost(Read(camp, attack), {true, true, true, "20", "2", kRed, kWhite, false, false});
    EXPECT_EQ(camp.screen.popup->meatOwnText->text, "5");
    // The other rows were redrawn against the new balance: Capacity's 5 meat is still covered.
    ExpectCost(Read(camp, camp.Row(StatType::Capacity)),
               {true, true, false, "5", "0", kWhite, kWhite, true, true});
}

TEST(UpgradeScreen, PurchasesThatCannotBePaidTakeNothing) {
    Camp camp;
    // HP needs 5 gems, so neither row can be paid.
    camp.Bank(30, 1);
    camp.gm->stageAttack = 1;  // next: 20 meat and 2 gems, only the meat is there
    camp.Open();
    StatUpgradeItem& attack = camp.Row(StatType::Attack);
    StatUpgradeItem& hp = camp.Row(StatType::HP);
    EXPECT_FALSE(attack.upgradeButton->interactable);

    camp.Tap(*attack.upgradeButton);  // a disabled button does not click
    camp.Tap(*hp.upgradeButton);
    // Even when the click gets through, the shop refuses.
    camp.Row(StatType::Capacity).stageText->text = "untouched";
    // Calls the handler without the interactable check that stopped the taps above.
    attack.upgradeButton->onClick.Invoke();
    hp.upgradeButton->onClick.Invoke();

    // Both currencies are checked before either is taken. If the 20 meat went first, 10 would be
    // left here and the gem shortage would be found too late.
    EXPECT_EQ(camp.Meat(), 30);
    EXPECT_EQ(camp.Gems(), 1);
    EXPECT_EQ(camp.gm->stageAttack, 1);
    EXPECT_EQ(camp.gm->stageHP, 0);
    EXPECT_EQ(camp.Played(game::UpgradePopup::kStatUpgradeSfx), 0);
    // A refusal redraws only its own row.
    EXPECT_EQ(camp.Row(StatType::Capacity).stageText->text, "untouched");
    EXPECT_EQ(hp.stageText->text, "0/1");
}

}  // namespace

namespace {

TEST(UpgradeScreen, TheLastStageKeepsTheRowWithDisabledPrices) {
    Camp camp;
    camp.Bank(100, 100);
    camp.Open();
    StatUpgradeItem& capacity = camp.Row(StatType::Capacity);
    // Buys Capacity's single rank-1 stage for 5 meat.
    camp.Tap(*capacity.upgradeButton);
    EXPECT_EQ(camp.gm->stageCapacity, 1);
    EXPECT_EQ(camp.gm->CurrentStats().capacity, 22);
    EXPECT_TRUE(camp.Shown(capacity.gameObject()));
    EXPECT_EQ(capacity.stageText->text, "1/1");
    EXPECT_EQ(capacity.valueText->text, "+2");
    // With no next stage there is no price: the cost parts hide, the texts fall back to "0", and
    // the button stays off although 95 meat and 100 gems are held.
    ExpectCost(Read(camp, capacity), {false, false, false, "0", "0", kDisabled, kDisabled, false, false});
}

TEST(UpgradeScreen, AFullRankTradesTheRowsForTheRankUp) {
    Camp camp;
    // Fills rank 1: two Attack stages and one each of HP, Capacity and AttackSpeed are everything
    // the table sells there. The zeros are for stats with no stage at this rank.
    camp.gm->SetRankAndAllStages(1, 2, 1, 1, 0, 0, 0, 1);
    // The gems match the price exactly, but the meat is 10 short, so one covered currency is not
    // enough.
    camp.Bank(40, 5);
    camp.Open();
    // Once the whole rank is full even the maxed rows go, unlike a single maxed row, which stays
    // visible while other stages are unsold.
    for (StatUpgradeItem* row : camp.screen.rows)
        EXPECT_FALSE(camp.Shown(row->gameObject())) << game::StatTypeName(row->statType);
    const game::UpgradePopup& popup = *camp.screen.popup;
    EXPECT_TRUE(camp.Shown(*camp.screen.rankUpSection));
    EXPECT_EQ(popup.rankUpCostMeatText->text, "50");
    EXPECT_EQ(popup.rankUpCostGemText->text, "5");
    EXPECT_FALSE(camp.screen.rankUpButton->interactable);
    EXPECT_FALSE(camp.Shown(*popup.rankUpRedDot));

    // Balances that change while open show after reopening.
    camp.Bank(60, 7);
    EXPECT_FALSE(camp.screen.rankUpButton->interactable);
    camp.Tap(*camp.screen.closeButton);
    camp.Open();
    EXPECT_TRUE(camp.screen.rankUpButton->interactable);
    EXPECT_TRUE(camp.Shown(*popup.rankUpRedDot));

    camp.Tap(*camp.screen.rankUpButton);
    EXPECT_EQ(camp.gm->currentRank, 2);
    // Stage counters belong to the current rank and start again at 0; what they earned is kept as
    // a carried value, checked below.
    EXPECT_EQ(camp.gm->stageAttack, 0);
    EXPECT_EQ(camp.Meat(), 10);
    EXPECT_EQ(camp.Gems(), 2);
    EXPECT_EQ(camp.Played(game::UpgradePopup::kRankUpSfx), 1);
    EXPECT_EQ(camp.world.store->GetInt("GM_CurrentRank"), 2);

    EXPECT_EQ(popup.rankText->text, "RANK 2");
    EXPECT_TRUE(camp.Shown(popup.rankStars[1]->gameObject()));
    EXPECT_FALSE(camp.Shown(popup.rankStars[2]->gameObject()));
    EXPECT_EQ(popup.rankBonusAtkText->text, "+10%");
    EXPECT_EQ(popup.rankBonusHpText->text, "+10%");
    EXPECT_FALSE(camp.Shown(*camp.screen.rankUpSection));
    // Rank 2 offers move speed; HP has no stages here but belongs to the rank-2 set, so it shows maxed.
    StatUpgradeItem& attack = camp.Row(StatType::Attack);
    EXPECT_TRUE(camp.Shown(attack.gameObject()));
    EXPECT_EQ(attack.stageText->text, "0/1");
    EXPECT_EQ(attack.valueText->text, "+10.5");  // the top of rank 1 carries over
    EXPECT_TRUE(camp.Shown(camp.Row(StatType::MoveSpeed).gameObject()));
    EXPECT_EQ(camp.Row(StatType::HP).stageText->text, "0/0");
    EXPECT_TRUE(camp.Shown(camp.Row(StatType::HP).gameObject()));
    EXPECT_FALSE(camp.Shown(camp.Row(StatType::Regen).gameObject()));
    EXPECT_FALSE(camp.Shown(camp.Row(StatType::Crit).gameObject()));
}

TEST(UpgradeScreen, ARankUpThatCannotBePaidTakesNothingButStillRedraws) {
    Camp camp;
    camp.gm->SetRankAndAllStages(1, 2, 1, 1, 0, 0, 0, 1);
    // One meat short of the 50, with the gems exact.
    camp.Bank(49, 5);
    camp.Open();
    // A marker that must be overwritten: a refused rank-up redraws the popup, whereas a refused
    // stat purchase redraws just its own row.
    camp.screen.popup->rankText->text = "stale";
    camp.screen.rankUpButton->onClick.Invoke();
    EXPECT_EQ(camp.gm->currentRank, 1);
    EXPECT_EQ(camp.Meat(), 49);
    EXPECT_EQ(camp.Gems(), 5);
    EXPECT_EQ(camp.Played(game::UpgradePopup::kRankUpSfx), 0);
    EXPECT_EQ(camp.screen.popup->rankText->text, "RANK 1");
}

// One pair of tables and whether a full rank 1 should offer the rank-up with them.
struct ReadyCase {
    const char* name;
    std::string stats;
    std::string rankUp;
    bool ready;
};

class RankUpReadiness : public testing::TestWithParam<ReadyCase> {};

// One Attack stage fills rank 1 in these tables. The section appears only if the rank-up table has
// a row for rank 1; otherwise the maxed Attack row stays in view, so the screen is not left empty.
TEST_P(RankUpReadiness, NeedsARankUpRowForTheCurrentRank) {
    upgrade_test::Options options;
    options.stats = GetParam().stats;
    options.rankUp = GetParam().rankUp;
    Camp camp(options);
    camp.gm->SetRankAndAllStages(1, 1, 0, 0, 0, 0, 0, 0);
    // Nothing is held, so the button can be enabled only by a price of zero.
    camp.Bank(0, 0);
    camp.Open();
    EXPECT_EQ(camp.Shown(*camp.screen.rankUpSection), GetParam().ready);
    EXPECT_EQ(camp.Shown(camp.Row(StatType::Attack).gameObject()), !GetParam().ready);
    if (GetParam().ready) {
        // A free rank-up (a row with no price) can always be afforded.
        EXPECT_EQ(camp.screen.popup->rankUpCostMeatText->text, "0");
        EXPECT_TRUE(camp.screen.rankUpButton->interactable);
    }
}

const char* const kRankOneOnly = "rank,stat,stage,value,meat,gem\n1,Attack,1,5,10,0\n";
// Adds stats for rank 2, to show that having a next rank to go to does not by itself open the
// rank-up.
const char* const kWithRankTwo = "rank,stat,stage,value,meat,gem\n1,Attack,1,5,10,0\n2,Attack,1,9,10,0\n";
const char* const kNoRankUps = "from_rank,meat,gem\n";

// The second case has a price, but from rank 2, which must not be used for rank 1. The last has no
// rank-2 stats and is still ready: the price row alone decides.
INSTANTIATE_TEST_SUITE_P(
    Screen, RankUpReadiness,
    testing::Values(ReadyCase{"NeitherPriceNorNextRank", kRankOneOnly, kNoRankUps, false},
                    ReadyCase{"PriceFromAnotherRankOnly", kRankOneOnly, "from_rank,meat,gem\n2,5,5\n", false},
                    ReadyCase{"NextRankTableWithoutRow", kWithRankTwo, kNoRankUps, false},
                    ReadyCase{"PriceRowOnly", kRankOneOnly, "from_rank,meat,gem\n1,0,0\n", true}),
    [](const testing::TestParamInfo<ReadyCase>& param) { return std::string(param.param.name); });

// Regen's text includes the base value, here 0 from stages plus 1.5. Attack's text leaves its base
// out and shows just what upgrades gave, the +15 carried from rank 2.
TEST(UpgradeScreen, RegenAtStageZeroShowsTheBaseRegeneration) {
    Camp camp;
    camp.gm->baseStat.regen = 1.5f;
    camp.gm->SetRankAndAllStages(3, 0, 0, 0, 0, 0, 0, 0);
    camp.Open();
    EXPECT_EQ(camp.Row(StatType::Regen).valueText->text, "+1.5");
    EXPECT_EQ(camp.Row(StatType::Attack).valueText->text, "+15");  // rank 2's top
    EXPECT_EQ(camp.screen.popup->rankBonusAtkText->text, "+20%");
}

TEST(UpgradeScreen, PurchasesRecomputeTheHudStatDotAtOnce) {
    Camp camp;
    camp.Bank(10, 0);  // exactly one attack stage
    // Lets the HUD compute its dot from the new balance. The assertion after it matters: if the
    // dot were never on, finding it off at the end would prove nothing.
    camp.Frames(1);
    ASSERT_TRUE(camp.hud.ui->statRedDot->activeSelf());
    camp.Open();
    camp.Row(StatType::Attack).upgradeButton->onClick.Invoke();  // no frame in between
    EXPECT_EQ(camp.gm->stageAttack, 1);
    // The bank is empty and no stage is free, so nothing is left to buy and the dot must go out
    // within the purchase call.
    EXPECT_FALSE(camp.hud.ui->statRedDot->activeSelf());
}

struct FmtCase {
    float value;
    const char* text;
};

class FmtCases : public testing::TestWithParam<FmtCase> {};

// Fmt is static and works on the number alone, so no camp is built.
TEST_P(FmtCases, Formats) {
    EXPECT_EQ(StatUpgradeItem::Fmt(GetParam().value), GetParam().text);
}

// At most two decimals, rounded, with trailing zeros dropped: 1.006 gives "1.01", 2.004 rounds to
// 2.00 and prints "2". A small negative that rounds to zero must print "0", not "-0".
INSTANTIATE_TEST_SUITE_P(Value, FmtCases,
                         testing::Values(FmtCase{3.0f, "3"}, FmtCase{2.5f, "2.5"}, FmtCase{1.25f, "1.25"},
                                         FmtCase{0.07f, "0.07"}, FmtCase{0.0f, "0"}, FmtCase{10.5f, "10.5"},
                                         FmtCase{4.0004f, "4"}, FmtCase{2.004f, "2"}, FmtCase{1.006f, "1.01"},
                                         FmtCase{-1.5f, "-1.5"}, FmtCase{-0.0004f, "0"},
                                         FmtCase{120.0f, "120"}));

}  // namespace
