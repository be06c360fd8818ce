// The upgrade screen with partners or references missing: each step that needs one skips itself.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"
#include "Tests/Scripts/Upgrade/UpgradeFixture.h"

namespace {

using game::StatType;
using game::StatUpgradeItem;
using upgrade_test::Camp;
using upgrade_test::Options;

// Builds the camp with a partner left out, or adds components with no references, then runs the
// same open, redraw and purchase calls as a full camp. Texts preset to "untouched" are markers: if
// one survives a call, the redraw returned before writing it. Balances and stage counters show
// whether a sale went through.
TEST(UpgradeScreenFailure, WithoutProgressionTheScreenOpensButDrawsAndSellsNothing) {
    Options options;
    options.withGameManager = false;
    Camp camp(options);
    camp.Bank(100, 100);
    camp.screen.popup->rankText->text = "untouched";
    camp.Row(StatType::Attack).stageText->text = "untouched";
    camp.Open();
    EXPECT_TRUE(camp.Shown(*camp.screen.panel));
    EXPECT_EQ(camp.screen.popup->rankText->text, "untouched");
    EXPECT_EQ(camp.Row(StatType::Attack).stageText->text, "untouched");
    camp.Row(StatType::Attack).OnClickUpgrade();
    camp.screen.popup->OnClickRankUp();
    EXPECT_EQ(camp.Meat(), 100);
    EXPECT_EQ(camp.Gems(), 100);
}

// The row still draws "0/2", because its stages come from the progression. Both prices turn red,
// even the gem price of 0: with no bank, nothing counts as covered.
TEST(UpgradeScreenFailure, WithoutTheBankPricesShowShortAndNothingIsBought) {
    Options options;
    options.withInventory = false;
    Camp camp(options);
    camp.screen.popup->meatOwnText->text = "untouched";
    camp.Open();
    StatUpgradeItem& attack = camp.Row(StatType::Attack);
    EXPECT_EQ(attack.stageText->text, "0/2");
    EXPECT_EQ(attack.meatCostText->color, attack.notEnoughColor);
    EXPECT_EQ(attack.gemCostText->color, attack.notEnoughColor);
    EXPECT_FALSE(attack.upgradeButton->interactable);
    EXPECT_FALSE(attack.redDot->activeSelf());
    EXPECT_EQ(camp.screen.popup->meatOwnText->text, "untouched");
    // Invoking the handler directly goes past the disabled button, so the refusal has to come from
    // the purchase itself.
    attack.upgradeButton->onClick.Invoke();
    EXPECT_EQ(camp.gm->stageAttack, 0);
}

TEST(UpgradeScreenFailure, WithoutSoundPurchasesStillGoThrough) {
    Options options;
    options.withAudio = false;
    Camp camp(options);
    // Exactly the 10 meat of Attack stage 1.
    camp.Bank(10, 0);
    camp.Open();
    camp.Tap(*camp.Row(StatType::Attack).upgradeButton);
    EXPECT_EQ(camp.gm->stageAttack, 1);
    EXPECT_EQ(camp.Row(StatType::Attack).stageText->text, "1/2");
}

// A screen and a row with no references at all: every operation runs and skips what it lacks.
TEST(UpgradeScreenFailure, BareComponentsSkipEveryMissingReference) {
    Camp camp;
    camp.Bank(10, 0);
    eng::GameObject& popupObject = camp.scene->CreateGameObject("BarePopup");
    game::UpgradePopup& popup = popupObject.AddComponent<game::UpgradePopup>();
    eng::GameObject& rowObject = camp.scene->CreateGameObject("BareRow");
    StatUpgradeItem& row = rowObject.AddComponent<StatUpgradeItem>();
    // The popup's one reference. The camp's manager and bank are present, so the bare row can
    // still sell Attack stage 1 for 10 meat.
    popup.attackItem = row;
    popup.Show(true);
    popup.RefreshAll();
    popup.SetStatRowsVisible(true);
    popup.OnClickRankUp();
    row.Init(nullptr);
    row.OnClickUpgrade();  // bought with no screen to redraw
    EXPECT_EQ(camp.gm->stageAttack, 1);
    EXPECT_EQ(camp.Meat(), 0);
    popup.SetStatRowsVisible(false);
    EXPECT_FALSE(rowObject.activeSelf());
    camp.Frames(2);  // first frames of the bare components
}

TEST(UpgradeScreenFailure, ARowWithoutAvailabilityHidesAndStops) {
    Camp camp;
    StatUpgradeItem& crit = camp.Row(StatType::Crit);
    crit.stageText->text = "untouched";
    crit.Refresh();
    // Reads the row's own flag: the screen is still closed, so visibility through the hierarchy
    // would be false anyway.
    EXPECT_FALSE(crit.gameObject().activeSelf());
    EXPECT_EQ(crit.stageText->text, "untouched");
}

}  // namespace
