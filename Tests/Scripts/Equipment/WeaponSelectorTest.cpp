// The weapon bar: its mark starts on the held weapon, a tap equips through the manager and the mark
// follows what the player then holds.
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Scripts/common/WeaponType.h"
#include "Scripts/interface/WeaponSelectorUI.h"
#include "Tests/Scripts/Equipment/EquipmentFixture.h"
#include "Tests/Support/LogCapture.h"

namespace {

using namespace equipment_test;
using game::WeaponType;

// What a test needs to drive the bar. Marks and buttons share an index: 0 axe, 1 hammer, 2
// shotgun. The pointers refer to objects owned by the camp's scene and are only good while it
// lives.
struct Bar {
    game::WeaponSelectorUI* bar = nullptr;
    std::vector<eng::GameObject*> marks;
    std::vector<eng::Button*> buttons;
};

// Buttons for the axe, the hammer and the shotgun, each with a mark; every mark starts shown so the
// start-up marking is visible.
Bar AddBar(Camp& camp, bool withPlayer) {
    Bar out;
    eng::GameObject& root = camp.scene->CreateGameObject("WeaponBar");
    // Kept inactive while it is wired, so that the component wakes with its player and buttons
    // already in place.
    root.SetActive(false);
    out.bar = &root.AddComponent<game::WeaponSelectorUI>();
    if (withPlayer) out.bar->player = camp.player;
    for (WeaponType type : {WeaponType::Axe, WeaponType::Hammer, WeaponType::Shotgun}) {
        eng::GameObject& buttonObject = camp.scene->CreateGameObject("Button", &root.transform());
        eng::Button& button = buttonObject.AddComponent<eng::Button>();
        eng::GameObject& mark = camp.scene->CreateGameObject("Mark", &buttonObject.transform());
        // Looks the weapon up through the manager, so the camp must have been built with weapons.
        out.bar->weaponButtons.push_back({camp.weapons->GetWeapon(type), button, mark});
        out.marks.push_back(&mark);
        out.buttons.push_back(&button);
    }
    root.SetActive(true);
    // Lets the start-up marking run before the caller reads the marks.
    camp.Frames(1);
    return out;
}

// Reads each mark's own flag, whatever the state of its parents.
std::vector<bool> Marks(const Bar& bar) {
    std::vector<bool> shown;
    for (const eng::GameObject* mark : bar.marks)
        shown.push_back(mark->activeSelf());
    return shown;
}

TEST(WeaponBar, MarksTheHeldWeaponAtStartAndFollowsTaps) {
    Options options;
    options.withPlayer = true;
    Camp camp(options);
    Bar bar = AddBar(camp, true);
    EXPECT_EQ(Marks(bar), (std::vector<bool>{true, false, false}));

    camp.Bank(30, 0);
    // The bar itself does not unlock anything, so the hammer is bought through the manager first;
    // level 5 and 30 meat are just what that needs.
    ASSERT_TRUE(camp.weapons->TryOpen(camp.weapons->GetWeapon(WeaponType::Hammer)));
    bar.buttons[1]->onClick.Invoke();
    EXPECT_EQ(camp.weapons->currentWeapon->type, WeaponType::Hammer);
    EXPECT_EQ(Marks(bar), (std::vector<bool>{false, true, false}));
}

// Two separate refusals: the shotgun needs Lv 10 at level 5, and the hammer, though unlocked,
// cannot be taken during an attack. In both the mark must stay on the axe and not move to the
// tapped button.
TEST(WeaponBar, ARefusedTapKeepsTheMarkOnTheHeldWeapon) {
    test::LogCapture log;
    Options options;
    options.withPlayer = true;
    Camp camp(options);
    Bar bar = AddBar(camp, true);

    bar.buttons[2]->onClick.Invoke();  // the shotgun is locked
    EXPECT_EQ(camp.weapons->currentWeapon->type, WeaponType::Axe);
    EXPECT_EQ(Marks(bar), (std::vector<bool>{true, false, false}));

    camp.Bank(30, 0);
    ASSERT_TRUE(camp.weapons->TryOpen(camp.weapons->GetWeapon(WeaponType::Hammer)));
    // Raised and used with no frame stepped in between, since the player's own update could clear
    // it.
    camp.player->isAttacking = true;
    bar.buttons[1]->onClick.Invoke();
    EXPECT_TRUE(log.Contains("장비 교체 불가: 공격 중"));
    EXPECT_EQ(camp.weapons->currentWeapon->type, WeaponType::Axe);
    EXPECT_EQ(Marks(bar), (std::vector<bool>{true, false, false}));
}

// With no player to ask, the bar leaves the marks as they were, here all three on. The first tap
// then settles them on a single weapon.
TEST(WeaponBar, WithoutAPlayerReferenceTheStartMarkIsLeftAsAuthored) {
    Camp camp;
    Bar bar = AddBar(camp, false);
    EXPECT_EQ(Marks(bar), (std::vector<bool>{true, true, true}));
    bar.buttons[0]->onClick.Invoke();
    EXPECT_EQ(Marks(bar), (std::vector<bool>{true, false, false}));
}

TEST(WeaponBar, WithoutAManagerATapMarksTheTappedWeapon) {
    Camp camp;
    Bar bar = AddBar(camp, false);
    // Fetched while the manager still exists; camp.weapons must not be used once its object is
    // destroyed.
    game::WeaponDataPtr hammer = camp.weapons->GetWeapon(WeaponType::Hammer);
    camp.scene->Destroy(camp.weapons->gameObject());
    // The destruction takes effect in the stepped frame, and the assertion below makes sure the
    // shared instance is gone before the tap.
    camp.Frames(1);
    ASSERT_EQ(game::WeaponManager::Instance, nullptr);
    bar.buttons[1]->onClick.Invoke();
    // The hammer was never bought, yet it gets the mark: without a manager nothing checks the
    // lock, and the tap alone decides.
    EXPECT_EQ(Marks(bar), (std::vector<bool>{false, true, false}));
}

}  // namespace
