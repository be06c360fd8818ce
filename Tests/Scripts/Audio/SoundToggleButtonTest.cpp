// The mute button: its icon, following the master mute, the late refresh and the bounce.
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/audio/SoundToggleButton.h"
#include "Tests/Scripts/Audio/AudioRig.h"

namespace {

using game::SoundToggleButton;
using test::AudioRig;

// The canvas centre at the reference resolution; the button sits on it.
constexpr eng::Vector2 kOnButton{360, 640};

// Holds the mute button's parts so that a test can reach them after the scene is loaded. Build has
// to run inside AudioRig::Open's build callback, because the toggle must find its canvas, button
// and images in place when it wakes. The pointers belong to the scene and die with it.
struct MuteButton {
    eng::GameObject* object = nullptr;
    eng::Image* background = nullptr;
    eng::Image* iconImage = nullptr;
    SoundToggleButton* toggle = nullptr;

    // A canvas with a button (its own background image and an icon child).
    void Build(eng::Scene& s) {
        eng::GameObject& canvas = s.CreateGameObject("Canvas");
        canvas.AddComponent<eng::Canvas>();
        canvas.AddComponent<eng::GraphicRaycaster>();
        object = &s.CreateGameObject("SoundButton", &canvas.transform());
        eng::RectTransform::Of(*object).Place({0.5f, 0.5f}, {0, 0}, {120, 120});
        background = &object->AddComponent<eng::Image>();
        object->AddComponent<eng::Button>();
        eng::GameObject& iconObject = s.CreateGameObject("Icon", &object->transform());
        eng::RectTransform::Of(iconObject).Place({0.5f, 0.5f}, {0, 0}, {80, 80});
        iconObject.SetActive(false);  // found even while hidden
        iconImage = &iconObject.AddComponent<eng::Image>();
        // The icon lies over the middle of the button, where the tests tap, so it must let the
        // pointer through to the background image behind it.
        iconImage->raycastTarget = false;
        toggle = &object->AddComponent<SoundToggleButton>();
    }
    const eng::Sprite& shown() const { return iconImage->sprite; }
};

TEST(SoundToggleButton, FindsItsIconWhenNoneIsSet) {
    struct Case {
        const char* what;
        void (*setup)(MuteButton&, eng::Scene&);
        // A member pointer, read after setup has run: a case may point background at another image
        // and still name it as the expected one.
        eng::Image* MuteButton::*expected;
    };
    const Case cases[] = {
        {"the target graphic on the button itself is its background: the child image is the icon",
         [](MuteButton& b, eng::Scene&) {
             b.object->GetComponent<eng::Button>()->targetGraphic = b.background;
         },
         &MuteButton::iconImage},
        {"a target graphic on another object is the icon",
         [](MuteButton& b, eng::Scene& s) {
             // Icon is already a child of the same button, so this case also shows that a target
             // graphic on another object wins over the search for a child image.
             eng::GameObject& other = s.CreateGameObject("Glyph", &b.object->transform());
             b.background = &other.AddComponent<eng::Image>();
             b.object->GetComponent<eng::Button>()->targetGraphic = b.background;
         },
         &MuteButton::background},
        {"an icon set in the scene is kept",
         [](MuteButton& b, eng::Scene&) { b.toggle->icon = b.background; }, &MuteButton::background},
    };
    for (const Case& c : cases) {
        AudioRig rig;
        MuteButton button;
        // The case's setup runs after Build but still inside the load, so its target graphic or
        // icon is set before the toggle wakes and chooses.
        rig.Open([&](eng::Scene& s) {
            button.Build(s);
            c.setup(button, s);
        });
        EXPECT_EQ(button.toggle->icon.get(), button.*c.expected) << c.what;
    }
}

TEST(SoundToggleButton, FollowsTheMuteWhileEnabledAndTogglesItWhenTapped) {
    AudioRig rig;
    MuteButton button;
    rig.Open([&](eng::Scene& s) { button.Build(s); });
    rig.Frames(1);
    EXPECT_EQ(button.shown(), button.toggle->spriteOn);

    // Muted through the manager, not the button. No frame runs before the check, so the icon has
    // to change within this call.
    rig.manager->SetMasterMuted(true);
    EXPECT_EQ(button.shown(), button.toggle->spriteOff);

    rig.scene->input().Tap(0, kOnButton);
    rig.Frames(2);  // pressed on one frame, released (clicked) on the next
    EXPECT_FALSE(rig.manager->IsMasterMuted());
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(rig.world.store->GetInt("MASTER_MUTED", -1), 0);
    EXPECT_EQ(button.shown(), button.toggle->spriteOn);

    // The icon bounces out and settles back at its size within 0.2 s.
    eng::Transform& icon = button.iconImage->transform();
    // Seven frames at 1/30 s cover about 0.23 s, just past the bounce. The peak can fall between
    // two frames, so the largest scale seen is checked against a range, not one value.
    float largest = 1;
    for (int i = 0; i < 7; ++i) {
        rig.Frames(1);
        largest = std::max(largest, icon.localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_LE(largest, 1.15f + 1e-4f);
    EXPECT_EQ(icon.localScale(), eng::Vector3::one());

    // Disabled, it stops listening.
    button.toggle->SetEnabled(false);
    rig.manager->SetMasterMuted(true);
    EXPECT_EQ(button.shown(), button.toggle->spriteOn);
    // The mute changed while the button was disabled, so enabling must read the current state as
    // well as listen for later changes.
    button.toggle->SetEnabled(true);
    EXPECT_EQ(button.shown(), button.toggle->spriteOff);
}

TEST(SoundToggleButton, AClickMidBounceRestartsItFromRestAndNoBounceWhenTurnedOff) {
    AudioRig rig;
    MuteButton button;
    rig.Open([&](eng::Scene& s) { button.Build(s); });
    eng::Transform& icon = button.iconImage->transform();
    // Called directly rather than tapped, so no input frames pass and the bounce is caught exactly
    // one frame in.
    button.toggle->OnClickToggle();
    rig.Frames(1);
    EXPECT_NE(icon.localScale(), eng::Vector3::one());
    // The scale returns to one inside the call, before a frame runs. A second bounce begun from
    // the stretched scale could settle at the wrong size.
    button.toggle->OnClickToggle();
    EXPECT_EQ(icon.localScale(), eng::Vector3::one());
    rig.Frames(10);
    EXPECT_EQ(icon.localScale(), eng::Vector3::one());
    EXPECT_FALSE(rig.manager->IsMasterMuted());  // two toggles

    // Only the newest bounce runs: the one it cut short was stopped.
    button.toggle->OnClickToggle();
    rig.Frames(1);
    button.toggle->OnClickToggle();
    // Kill returns how many tweens it stopped on the icon; 2 would mean the earlier bounce was
    // still running. Coming straight after the click's reset, it also leaves the icon at rest for
    // the check below.
    EXPECT_EQ(rig.scene->tweens().Kill(icon), 1);
    EXPECT_FALSE(rig.manager->IsMasterMuted());

    button.toggle->bounce = false;
    // The fifth toggle in this test, so the game ends up muted: turning the bounce off must not
    // turn off the click.
    button.toggle->OnClickToggle();
    rig.Frames(1);
    EXPECT_EQ(icon.localScale(), eng::Vector3::one());
    EXPECT_TRUE(rig.manager->IsMasterMuted());
    EXPECT_EQ(button.shown(), button.toggle->spriteOff);
}

TEST(SoundToggleButton, EnabledBeforeTheManagerShowsTheStateOnceLaterButDoesNotFollow) {
    AudioRig rig;
    // Stored before the manager exists, so the manager added later wakes up muted and the late
    // refresh has a state to show.
    rig.world.store->SetInt("MASTER_MUTED", 1);
    MuteButton button;
    rig.Open([&](eng::Scene& s) { button.Build(s); }, false);
    // A copy, not a reference: shown() returns the live sprite, which would always equal itself in
    // the checks below.
    const eng::Sprite untouched = button.shown();
    button.toggle->OnClickToggle();  // no manager: nothing
    EXPECT_EQ(button.shown(), untouched);

    rig.AddManager(*rig.scene);  // arrives within the 0.05 s
    EXPECT_EQ(button.shown(), untouched);
    // Two frames make about 0.067 s, past the 0.05 s delay; one frame, 0.033 s, would stop short
    // of it.
    rig.Frames(2);
    EXPECT_EQ(button.shown(), button.toggle->spriteOff);

    rig.manager->SetMasterMuted(false);
    rig.Frames(1);
    EXPECT_EQ(button.shown(), button.toggle->spriteOff);  // not listening

    // Enabling again with the manager present is what starts the listening. It shows the unmuted
    // state at once, and the next mute is followed.
    button.toggle->SetEnabled(false);
    button.toggle->SetEnabled(true);
    EXPECT_EQ(button.shown(), button.toggle->spriteOn);
    rig.manager->SetMasterMuted(true);
    EXPECT_EQ(button.shown(), button.toggle->spriteOff);
}

TEST(SoundToggleButton, DisablingCancelsThePendingLateRefresh) {
    AudioRig rig;
    rig.world.store->SetInt("MASTER_MUTED", 1);
    MuteButton button;
    rig.Open([&](eng::Scene& s) { button.Build(s); }, false);
    const eng::Sprite untouched = button.shown();
    // Disabled before a frame has run, so the 0.05 s delay is still pending.
    button.toggle->SetEnabled(false);
    rig.AddManager(*rig.scene);
    // Three frames, 0.1 s, would be enough for a refresh left pending to show the stored mute.
    rig.Frames(3);
    EXPECT_EQ(button.shown(), untouched);
}

}  // namespace
