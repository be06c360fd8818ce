// The equipment list with partners missing: each step that needs one skips itself and the rest of
// the screen keeps working.
#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/UI/Text.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/common/WeaponType.h"
#include "Tests/Scripts/Equipment/EquipmentFixture.h"
#include "Tests/Support/LogCapture.h"

namespace {

using namespace equipment_test;
using game::ResourceType;
using game::WeaponType;

// With withWeapons off, camp.weapons stays null, so nothing here may go through it. The panel must
// still open and close; only the rows depend on the manager.
TEST(EquipmentListMissing, WithoutAWeaponManagerTheListOpensEmpty) {
    Options options;
    options.withWeapons = false;
    Camp camp(options);
    camp.Open();
    EXPECT_TRUE(camp.IsOpen());
    EXPECT_EQ(camp.screen.contentRoot->childCount(), 0);
    EXPECT_TRUE(camp.screen.selection->slots.empty());
    camp.Frames(3);
    camp.Tap(*camp.screen.closeButton);
    EXPECT_FALSE(camp.IsOpen());
}

// The camp still writes level 5 to the store, but no GameManager is there to restore it. The
// hammer needs level 3 and stays locked, although the stored level would have opened it. The full
// bank rules out the price as the reason.
TEST(EquipmentListMissing, WithoutProgressionThePlayerCountsAsLevelZero) {
    Options options;
    options.withGameManager = false;
    Camp camp(options);
    camp.Bank(999, 999);
    camp.Open();
    EXPECT_EQ(State(camp.Slot(kAxe)), "equipped");
    EXPECT_EQ(State(camp.Slot(kHammer)), "locked");
    EXPECT_EQ(camp.Slot(kHammer).lockedText->text, "Lv 3");
}

TEST(EquipmentListMissing, WithoutABankPricesReadShortAndOnlyFreeWeaponsCanBeBought) {
    test::LogCapture log;
    Options options;
    options.withInventory = false;
    options.catalogue = game::DefaultWeaponCatalogue();
    // Repriced to level 1 and amount 0 so that the default level 5 reaches it and no bank is
    // needed. This has to happen before the camp is built, because its constructor hands the
    // catalogue to the manager.
    options.catalogue[kBattleAxe] = Priced(options.catalogue[kBattleAxe], 1, ResourceType::None, 0);
    Camp camp(options);
    camp.Open();
    game::EquipmentSlotUI& hammer = camp.Slot(kHammer);
    ASSERT_EQ(State(hammer), "purchase");
    // The price itself comes from the weapon, so it is still printed; with no bank to compare
    // against it takes the short colour.
    EXPECT_EQ(hammer.costText->text, "30");
    EXPECT_EQ(hammer.costText->color, hammer.notEnoughColor);

    camp.Buy(kHammer);
    EXPECT_FALSE(camp.weapons->IsUnlocked(WeaponType::Hammer));
    EXPECT_TRUE(log.Contains("Purchase failed for 망치"));
    EXPECT_EQ(State(hammer), "purchase");

    camp.Buy(kBattleAxe);
    EXPECT_TRUE(camp.weapons->IsUnlocked(WeaponType::BattleAxe));
    EXPECT_EQ(State(camp.Slot(kBattleAxe)), "equip");
}

TEST(EquipmentListMissing, WithoutSoundBuyingAndEquippingStillWork) {
    Options options;
    options.withAudio = false;
    Camp camp(options);
    // Exactly the hammer's price, so the zero meat at the end shows that the purchase went through
    // once.
    camp.Bank(30, 0);
    camp.Open();
    camp.Buy(kHammer);
    camp.EquipRow(kHammer);
    EXPECT_EQ(camp.weapons->currentWeapon->type, WeaponType::Hammer);
    EXPECT_EQ(camp.Meat(), 0);
}

// Only the four state objects are set on this row; its other references stay unset. At level 5 the
// hammer (Lv 3) is purchasable, the shotgun (Lv 10) is locked and the axe is held, so three binds
// walk through three states.
TEST(EquipmentListMissing, ARowWithoutLabelsIconsStarsOrButtonsStillSwitchesState) {
    Camp camp;  // level 5
    eng::GameObject& go = camp.scene->CreateGameObject("BareRow");
    game::EquipmentSlotUI& row = go.AddComponent<game::EquipmentSlotUI>();
    for (eng::Ref<eng::GameObject>* state :
         {&row.lockedObject, &row.purchaseObject, &row.equipObject, &row.equippedObject})
        *state = camp.scene->CreateGameObject("State", &go.transform());

    row.RefreshState();  // no weapon yet: nothing shows
    EXPECT_EQ(State(row), "none");
    row.Bind(camp.weapons->GetWeapon(WeaponType::Hammer));
    EXPECT_EQ(State(row), "purchase");
    row.Bind(camp.weapons->GetWeapon(WeaponType::Shotgun));
    EXPECT_EQ(State(row), "locked");
    row.Bind(camp.weapons->GetWeapon(WeaponType::Axe));
    EXPECT_EQ(State(row), "equipped");
    row.OnClickPurchase();  // already open: refused, nothing breaks
    row.OnClickEquip();
    EXPECT_EQ(State(row), "equipped");
}

TEST(EquipmentListMissing, WithoutARowTemplateNoRowsAreBuilt) {
    Camp camp;
    // Cleared before the first opening, since that is when the rows are built.
    camp.screen.selection->slotPrefab = nullptr;
    camp.Open();
    EXPECT_EQ(camp.screen.contentRoot->childCount(), 0);
    // The list still gets one null entry per weapon. Code that walks the slots therefore has to
    // check each entry, not just the size.
    ASSERT_EQ(camp.screen.selection->slots.size(), 5u);
    for (const auto& slot : camp.screen.selection->slots)
        EXPECT_FALSE(slot);
    camp.weapons->Equip(camp.weapons->GetWeapon(WeaponType::Axe));  // a redraw over empty slots
}

// Unlike the case with no template, the five objects are created here; only the lookup of the row
// component on each comes back empty.
TEST(EquipmentListMissing, ATemplateWithoutARowComponentLeavesItsSlotEmpty) {
    Camp camp;
    // The screen keeps the address of this prefab, so it is static to outlive the camp, which is
    // destroyed at the end of the test.
    static const eng::Prefab plain("PlainRow", [](eng::GameObject&) {});
    camp.screen.selection->slotPrefab = &plain;
    camp.Open();
    EXPECT_EQ(camp.screen.contentRoot->childCount(), 5);
    for (const auto& slot : camp.screen.selection->slots)
        EXPECT_FALSE(slot);
}

// One child under the content root is enough to stop the build. The existing child is not taken
// into the slots either, so the list stays empty.
TEST(EquipmentListMissing, AContentRootThatAlreadyHoldsRowsIsTakenAsBuilt) {
    Camp camp;
    camp.scene->CreateGameObject("DesignerRow", camp.screen.contentRoot);
    camp.Open();
    EXPECT_EQ(camp.screen.contentRoot->childCount(), 1);
    EXPECT_TRUE(camp.screen.selection->slots.empty());
}

TEST(EquipmentListMissing, WithoutAContentRootNothingIsBuilt) {
    Camp camp;
    // Only the selection's own reference is cleared; opening the panel does not depend on it.
    camp.screen.selection->contentRoot = nullptr;
    camp.Open();
    EXPECT_TRUE(camp.IsOpen());
    EXPECT_TRUE(camp.screen.selection->slots.empty());
}

}  // namespace
