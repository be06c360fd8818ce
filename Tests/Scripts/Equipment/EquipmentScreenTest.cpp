// The equipment list as the player sees and uses it: one row per catalogue weapon with its stars and
// one of four states, buying and equipping through the rows' buttons, and the rows following equips
// made anywhere while the list shows.
#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/common/WeaponType.h"
#include "Tests/Scripts/Equipment/EquipmentFixture.h"
#include "Tests/Support/LogCapture.h"

namespace {

using namespace equipment_test;
using game::ResourceType;
using game::WeaponType;

// The sound index these tests count on the recording device. Buying and equipping both play it, so
// a purchase followed by an equip counts 2.
constexpr int kEquipSound = 15;

TEST(EquipmentList, HudButtonOpensTheListWithOneRowPerWeaponInCatalogueOrder) {
    Camp camp;
    EXPECT_FALSE(camp.IsOpen());
    EXPECT_EQ(camp.screen.contentRoot->childCount(), 0);  // rows are built at the first opening

    camp.Open();
    ASSERT_TRUE(camp.IsOpen());
    ASSERT_EQ(camp.screen.selection->slots.size(), 5u);
    ASSERT_EQ(camp.screen.contentRoot->childCount(), 5);
    // These three arrays are indexed by catalogue row, the same order as the Row enum: index 2 is
    // the battle axe, with two attack stars and two speed stars.
    const char* names[] = {"도끼", "망치", "전투 도끼", "산탄총", "바주카"};
    const int attackStars[] = {1, 2, 2, 3, 3};
    const int speedStars[] = {2, 1, 2, 2, 3};
    // Starts far above the screen so that the first row passes the check. After that each row's
    // top must lie strictly below the bottom of the row before it, with y growing upwards.
    float previousTop = 1e9f;
    for (int i = 0; i < 5; ++i) {
        game::EquipmentSlotUI& slot = camp.Slot(i);
        ASSERT_TRUE(slot.data);
        // Compares pointers: the row must refer to the manager's own entry, not to an equal copy.
        EXPECT_EQ(slot.data, camp.weapons->weaponDataList[static_cast<std::size_t>(i)]);
        EXPECT_EQ(slot.nameText->text, names[i]);
        EXPECT_EQ(slot.iconImage->sprite, slot.data->weaponIcon);
        EXPECT_EQ(StarsShown(*slot.attackStarsRoot), attackStars[i]) << names[i];
        EXPECT_EQ(StarsShown(*slot.speedStarsRoot), speedStars[i]) << names[i];
        // A row has three star children whatever its rating; the rating only decides how many are
        // active.
        EXPECT_EQ(slot.attackStarsRoot->childCount(), 3);
        // Rows stack top to bottom without overlapping, so each button can be tapped.
        const eng::Rect rect = eng::RectTransform::Of(slot.gameObject()).GetScreenRect();
        EXPECT_LT(rect.yMax(), previousTop) << names[i];
        previousTop = rect.yMin();
    }

    // Opening again builds nothing more.
    camp.Tap(*camp.screen.closeButton);
    // Closing hides the panel but keeps its rows, so the count after the second opening is still 5
    // and not 10.
    EXPECT_FALSE(camp.IsOpen());
    camp.Open();
    EXPECT_EQ(camp.screen.contentRoot->childCount(), 5);
}

// One player level and bank, with what each of the five rows must show for them. The arrays follow
// catalogue order.
struct StateCase {
    const char* name;
    int level;
    int meat;
    int gems;
    // Per row: state, and the label it carries ("Lv n" when locked, the price when purchasable).
    const char* states[5];
    // Read only for rows that are locked or purchasable; the empty entry of an equipped row is not
    // compared with anything.
    const char* labels[5];
};

// Holds no state of its own; each case builds a fresh camp from its parameter.
class EquipmentRowStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(EquipmentRowStates, EachRowShowsExactlyOneStateWithItsLabel) {
    const StateCase& c = GetParam();
    Options options;
    options.level = c.level;
    Camp camp(options);
    // Filled before the opening, because that is when the rows are drawn from the bank.
    camp.Bank(c.meat, c.gems);
    camp.Open();
    for (int i = 0; i < 5; ++i) {
        game::EquipmentSlotUI& slot = camp.Slot(i);
        // State returns "several" when more than one object shows and "none" when nothing does, so
        // matching a single name also proves that the states exclude each other.
        const std::string state = State(slot);
        EXPECT_EQ(state, c.states[i]) << slot.data->weaponName;
        if (state == "locked") {
            EXPECT_EQ(slot.lockedText->text, c.labels[i]) << slot.data->weaponName;
        } else if (state == "purchase") {
            EXPECT_EQ(slot.costText->text, c.labels[i]) << slot.data->weaponName;
        }
    }
}

// Level 1 with 999 of both resources shows that wealth does not lift a level lock. The other cases
// have an empty bank and show that a weapon within reach is offered even when it cannot be paid
// for. Level 12 opens everything up to the shotgun's Lv 10, and level 30 also passes the bazooka's
// Lv 15. The lambda uses the case name as the test name, so names must stay unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Levels, EquipmentRowStates,
    ::testing::Values(StateCase{"Level1",
                                1,
                                999,
                                999,
                                {"equipped", "locked", "locked", "locked", "locked"},
                                {"", "Lv 3", "Lv 6", "Lv 10", "Lv 15"}},
                      StateCase{"Level5Poor",
                                5,
                                0,
                                0,
                                {"equipped", "purchase", "locked", "locked", "locked"},
                                {"", "30", "Lv 6", "Lv 10", "Lv 15"}},
                      StateCase{"Level12",
                                12,
                                0,
                                0,
                                {"equipped", "purchase", "purchase", "purchase", "locked"},
                                {"", "30", "120", "25", "Lv 15"}},
                      StateCase{"Level30",
                                30,
                                0,
                                0,
                                {"equipped", "purchase", "purchase", "purchase", "purchase"},
                                {"", "30", "120", "25", "60"}}),
    [](const ::testing::TestParamInfo<StateCase>& p) { return std::string(p.param.name); });

TEST(EquipmentList, PriceColourAndIconFollowTheBankAndTheResource) {
    Options options;
    options.level = 12;
    Camp camp(options);
    // Level 12 puts all three rows in the purchase state. The bank then meets the hammer's 30 meat
    // exactly, falls short of the battle axe's 120, and has 24 of the shotgun's 25 gems.
    camp.Bank(30, 24);
    camp.Open();
    game::EquipmentSlotUI& hammer = camp.Slot(kHammer);
    game::EquipmentSlotUI& battleAxe = camp.Slot(kBattleAxe);
    game::EquipmentSlotUI& shotgun = camp.Slot(kShotgun);
    EXPECT_EQ(hammer.costText->color, hammer.enoughColor);  // exactly the price is enough
    EXPECT_EQ(hammer.costIcon->sprite, hammer.meatSprite);
    EXPECT_EQ(battleAxe.costText->color, battleAxe.notEnoughColor);
    EXPECT_EQ(shotgun.costText->color, shotgun.notEnoughColor);  // one gem short
    EXPECT_EQ(shotgun.costIcon->sprite, shotgun.gemSprite);
    EXPECT_TRUE(shotgun.costIcon->gameObject().activeSelf());
    // Pinning the two colours, and below them the two sprites as different, keeps the checks above
    // from passing with equal values.
    EXPECT_EQ(hammer.enoughColor, eng::Color::white());
    EXPECT_EQ(hammer.notEnoughColor, eng::Color::red());
    EXPECT_NE(hammer.meatSprite, hammer.gemSprite);

    // The colours are redrawn on the next opening.
    camp.Tap(*camp.screen.closeButton);
    // Bank sets the amounts instead of adding to them: with 30 meat left over the hammer would
    // still be affordable. The two rows swap colours, the hammer now short and the shotgun
    // payable.
    camp.Bank(0, 25);
    camp.Open();
    // The row references taken before closing are still good, since reopening reuses the same
    // rows.
    EXPECT_EQ(hammer.costText->color, hammer.notEnoughColor);
    EXPECT_EQ(shotgun.costText->color, shotgun.enoughColor);
}

TEST(EquipmentList, APriceInAnotherResourceHidesTheIcon) {
    Options options;
    options.catalogue = game::DefaultWeaponCatalogue();
    // Wood has neither the meat nor the gem sprite, so the icon must be switched off while the
    // amount stays readable. Level 0 keeps the row from being locked.
    options.catalogue[kHammer] = Priced(options.catalogue[kHammer], 0, ResourceType::Wood, 10);
    Camp camp(options);
    camp.Open();
    EXPECT_EQ(State(camp.Slot(kHammer)), "purchase");
    EXPECT_FALSE(camp.Slot(kHammer).costIcon->gameObject().activeSelf());
    EXPECT_EQ(camp.Slot(kHammer).costText->text, "10");
}

TEST(EquipmentList, BuyingTakesThePriceOnceAndMakesTheWeaponEquippableNotEquipped) {
    test::LogCapture log;
    Camp camp;  // level 5: the hammer (30 meat) is within reach
    // More than the price, so that taking it once (45 - 30 = 15) differs from taking it twice or
    // emptying the bank.
    camp.Bank(45, 0);
    camp.Open();

    camp.Buy(kHammer);
    EXPECT_TRUE(camp.weapons->IsUnlocked(WeaponType::Hammer));
    EXPECT_EQ(camp.Meat(), 15);
    EXPECT_EQ(State(camp.Slot(kHammer)), "equip");
    EXPECT_EQ(State(camp.Slot(kAxe)), "equipped");
    // Buying only unlocks: the axe stays in hand until the hammer's equip button is tapped.
    EXPECT_EQ(camp.weapons->currentWeapon->type, WeaponType::Axe);
    EXPECT_TRUE(log.Contains("Purchased 망치"));
    EXPECT_EQ(camp.Played(kEquipSound), 1);

    camp.EquipRow(kHammer);
    EXPECT_EQ(camp.weapons->currentWeapon->type, WeaponType::Hammer);
    EXPECT_EQ(State(camp.Slot(kHammer)), "equipped");
    EXPECT_EQ(State(camp.Slot(kAxe)), "equip");
    EXPECT_EQ(camp.Played(kEquipSound), 2);
    // Equipping also stores the choice, as the weapon type's name in text.
    EXPECT_EQ(camp.world.store->GetString(game::WeaponManager::KEY_EQUIPPED), "Hammer");

    // And back to the axe.
    camp.EquipRow(kAxe);
    EXPECT_EQ(camp.weapons->currentWeapon->type, WeaponType::Axe);
    EXPECT_EQ(State(camp.Slot(kAxe)), "equipped");
    EXPECT_EQ(State(camp.Slot(kHammer)), "equip");
}

TEST(EquipmentList, AShortBankBuysNothingAndTakesNothing) {
    test::LogCapture log;
    Camp camp;
    // One meat under the hammer's price of 30, the closest amount that must be refused.
    camp.Bank(29, 0);
    camp.Open();
    camp.Buy(kHammer);
    EXPECT_FALSE(camp.weapons->IsUnlocked(WeaponType::Hammer));
    EXPECT_EQ(camp.Meat(), 29);
    EXPECT_EQ(State(camp.Slot(kHammer)), "purchase");
    EXPECT_TRUE(log.Contains("Purchase failed for 망치"));
    // The failure message reads "Purchase failed", which does not contain "Purchased", so this
    // really tells the two outcomes apart.
    EXPECT_FALSE(log.Contains("Purchased"));
    EXPECT_EQ(camp.Played(kEquipSound), 0);
}

TEST(EquipmentList, AFreeWeaponReadsFreeAndUnlocksOnOneTapWithoutTouchingTheBank) {
    Options options;
    options.catalogue = game::DefaultWeaponCatalogue();
    // The resource is still meat; the zero amount alone makes the label read "Free" instead of
    // "0". Level 2 is below the default level 5, so the row is on offer.
    options.catalogue[kHammer] = Priced(options.catalogue[kHammer], 2, ResourceType::Meat, 0);
    Camp camp(options);
    // Small amounts other than zero, so that any withdrawal would show in the checks at the end.
    camp.Bank(7, 3);
    camp.Open();
    game::EquipmentSlotUI& hammer = camp.Slot(kHammer);
    ASSERT_EQ(State(hammer), "purchase");
    EXPECT_EQ(hammer.costText->text, "Free");
    EXPECT_EQ(hammer.costText->color, hammer.enoughColor);

    camp.Buy(kHammer);
    EXPECT_TRUE(camp.weapons->IsUnlocked(WeaponType::Hammer));
    EXPECT_EQ(State(hammer), "equip");
    EXPECT_EQ(camp.Meat(), 7);
    EXPECT_EQ(camp.Gems(), 3);
}

TEST(EquipmentList, ALevelAboveThePlayersShowsOnlyTheLockWhateverThePrice) {
    Options options;
    options.level = 4;
    options.catalogue = game::DefaultWeaponCatalogue();
    // Needs level 7 while the player has 4. Being free and having a full bank must not matter,
    // because the level is decided before the price.
    options.catalogue[kHammer] = Priced(options.catalogue[kHammer], 7, ResourceType::None, 0);  // free
    Camp camp(options);
    camp.Bank(999, 999);
    camp.Open();
    EXPECT_EQ(State(camp.Slot(kHammer)), "locked");
    EXPECT_EQ(camp.Slot(kHammer).lockedText->text, "Lv 7");

    // Tapping the lock buys nothing.
    camp.Tap(*camp.Slot(kHammer).purchaseButton);
    EXPECT_FALSE(camp.weapons->IsUnlocked(WeaponType::Hammer));
}

TEST(EquipmentList, EquipDuringAnAttackIsRefusedAndLeavesEveryRowUnchanged) {
    test::LogCapture log;
    Options options;
    options.withPlayer = true;
    Camp camp(options);
    camp.Bank(30, 0);
    camp.Open();
    camp.Buy(kHammer);
    ASSERT_EQ(State(camp.Slot(kHammer)), "equip");
    // The purchase has already played the sound, so the refused equip is compared with this count
    // and not with zero.
    const int soundsBefore = camp.Played(kEquipSound);
    int changes = 0;
    // Added after the purchase, so it counts only the changes raised by the equip attempts below.
    camp.weapons->OnWeaponChanged.Add([&] { ++changes; });

    // The player's swing flag only holds while a monster is in reach, so the tap lands in the same
    // frame the flag is raised.
    camp.player->isAttacking = true;
    camp.Slot(kHammer).equipButton->onClick.Invoke();
    EXPECT_TRUE(log.Contains("공격 중에는 장비를 바꿀 수 없습니다."));
    EXPECT_EQ(camp.weapons->currentWeapon->type, WeaponType::Axe);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(camp.Played(kEquipSound), soundsBefore);
    // The state before the tap: the axe held, the hammer owned but not held, the rest above level
    // 5.
    const char* expected[] = {"equipped", "equip", "locked", "locked", "locked"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(State(camp.Slot(i)), expected[i]) << i;

    // Once the swing ends the same tap equips.
    camp.player->isAttacking = false;
    camp.EquipRow(kHammer);
    EXPECT_EQ(camp.weapons->currentWeapon->type, WeaponType::Hammer);
    // One change over both attempts: the refused one raised none.
    EXPECT_EQ(changes, 1);
}

TEST(EquipmentList, RowsFollowEquipsMadeElsewhereWhileTheListShows) {
    Camp camp;
    camp.Bank(30, 0);
    camp.Open();
    camp.Buy(kHammer);
    const game::WeaponDataPtr hammer = camp.weapons->GetWeapon(WeaponType::Hammer);
    const game::WeaponDataPtr axe = camp.weapons->GetWeapon(WeaponType::Axe);

    // Goes straight to the manager, past the row's button, so the rows can only learn of it
    // through the manager's change event. Both the new and the old weapon's rows have to be
    // redrawn.
    camp.weapons->Equip(hammer);
    EXPECT_EQ(State(camp.Slot(kHammer)), "equipped");
    EXPECT_EQ(State(camp.Slot(kAxe)), "equip");

    // Closed, the list does not redraw; it catches up when it opens again.
    camp.Tap(*camp.screen.closeButton);
    camp.weapons->Equip(axe);
    EXPECT_EQ(State(camp.Slot(kHammer)), "none");  // hidden with the panel: activeInHierarchy is false
    camp.Open();
    EXPECT_EQ(State(camp.Slot(kAxe)), "equipped");
    EXPECT_EQ(State(camp.Slot(kHammer)), "equip");

    // After a reopening it still follows equips made elsewhere.
    camp.weapons->Equip(hammer);
    EXPECT_EQ(State(camp.Slot(kHammer)), "equipped");
    EXPECT_EQ(State(camp.Slot(kAxe)), "equip");
}

TEST(EquipmentList, BindingARowReplacesTheTemplatesOwnClickActions) {
    Camp camp;
    camp.Bank(30, 0);
    camp.Open();
    game::EquipmentSlotUI& hammer = camp.Slot(kHammer);
    int stray = 0;
    // These listeners stand in for actions a template might bring along. Each button now has two:
    // the row's own from the first binding and the stray one.
    hammer.purchaseButton->onClick.AddListener([&] { ++stray; });
    hammer.equipButton->onClick.AddListener([&] { ++stray; });

    // Binding must clear the listeners before adding its own. Without the clearing, a rebound row
    // would run its purchase more than once per tap.
    hammer.Bind(hammer.data);  // rebinding, as a template's designer actions would be
    EXPECT_EQ(hammer.purchaseButton->onClick.listenerCount(), 1);
    EXPECT_EQ(hammer.equipButton->onClick.listenerCount(), 1);
    camp.Buy(kHammer);
    EXPECT_EQ(stray, 0);
    EXPECT_TRUE(camp.weapons->IsUnlocked(WeaponType::Hammer));
}

TEST(EquipmentList, StarsShowTheFirstNChildren) {
    Camp camp;
    camp.Open();
    eng::Transform& root = *camp.Slot(kAxe).attackStarsRoot;
    // The cases run on the same root, 2, 0, 5, 1, so each call has to undo the one before: it must
    // hide stars as well as show them. A rating of 5 over three children shows all three and must
    // not reach past the last.
    const struct {
        int stars;
        bool shown[3];
    } cases[] = {{2, {true, true, false}},
                 {0, {false, false, false}},
                 {5, {true, true, true}},
                 {1, {true, false, false}}};
    for (const auto& c : cases) {
        game::EquipmentSlotUI::SetStars(&root, c.stars);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(root.GetChild(i)->gameObject().activeSelf(), c.shown[i]) << c.stars << " star " << i;
    }
}

}  // namespace
