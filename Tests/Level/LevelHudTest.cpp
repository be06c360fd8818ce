// The HUD pieces the level adds beside the main display: the campfire's fuel gauge with the price over
// the deposit pad, the backpack's load and the mute button, each wired to the live game.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Storage/SnapshotKeyValueStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/audio/SoundToggleButton.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/campfire/CampfireUI.h"
#include "Scripts/campfire/CampfireUpgradeZone.h"
#include "Scripts/interface/BackpackUIController.h"
#include "Scripts/interface/SaveFailureLine.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Tests/Engine/Storage/FakeTextSlot.h"
#include "Tests/Level/LevelFixture.h"
#include "Tests/Support/LogCapture.h"

namespace {

using level_test::Level;

// The expected colours are written out here and not read from the components, so a change of
// colour in the level has to be repeated here. Red serves both the low fuel gauge and the full
// bag.
const eng::Color kInk = eng::Color::Hex(0x1D2B3A);
const eng::Color kRedDot = eng::Color::Hex(0xFF3B30);
const eng::Color kFire = eng::Color::Hex(0xFFB23F);

// Looked up again on each call and dereferenced without a check, so the level must have started
// with its tagged player in place.
eng::GameObject& Player(Level& level) {
    return *level.scene().FindWithTag("Player");
}

// Follows one stock of wood down to nothing. With m as one minute's take, the gauge shows the bare
// amount while at least a minute's wood is left and "amount/m" in red below that. If m were 4, the
// bank would get 7 and the text would go "0/4", "7", "3/4" and "0/4" again. The stock of 2m - 1
// needs m to be at least 2, or the fire would already be out at the middle check.
TEST(LevelHud, TheFuelGaugeFollowsTheBankedWoodWhileTheFireBurnsItDown) {
    Level level;
    level.Frames(1);
    auto* gauge = level.scene().FindObjectOfType<game::CampfireUI>();
    ASSERT_NE(gauge, nullptr);
    auto* fire = level.scene().FindObjectOfType<game::CampfireManager>();
    ASSERT_EQ(gauge->campfire.get(), fire);
    // Fatal, because everything below reads through these references without checking them again.
    ASSERT_TRUE(gauge->fuelSlider && gauge->fuelText && gauge->fillImage && gauge->upgradeZoneUI &&
                gauge->upgradeGemText);
    EXPECT_TRUE(gauge->gameObject().activeInHierarchy());

    struct Shown {
        std::string text;
        eng::Color textColor, fillColor;
        float value, max;
    };
    // Reads the gauge at the moment of the call and returns copies. After stepping the level it
    // has to be called again, or s still holds the old picture.
    auto shown = [&] {
        return Shown{gauge->fuelText->text, gauge->fuelText->color, gauge->fillImage->color,
                     gauge->fuelSlider->value(), gauge->fuelSlider->maxValue()};
    };
    // The level's own minute: the fire's take per minute at level 1, and the gauge holds three of them.
    const int m = fire->woodConsumePerMinute();
    const std::string minute = std::to_string(m);
    Shown s = shown();
    EXPECT_EQ(s.text, "0/" + minute) << "a new game: no wood, the fire is out";
    EXPECT_EQ(s.textColor, kRedDot);
    EXPECT_EQ(s.fillColor, kRedDot);
    // The bar's full length is three minutes of wood, so with m at 4 it would end at 12.
    EXPECT_EQ(s.max, 3.0f * m);
    EXPECT_EQ(s.value, 0.0f);

    // A minute's wood and most of another.
    game::PlayerInventory::Instance->TryAdd(game::ResourceType::Wood, 2 * m - 1);
    // The wood is put straight into the bank, skipping the backpack and the delivery. The frames
    // let the fire notice it and relight, and the gauge redraw.
    level.Frames(2);
    ASSERT_TRUE(fire->IsBurning());
    s = shown();
    EXPECT_EQ(s.text, std::to_string(2 * m - 1));
    EXPECT_EQ(s.textColor, kInk);
    EXPECT_EQ(s.fillColor, kFire);
    EXPECT_EQ(s.value, 2.0f * m - 1);

    // Half a second more than a minute, so that the whole minute's take is gone despite the frame
    // steps and the two frames already run. That leaves 2m - 1 - m = m - 1, one short of a minute,
    // which turns the text red.
    level.Seconds(60.5);  // one minute's burn
    ASSERT_TRUE(fire->IsBurning());
    s = shown();
    EXPECT_EQ(s.text, std::to_string(m - 1) + "/" + minute);
    EXPECT_EQ(s.textColor, kRedDot);
    EXPECT_EQ(s.value, m - 1.0f);

    level.Seconds(60.0);  // the last wood burns and the fire goes out
    EXPECT_FALSE(fire->IsBurning());
    EXPECT_EQ(gauge->fuelText->text, "0/" + minute);
}

// The price for level 2 is 10 gems, paid in two visits: 7 leave 3 to pay, and the next 3 complete
// it. The part already paid has to survive the player stepping off the pad in between.
TEST(LevelHud, ThePriceHangsOverTheDepositPadWhileItShowsAndCountsDownThePayment) {
    Level level;
    level.Frames(1);
    auto* gauge = level.scene().FindObjectOfType<game::CampfireUI>();
    auto* fire = level.scene().FindObjectOfType<game::CampfireManager>();
    ASSERT_TRUE(gauge && fire && fire->upgradeZone);
    game::CampfireUpgradeZone* pad = fire->upgradeZone.get();
    eng::GameObject& price = *gauge->upgradeZoneUI;
    // As a child of the pad the price moves with it and is hidden whenever the pad is. That is why
    // the checks on the price use activeInHierarchy, which takes the parents into account, and not
    // activeSelf.
    EXPECT_TRUE(price.transform().IsChildOf(pad->transform()));
    EXPECT_GT(price.transform().position().y, 2.0f) << "above the pad, over the player's head";
    EXPECT_FALSE(price.activeInHierarchy()) << "level 2 waits for player level 4: no purchase to show";

    // Sets the level directly, without earning experience. The frames after it give the fire time
    // to open the pad and the gauge time to show the price.
    game::GameManager::Instance->playerLevel = 4;
    level.Frames(2);
    ASSERT_TRUE(pad->gameObject().activeSelf());
    EXPECT_TRUE(price.activeInHierarchy());
    EXPECT_EQ(gauge->upgradeGemText->text, "10");

    // Seven gems banked, the player steps onto the pad and pays them one by one.
    game::PlayerInventory::Instance->TryAdd(game::ResourceType::Gem, 7);
    Player(level).transform().SetPosition(pad->transform().position());
    // Long enough for seven single payments. The bank at 0 and the price at 3 together show that
    // each gem taken was counted once.
    level.Seconds(2.0);
    EXPECT_EQ(game::PlayerInventory::Instance->GetAmount(game::ResourceType::Gem), 0);
    EXPECT_EQ(gauge->upgradeGemText->text, "3");

    // Out of gems the player steps off, banks the rest and comes back to finish the purchase.
    Player(level).transform().SetPosition({0.0f, 0.0f, -6.0f});
    // Time away from the pad, so that coming back counts as a new visit.
    level.Seconds(0.5);
    game::PlayerInventory::Instance->TryAdd(game::ResourceType::Gem, 3);
    Player(level).transform().SetPosition(pad->transform().position());
    level.Seconds(2.0);
    // The last gem raises the fire's level, and the price goes away in the same stretch of time
    // because the next level has its own player level to wait for.
    EXPECT_EQ(fire->currentLevel, 2);
    EXPECT_FALSE(price.activeInHierarchy()) << "level 3 waits for player level 12";
}

// One piece of wood goes the whole way: spawned from its pool, picked up, shown in the bag, then
// banked at the camp. The display must be hidden at both ends, when the bag is empty.
TEST(LevelHud, TheBackpackShowsWhatThePlayerPicksUpUntilItIsDelivered) {
    Level level;
    level.Frames(1);
    auto* display = level.scene().FindObjectOfType<game::BackpackUIController>();
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->uiRoot && display->capacitySlider && display->capacityText && display->fillImage);
    ASSERT_EQ(display->resourceUIList.size(), 3u);
    EXPECT_FALSE(display->uiRoot->activeSelf()) << "nothing carried: nothing shown";

    const eng::Vector3 at = Player(level).transform().position();
    // Placed 1 m to the side and a little above the ground, near enough for the player to collect
    // it without being moved. The spawn is checked first, so an empty pool is not mistaken for a
    // failed pickup.
    ASSERT_NE(game::ObjectPoolManager::Instance->SpawnFromPool(
                  "Drop_Wood", at + eng::Vector3{1.0f, 0.8f, 0.0f}, eng::Quaternion::identity()),
              nullptr);
    level.Seconds(3.0);
    game::Backpack* bag = game::Backpack::Instance;
    ASSERT_EQ(bag->GetAmount(game::ResourceType::Wood), 1);
    EXPECT_TRUE(display->uiRoot->activeSelf());
    EXPECT_EQ(display->capacityText->text, "Bag (1/" + std::to_string(bag->maxCapacity) + ")");
    // The bar counts pieces and not a share of the bag: one piece reads 1, whatever the capacity
    // is.
    EXPECT_EQ(display->capacitySlider->value(), 1.0f);
    EXPECT_EQ(display->fillImage->color, display->normalColor);
    // Rows of resources that are not carried must be hidden, so the count is read just for the
    // wood row.
    for (const game::ResourceUI& row : display->resourceUIList) {
        const bool wood = row.type == game::ResourceType::Wood;
        EXPECT_EQ(row.rootObject->activeSelf(), wood);
        if (wood) {
            EXPECT_EQ(row.countText->text, "1");
        }
    }

    // Adds exactly what still fits: with 1 piece inside, that is the capacity less 1. It brings
    // the bag to the very point where the colour changes.
    ASSERT_TRUE(bag->TryAdd(game::ResourceType::Wood, bag->GetRemainingCapacity()));
    level.Frames(1);
    EXPECT_EQ(display->fillImage->color, kRedDot) << "a full bag turns the bar red";

    // Into the camp: the delivery zone banks everything and the display hides again.
    Player(level).transform().SetPosition({0.0f, 0.0f, -1.0f});
    level.Seconds(6.0);
    EXPECT_EQ(bag->GetUsedCapacity(), 0);
    EXPECT_FALSE(display->uiRoot->activeSelf());
}

// Starts from a new store, where the sound is on. The first tap mutes and the second brings the
// sound back, and each time the manager, the icon and the saved value must agree.
TEST(LevelHud, TheMuteButtonTogglesTheSoundWhenTapped) {
    Level level;
    level.Frames(1);
    auto* toggle = level.scene().FindObjectOfType<game::SoundToggleButton>();
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->icon);
    // Compares addresses, so it proves that the icon is a separate object. Otherwise switching the
    // sprite would replace the button's background.
    EXPECT_NE(&toggle->icon->gameObject(), &toggle->gameObject()) << "the icon, not the background";
    EXPECT_EQ(toggle->icon->sprite, toggle->spriteOn);

    const eng::Rect rect = eng::RectTransform::Of(toggle->gameObject()).GetScreenRect();
    // A lower limit on the button's size on screen, so that a finger can hit it.
    EXPECT_GE(rect.width, 48.0f);
    EXPECT_GE(rect.height, 48.0f);
    game::AudioManager* audio = game::AudioManager::Instance;
    for (bool muted : {true, false}) {
        level.scene().input().Tap(3, rect.center());
        // The tap is only queued as input; the frames let it reach the button and the icon follow.
        level.Frames(2);
        EXPECT_EQ(audio->IsMasterMuted(), muted);
        EXPECT_EQ(toggle->icon->sprite, muted ? toggle->spriteOff : toggle->spriteOn);
        EXPECT_EQ(level.store->GetInt("MASTER_MUTED"), muted ? 1 : 0);
    }
}

// The names are looked up directly under the HUD root, so a renamed or newly nested piece fails at
// the lookup. A piece added to the HUD is not covered until its name joins the list.
TEST(LevelHud, TheHudPiecesSitOnScreenWithoutCoveringEachOther) {
    Level level;
    level.Frames(1);
    eng::Transform& hud = game::UIManager::Instance->transform();
    const char* pieces[] = {"LevelBadge",    "ExpBar",         "HpBar",           "PlayTime",
                            "WoodCount",     "MeatCount",      "GemCount",        "EquipmentButton",
                            "UpgradeButton", "CampfireGauge",  "BackpackDisplay", "SoundToggle",
                            "BankDisplay",   "ObjectiveGuide", "LanguageToggle"};
    std::vector<std::pair<std::string, eng::Rect>> rects;
    // Has to match the screen size the level starts with, since the rectangles below are in screen
    // units.
    const eng::Vector2 screen{720.0f, 1280.0f};
    for (const char* name : pieces) {
        eng::Transform* piece = hud.Find(name);
        ASSERT_NE(piece, nullptr) << name;
        const eng::Rect r = eng::RectTransform::Of(piece->gameObject()).GetScreenRect();
        EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= screen.x && r.yMax() <= screen.y)
            << name << " leaves the screen";
        rects.emplace_back(name, r);
    }
    // Starting j after i compares each pair once and no piece with itself: 15 pieces make 105
    // pairs.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const eng::Rect& a = rects[i].second;
            const eng::Rect& b = rects[j].second;
            // Strict comparisons, so pieces that share an edge do not overlap: one ending at x =
            // 100 and one starting there are fine.
            const bool overlap =
                a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
            EXPECT_FALSE(overlap) << rects[i].first << " covers " << rects[j].first;
        }
    // Later children are drawn over earlier ones, so the popup has to be last to cover the rest.
    EXPECT_EQ(hud.GetChild(hud.childCount() - 1)->gameObject().name, "DeathPopup")
        << "the death popup covers the whole HUD";
}

// While saving fails (storage full, or a first read refused) one line on the HUD says so; it goes as soon
// as a save gets through.
TEST(LevelHud, OneLineSaysSavingFailsUntilItWorksAgain) {
    // Each round has one kind of failure and its own store and session, so nothing carries over.
    // The message must be the same in both.
    for (bool refuseFirstRead : {false, true}) {
        SCOPED_TRACE(refuseFirstRead ? "the first read was refused" : "the storage is full");
        // The state is shared: the store owns the slot, while the test keeps this handle to switch
        // the refusals off later.
        auto slot = std::make_shared<storage_test::TextSlotState>();
        slot->refuseReads = refuseFirstRead;
        slot->refuseWrites = !refuseFirstRead;
        test::LogCapture quiet;
        // The session is built by hand because the Level fixture makes its own memory store, which
        // cannot fail to save.
        auto store =
            std::make_shared<eng::SnapshotKeyValueStore>(std::make_unique<storage_test::FakeTextSlot>(slot));
        game::GameSession session;
        game::GameSession::Config config;
        config.level.dataDir = level_test::DataDir();
        config.store = store;
        std::string error;
        ASSERT_TRUE(session.Start(config, error)) << error;
        auto* follower = session.scene().FindObjectOfType<game::SaveFailureLine>();
        ASSERT_NE(follower, nullptr);
        ASSERT_TRUE(follower->line);
        eng::Text* text = follower->line->GetComponentInChildren<eng::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, "저장 실패 · 다시 시도하는 중");

        // A changed value gives Save something to write. The line reacts in the step that follows
        // and not inside Save itself, so the step must come before the check.
        store->SetInt("GM_PlayerLevel", 2);
        store->Save();
        session.Step();
        EXPECT_TRUE(follower->line->activeInHierarchy());

        slot->refuseReads = false;
        slot->refuseWrites = false;
        // A new value again, so there is a fresh write that can succeed once both refusals are
        // off.
        store->SetInt("GM_PlayerLevel", 3);
        store->Save();
        session.Step();
        EXPECT_FALSE(follower->line->activeInHierarchy());
        // The line could vanish while data still waits, so this also checks that the earlier,
        // refused change has been written out.
        EXPECT_FALSE(store->hasPendingChanges());
    }
}

}  // namespace
