// The shipped level in the player's language: the button beside the mute button switches every shown
// text between Korean and English, and the choice is the language of the next run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scripts/companions/CompanionPopupUI.h"
#include "Scripts/interface/EquipmentSelectionUI.h"
#include "Scripts/interface/EquipmentSlotUI.h"
#include "Scripts/interface/ObjectiveGuide.h"
#include "Scripts/interface/StatUpgradeItem.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/interface/UpgradePopup.h"
#include "Scripts/texts/GameTexts.h"
#include "Tests/Level/LevelFixture.h"

namespace {

using level_test::Level;

// Goes through the UIManager singleton, so a Level must be running when it is called.
eng::Transform& Hud() {
    return game::UIManager::Instance->transform();
}

// Walks the path one name at a time: "DeathPopup/Panel/Title" finds DeathPopup, then Panel inside
// it, then Title. A broken path or an object without text gives "(missing)", so a test fails with
// a readable value and does not crash. The result refers to the live text and follows later
// changes, so copy it to keep an old value.
const std::string& TextOf(eng::Transform& root, const char* path) {
    eng::Transform* t = &root;
    std::string rest = path;
    while (t && !rest.empty()) {
        const size_t slash = rest.find('/');
        // For the last name slash is npos, and substr then takes all that is left. The next line
        // empties rest, which ends the loop.
        t = t->Find(rest.substr(0, slash));
        rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    // Static because the function returns a reference, which would dangle if it pointed to a local
    // string.
    static const std::string missing = "(missing)";
    const eng::Text* text = t ? t->gameObject().GetComponent<eng::Text>() : nullptr;
    return text ? text->text : missing;
}

void TapLanguageButton(Level& level) {
    eng::Transform* button = Hud().Find("LanguageToggle");
    // A fatal check in a helper leaves just the helper; the calling test goes on and fails at its
    // own checks.
    ASSERT_NE(button, nullptr);
    level.scene().input().Tap(2, eng::RectTransform::Of(button->gameObject()).GetScreenRect().center());
    level.Frames(2);
}

// The weapon list is normally hidden, so the search includes inactive objects. It is opened for
// one frame to let the slots fill in their names and then closed again, which keeps it from
// covering the language button. Without a list the result is empty and the caller's comparison
// fails.
std::vector<std::string> WeaponNames(Level& level) {
    auto* list = level.scene().FindObjectOfType<game::EquipmentSelectionUI>(true);
    std::vector<std::string> names;
    if (!list) return names;
    list->gameObject().SetActive(true);
    level.Frames(1);
    for (const auto& slot : list->slots)
        names.push_back(slot ? slot->nameText->text : "");
    list->gameObject().SetActive(false);
    return names;
}

// Checks a text at each stage of its life: shown during the switch, hidden during it and opened
// afterwards, and open in a popup while the language changes back. The saved code must follow both
// switches, "en" and then "ko".
TEST(LevelLanguage, TheLanguageButtonSwitchesEveryShownTextAndTheChoiceIsTheNextRunsLanguage) {
    Level level;
    level.Frames(1);
    auto* guide = level.scene().FindObjectOfType<game::ObjectiveGuide>();
    ASSERT_TRUE(guide && guide->lineText);
    EXPECT_EQ(TextOf(Hud(), "LanguageToggle/Label"), "한국어");
    EXPECT_EQ(guide->lineText->text, "모닥불에 쓸 나무를 베세요");
    EXPECT_EQ(WeaponNames(level),
              (std::vector<std::string>{"도끼", "망치", "전투 도끼", "산탄총", "바주카"}));

    TapLanguageButton(level);
    EXPECT_EQ(game::GameTexts::Current(), game::Language::English);
    EXPECT_EQ(level.store->GetString(game::GameTexts::KEY_LANGUAGE), "en");
    EXPECT_EQ(TextOf(Hud(), "LanguageToggle/Label"), "English");
    EXPECT_EQ(guide->lineText->text, "Chop wood for the campfire");
    EXPECT_EQ(WeaponNames(level),
              (std::vector<std::string>{"Axe", "Hammer", "Battle axe", "Shotgun", "Bazooka"}));

    // Screens and popups that were hidden at the switch open in English.
    game::UIManager::Instance->ShowDeathPopup(true);
    level.Frames(1);
    EXPECT_EQ(TextOf(Hud(), "DeathPopup/Panel/Title"), "You fell");
    EXPECT_EQ(TextOf(Hud(), "DeathPopup/Panel/ReviveButton/Label"), "Revive");
    game::UIManager::Instance->ShowDeathPopup(false);
    // The popup is inactive until shown, so the search has to include inactive objects.
    auto* upgrade = level.scene().FindObjectOfType<game::UpgradePopup>(true);
    ASSERT_NE(upgrade, nullptr);
    upgrade->Show(true);
    level.Frames(1);
    EXPECT_EQ(upgrade->attackItem->statNameText->text, "Attack");
    EXPECT_EQ(upgrade->capacityItem->statNameText->text, "Bag size");
    EXPECT_EQ(upgrade->rankText->text, "RANK 1");
    upgrade->Show(false);

    game::CompanionPopupUI::Instance->Show(game::CompanionType::Hunter, "hunter_east");
    EXPECT_EQ(game::CompanionPopupUI::Instance->titleText->text, "New friend!");
    EXPECT_EQ(game::CompanionPopupUI::Instance->descText->text, "ID: hunter_east\nType: Hunter");
    // The card lies over the button; a switch made while it is up still reaches it.
    game::GameTexts::Instance->ToggleLanguage();
    // No frame runs between the switch and these checks, so shown texts must change during the
    // call itself and not wait for an update.
    EXPECT_EQ(game::CompanionPopupUI::Instance->titleText->text, "동료 획득!");
    // The labels are translated, while the id and the type name stay as they are in both
    // languages.
    EXPECT_EQ(game::CompanionPopupUI::Instance->descText->text, "ID: hunter_east\n타입: Hunter");
    EXPECT_EQ(guide->lineText->text, "모닥불에 쓸 나무를 베세요");
    EXPECT_EQ(level.store->GetString(game::GameTexts::KEY_LANGUAGE), "ko");
}

TEST(LevelLanguage, ASavedChoiceIsTheLanguageOfTheNextRunUnlessTheRunForcesOne) {
    // Runs on the store before the session starts, which makes the level see the choice as one
    // saved by an earlier run.
    const auto savedEnglish = [](eng::MemoryKeyValueStore& store) {
        store.SetString(game::GameTexts::KEY_LANGUAGE, "en");
    };
    {
        // The inner block ends this level before the next one starts. Both use the same
        // singletons, so two living levels would get in each other's way.
        Level level(savedEnglish);
        level.Frames(1);
        EXPECT_EQ(TextOf(Hud(), "LanguageToggle/Label"), "English");
        EXPECT_EQ(level.scene().FindObjectOfType<game::ObjectiveGuide>()->lineText->text,
                  "Chop wood for the campfire");
    }
    // The store says English and the run asks for Korean: the run wins on screen, and the saved
    // "en" stays for later runs.
    Level forced(savedEnglish, game::Language::Korean);
    forced.Frames(1);
    EXPECT_EQ(TextOf(Hud(), "LanguageToggle/Label"), "한국어");
    EXPECT_EQ(forced.store->GetString(game::GameTexts::KEY_LANGUAGE), "en") << "forcing saves nothing";
}

}  // namespace
