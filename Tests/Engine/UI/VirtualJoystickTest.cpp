// The floating joystick: where it appears, what it reads, how it follows and fades.
#include <cmath>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/VirtualJoystick.h"
#include "Tests/Engine/UI/UiFixture.h"

namespace {

using eng::Vector2;
using uitest::UiFixture;

// Drives the joystick with simulated touches and keyboard axes, and checks its base, knob, axes
// and fade. Hold and DragTo each queue a pointer event for finger 0 and run one frame, after which
// the stick's state can be read. Deflection is the finger's distance from the base divided by the
// radius, capped at length one, and a long drag may pull the base along. The later tests add what
// else bears on this: keyboard, dead zone, screen scale, pictures and a second finger.
constexpr float kTol = 1e-3f;

class VirtualJoystickTest : public UiFixture {
public:
    // The object has no size and no graphic, so the stick takes touches by their place on the
    // screen and not through its own rectangle.
    eng::GameObject& stickObject = MakeObject("Joystick", {0, 0}, {0, 0}, {0, 0});
    eng::VirtualJoystick& stick = stickObject.AddComponent<eng::VirtualJoystick>();  // radius 100

    void Hold(Vector2 at) {
        input().PressPointer(0, at);
        Step();
    }
    void DragTo(Vector2 at) {
        input().MovePointer(0, at);
        Step();
    }
};

TEST_F(VirtualJoystickTest, AppearsUnderATouchInTheLowerTwoThirdsOnly) {
    struct Case {
        Vector2 at;
        bool held;
    };
    // 2/3 of 1280 is 853.3.
    const Case cases[] = {{{360, 100}, true}, {{20, 850}, true}, {{360, 860}, false}, {{700, 1200}, false}};
    for (const Case& c : cases) {
        Hold(c.at);
        EXPECT_EQ(stick.isHeld(), c.held) << c.at.x << "," << c.at.y;
        if (c.held) {
            EXPECT_EQ(stick.basePosition(), c.at);
            EXPECT_EQ(stick.knobPosition(), c.at);
        }
        // The finger must lift and a frame must pass, or the next case would not begin with a
        // fresh press.
        input().ReleasePointer(0, c.at);
        Step();
        EXPECT_FALSE(stick.isHeld());
    }
}

TEST_F(VirtualJoystickTest, TouchOverOtherInterfaceLeavesItAlone) {
    // The button covers x 260 to 460 and y 140 to 340. The touch is low enough for the stick to
    // appear, so it is the button that keeps it away.
    MakeButton("Attack", {0, -400}, {200, 200});  // around (360, 240)
    Hold({360, 240});
    EXPECT_FALSE(stick.isHeld());
    EXPECT_TRUE(ui().IsPointerOverGameObject(0));
}

TEST_F(VirtualJoystickTest, AxesGiveDirectionAndMagnitudeUpToOne) {
    Hold({300, 300});
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    struct Case {
        Vector2 to;
        Vector2 axes;
    };
    // Offsets from (300, 300) over the radius of 100: (60, 80) reads (0.6, 0.8), which is already
    // length one. The last case is the same full length on a diagonal.
    const Case cases[] = {{{350, 300}, {0.5f, 0}},
                          {{300, 240}, {0, -0.6f}},
                          {{360, 380}, {0.6f, 0.8f}},
                          {{300 - 70.7107f, 300 + 70.7107f}, {-0.707107f, 0.707107f}}};
    for (const Case& c : cases) {
        DragTo(c.to);
        EXPECT_NEAR(stick.Horizontal(), c.axes.x, kTol) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(stick.Vertical(), c.axes.y, kTol) << c.to.x << "," << c.to.y;
    }
    EXPECT_EQ(stick.basePosition(), Vector2(300, 300));  // no follow within the radius
}

TEST_F(VirtualJoystickTest, DraggedFarItFollowsAndReadsFullDeflection) {
    Hold({300, 300});
    DragTo({600, 300});
    EXPECT_NEAR(stick.Horizontal(), 1.0f, kTol);
    EXPECT_NEAR(stick.Vertical(), 0.0f, kTol);
    // The base trails until the finger is exactly one radius away: 600 - 100 = 500.
    EXPECT_EQ(stick.basePosition(), Vector2(500, 300));
    EXPECT_EQ(stick.knobPosition(), Vector2(600, 300));
    // Coming back a little now steers from the new base.
    DragTo({550, 300});
    EXPECT_NEAR(stick.Horizontal(), 0.5f, kTol);

    stick.followWhenFar = false;
    DragTo({550, 600});
    EXPECT_EQ(stick.basePosition(), Vector2(500, 300));
    // The offset (50, 300) is about 304 long; the base stays put and the reading is still cut to
    // length one.
    EXPECT_NEAR(stick.Direction().magnitude(), 1.0f, kTol);
}

TEST_F(VirtualJoystickTest, ReleaseResetsTheAxesAndFadesTheStick) {
    // The group is added after the stick, which must still find it and pass its alpha on.
    auto& group = stickObject.AddComponent<eng::CanvasGroup>();
    Hold({300, 300});
    DragTo({380, 300});
    Step(2);
    EXPECT_FLOAT_EQ(stick.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);

    input().ReleasePointer(0, {380, 300});
    Step();
    EXPECT_FALSE(stick.isHeld());
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    EXPECT_GT(stick.alpha(), 0.0f);  // fading, not gone at once
    EXPECT_LT(stick.alpha(), 1.0f);
    // One frame of 1/30 second leaves the stick partly visible; ten more are enough to finish the
    // fade.
    Step(10);
    EXPECT_FLOAT_EQ(stick.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);

    // A faded stick never blocks the next touch at the same spot.
    Hold({380, 300});
    EXPECT_TRUE(stick.isHeld());
}

TEST_F(VirtualJoystickTest, KeyboardAxesAddToTheStickWithinLengthOne) {
    input().SetKeyboardAxes(0, 1);
    Step();
    EXPECT_EQ(stick.Direction(), Vector2(0, 1));
    Hold({300, 300});
    DragTo({400, 300});
    // Stick (1, 0) plus keys (0, 1) is (1, 1), scaled back from length 1.4142 to one, so each axis
    // reads 0.7071.
    EXPECT_NEAR(stick.Direction().magnitude(), 1.0f, kTol);
    EXPECT_NEAR(stick.Horizontal(), 0.707107f, kTol);
    stick.useKeyboard = false;
    // No frame runs after the switch, so Direction has to apply the flag when it is asked.
    EXPECT_EQ(stick.Direction(), Vector2(1, 0));
}

TEST_F(VirtualJoystickTest, DeadZoneAndScreenSizeScaleTheRadius) {
    stick.deadZone = 0.2f;
    eng::Screen::SetSize(1080, 1920);  // 1.5 pixels per canvas unit: radius 150 px
    Hold({300, 300});
    // 25 / 150 = 0.17 lies inside the dead zone of 0.2 and reads zero. Beyond it the value is not
    // stretched: 75 / 150 reads a plain 0.5.
    DragTo({325, 300});
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    DragTo({375, 300});
    EXPECT_NEAR(stick.Horizontal(), 0.5f, kTol);
    EXPECT_NEAR(stick.radiusPixels(), 150.0f, kTol);
}

TEST_F(VirtualJoystickTest, PicturesFollowBaseAndKnobWithoutCatchingTaps) {
    auto& base = MakeImage("Base", {0.5f, 0.5f}, {0, 0}, {200, 200}, &stickObject.transform());
    auto& knob = MakeImage("Knob", {0.5f, 0.5f}, {0, 0}, {80, 80}, &stickObject.transform());
    stick.baseRect = base.rectTransform();
    stick.knobRect = knob.rectTransform();
    Hold({300, 300});
    DragTo({340, 330});
    EXPECT_NEAR(base.rectTransform().GetScreenRect().center().x, 300, kTol);
    EXPECT_NEAR(knob.rectTransform().GetScreenRect().center().x, 340, kTol);
    EXPECT_NEAR(knob.rectTransform().GetScreenRect().center().y, 330, kTol);
    // Images catch taps by default, so the stick has to turn this off for its pictures; they lie
    // under the finger, which would otherwise count as over the interface.
    EXPECT_FALSE(base.raycastTarget);
    EXPECT_FALSE(knob.raycastTarget);
    EXPECT_FALSE(ui().IsPointerOverGameObject(0));
}

TEST_F(VirtualJoystickTest, SecondFingerDoesNotStealTheStick) {
    Hold({300, 300});
    input().PressPointer(1, {500, 200});
    input().MovePointer(0, {350, 300});
    Step();
    input().MovePointer(1, {600, 200});
    Step();
    EXPECT_EQ(stick.fingerId(), 0);
    // (350 - 300) / 100 = 0.5 comes from finger 0 alone; finger 1 at (600, 200) has no say.
    EXPECT_NEAR(stick.Horizontal(), 0.5f, kTol);
    stickObject.SetActive(false);  // switching it off lets go
    EXPECT_FALSE(stick.isHeld());
}

}  // namespace
