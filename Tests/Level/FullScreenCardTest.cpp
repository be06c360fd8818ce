// The level's full screens (upgrades, equipment) on screens from the smallest phone to a tablet and a
// landscape window, with and without a notch: the card lies inside the safe area, its close control
// keeps one place and a thumb's size, and a tap beside the card closes it while a tap on it does not.
#include <gtest/gtest.h>

#include <string>

#include "Engine/App/Screen.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/interface/EquipmentSelectionUI.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/interface/UpgradePopup.h"
#include "Tests/Level/LevelFixture.h"

namespace {

using level_test::Level;

// Sizes are in device pixels; multiplying by cssPerPixel gives CSS pixels, so 720 x 1280 at 0.5 is
// a 360 x 640 screen.
struct ScreenCase {
    const char* what;
    int width, height;
    eng::ScreenInsets insets;
    float cssPerPixel;  // the device's pixel ratio, inverted
};

const ScreenCase kScreens[] = {
    {"the smallest phone, 360 x 640 CSS px", 720, 1280, {}, 0.5f},
    {"a phone with a notch and a home bar", 780, 1688, {0, 94, 0, 68}, 0.5f},
    {"a tablet, 820 x 1180 CSS px", 1640, 2360, {}, 0.5f},
    {"a landscape desktop window", 1280, 720, {}, 1.0f},
};

eng::Rect ScreenRect(const eng::Transform& t) {
    return eng::RectTransform::Of(t.gameObject()).GetScreenRect();
}

// One screen under test: panel is the object whose active state tells open from closed, and
// openButton is what the test taps to open it. Either may be null until the loop asserts them.
struct FullScreen {
    const char* name;
    eng::GameObject* panel;
    eng::Transform* openButton;
};

// Opens each screen by its button at each size, measures the card, taps on it and then beside it.
// Each pass ends with the screen closed, which the next one relies on to reach its own button.
TEST(FullScreenCard, FitsTheSafeAreaClosesBesideTheCardAndKeepsItsCloseControlInOnePlace) {
    Level level;
    level.Frames(2);
    eng::Scene& scene = level.scene();
    auto* upgrade = scene.FindObjectOfType<game::UpgradePopup>(true);
    auto* equipment = scene.FindObjectOfType<game::EquipmentSelectionUI>(true);
    ASSERT_TRUE(upgrade && equipment && game::UIManager::Instance);
    const FullScreen screens[] = {
        {"upgrade", upgrade->panel.get(), &upgrade->openButton->transform()},
        {"equipment", &equipment->gameObject(),
         game::UIManager::Instance->transform().Find("EquipmentButton")},
    };
    for (const ScreenCase& c : kScreens) {
        eng::Screen::SetSize(c.width, c.height);
        eng::Screen::SetSafeAreaInsets(c.insets);
        // Screen y grows upwards, so the top inset is taken off the height while the bottom inset
        // is itself the lowest allowed y.
        const float top = static_cast<float>(c.height) - c.insets.top;
        const float bottom = c.insets.bottom;
        // Reset for each screen size: the close control has to stay put between the two screens,
        // not between different sizes.
        eng::Rect closeBefore;
        for (const FullScreen& s : screens) {
            const std::string what = std::string(c.what) + ", " + s.name;
            ASSERT_TRUE(s.panel && s.openButton) << what;
            // A frame passes after the resize before the button's rectangle is read, so the tap
            // aims at the new layout.
            level.Frames(1);
            scene.input().Tap(1, ScreenRect(*s.openButton).center());
            level.Frames(2);
            ASSERT_TRUE(s.panel->activeInHierarchy()) << what;
            const eng::Transform* card = s.panel->transform().Find("Card");
            ASSERT_NE(card, nullptr) << what;
            const eng::Rect r = ScreenRect(*card);
            EXPECT_GE(r.xMin(), 0.0f) << what;
            EXPECT_LE(r.xMax(), static_cast<float>(c.width)) << what;
            EXPECT_GE(r.yMin(), bottom) << what;
            EXPECT_LE(r.yMax(), top) << what;
            const eng::Transform* close = card->Find("CloseButton");
            ASSERT_NE(close, nullptr) << what;
            const eng::Rect x = ScreenRect(*close);
            // At least 48 CSS pixels, with half a pixel allowed for rounding: at 0.5 CSS pixels
            // per device pixel, the control must be 95 device pixels wide or more.
            EXPECT_GE(x.width * c.cssPerPixel, 48.0f - 0.5f) << what;
            EXPECT_GE(x.height * c.cssPerPixel, 48.0f - 0.5f) << what;
            // The first screen only records its position; the second is compared with it, to
            // within one device pixel.
            if (s.panel != screens[0].panel) {
                EXPECT_NEAR(x.center().x, closeBefore.center().x, 1.0f) << what;
                EXPECT_NEAR(x.center().y, closeBefore.center().y, 1.0f) << what;
            }
            closeBefore = x;

            // On the card, between its rows: it stays. Beside it: it closes.
            scene.input().Tap(1, {r.center().x, r.yMin() + 8.0f});
            level.Frames(2);
            EXPECT_TRUE(s.panel->activeInHierarchy()) << what;
            // With a left margin over 20 pixels the tap lands in the middle of it: a card starting
            // at x = 100 is tapped beside at x = 50. A card nearly as wide as the screen leaves no
            // such room, so the tap goes halfway between the safe area's bottom and the card's
            // lower edge.
            const eng::Vector2 beside = r.xMin() > 20.0f
                                            ? eng::Vector2{r.xMin() * 0.5f, r.center().y}
                                            : eng::Vector2{r.center().x, (r.yMin() + bottom) * 0.5f};
            scene.input().Tap(1, beside);
            level.Frames(2);
            EXPECT_FALSE(s.panel->activeInHierarchy()) << what;
        }
    }
    // The insets are static state of Screen, so they are cleared here to keep the notch from
    // carrying over into later tests in the same process.
    eng::Screen::SetSafeAreaInsets({});
}

}  // namespace
