// Touches, keys and axes as the game reads them, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/InputSystem.h"
#include "Tests/Support/TestScene.h"

namespace {

using eng::Key;
using eng::Touch;
using eng::TouchPhase;
using eng::Vector2;

constexpr float kDt = 1.0f / 30.0f;

// Records what an Update sees, to prove input is published before Update.
class TouchRecorder : public eng::Behaviour {
public:
    // Each Update adds a copy of the touch list, so index i holds what the game saw in step i,
    // counted from zero.
    std::vector<std::vector<Touch>> frames;
    void Update() override { frames.push_back(Input().touches()); }
};

// The members are initialised in the order they are declared: the world makes the scene, and input
// and recorder refer into that scene. Reordering them would bind references through a scene that
// does not exist yet.
class InputSystemTest : public ::testing::Test {
protected:
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();
    eng::InputSystem& input = scene->input();
    TouchRecorder& recorder = scene->CreateGameObject("Recorder").AddComponent<TouchRecorder>();

    void Step() { scene->Step(kDt); }
    // Needs at least one Step first, because back() on an empty vector is undefined. The reference
    // may dangle after the next Step, when the recorder grows its list.
    const std::vector<Touch>& Seen() const { return recorder.frames.back(); }
};

TEST_F(InputSystemTest, TapWithinOneFrameIsBeganThenEndedOnTheNextFrame) {
    // The whole tap arrives before a single step. Its press and release are spread over two
    // frames, so a game that polls once per frame sees both.
    input.PressPointer(0, {100, 200});
    input.MovePointer(0, {110, 205});
    input.ReleasePointer(0, {120, 210});
    Step();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].phase, TouchPhase::Began);
    // The first frame shows the place of the press; the movement that followed is held back for
    // the next frame.
    EXPECT_EQ(Seen()[0].position, Vector2(100, 200));
    EXPECT_EQ(Seen()[0].deltaPosition, Vector2(0, 0));

    Step();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Seen()[0].position, Vector2(120, 210));
    // The queued move and the release are merged into one delta: (120, 210) - (100, 200) = (20,
    // 10).
    EXPECT_EQ(Seen()[0].deltaPosition, Vector2(20, 10));

    // An ended touch is listed for one frame and is gone on the next.
    Step();
    EXPECT_TRUE(Seen().empty());
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputSystemTest, TwoQuickTapsBetweenFramesAreAllSeenInOrder) {
    input.Tap(0, {10, 10});
    input.Tap(0, {30, 30});
    // Two taps need four frames, one for each phase, and the fifth shows that nothing is left
    // over.
    for (int i = 0; i < 5; ++i)
        Step();
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                   TouchPhase::Ended};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(recorder.frames[static_cast<size_t>(i)].size(), 1u) << "frame " << i;
        EXPECT_EQ(recorder.frames[static_cast<size_t>(i)][0].phase, expected[i]) << "frame " << i;
    }
    // Frame 2 is where the second tap begins, so it must show that tap's position.
    EXPECT_EQ(recorder.frames[2][0].position, Vector2(30, 30));
    EXPECT_TRUE(recorder.frames[4].empty());
}

TEST_F(InputSystemTest, HeldFingerMovesOrStaysAndFingersKeepTheirOrder) {
    // Finger 3 goes down before finger 1 and stays first in the list, so the order follows the
    // presses and not the ids.
    input.PressPointer(3, {50, 50});
    Step();
    input.PressPointer(1, {400, 400});
    input.MovePointer(3, {60, 40});
    input.MovePointer(3, {70, 45});  // several moves between frames add up
    Step();
    ASSERT_EQ(Seen().size(), 2u);
    EXPECT_EQ(Seen()[0].fingerId, 3);
    EXPECT_EQ(Seen()[0].phase, TouchPhase::Moved);
    // The delta runs from the last published position to the newest one: (70, 45) - (50, 50) =
    // (20, -5).
    EXPECT_EQ(Seen()[0].deltaPosition, Vector2(20, -5));
    EXPECT_EQ(Seen()[1].fingerId, 1);
    EXPECT_EQ(Seen()[1].phase, TouchPhase::Began);

    input.MovePointer(3, {70, 45});  // no real motion
    Step();
    EXPECT_EQ(Seen()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(Seen()[1].phase, TouchPhase::Stationary);
    // The assertion ends the test on null, before the pointer is used on the next line.
    ASSERT_NE(input.FindTouch(1), nullptr);
    EXPECT_EQ(input.FindTouch(1)->position, Vector2(400, 400));
    EXPECT_EQ(input.FindTouch(7), nullptr);
}

TEST_F(InputSystemTest, CancelEndsFingersIncludingPressesStillQueued) {
    input.PressPointer(0, {1, 1});
    Step();
    // This press is still queued when the cancel arrives. It is shown as Began first and as
    // Canceled a frame later, so the game does not see a cancel for a touch it has not met.
    input.PressPointer(1, {2, 2});
    input.CancelAllPointers();
    Step();
    ASSERT_EQ(Seen().size(), 2u);
    EXPECT_EQ(Seen()[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(Seen()[1].phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].fingerId, 1);
    EXPECT_EQ(Seen()[0].phase, TouchPhase::Canceled);
    Step();
    EXPECT_TRUE(Seen().empty());
}

TEST_F(InputSystemTest, StrayEventsForFingersNotDownAreIgnored) {
    input.MovePointer(4, {5, 5});
    input.ReleasePointer(4, {5, 5});
    input.CancelPointer(4);
    // A press with a NaN coordinate is dropped as a whole, so no touch appears for finger 2.
    input.PressPointer(2, {std::nanf(""), 3});  // a broken platform report
    Step();
    EXPECT_TRUE(Seen().empty());
    // An index past the end gives a placeholder with finger id -1 and phase Canceled.
    const Touch& none = input.GetTouch(5);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
}

TEST_F(InputSystemTest, MouseIsFingerZero) {
    input.PressPointer(1, {9, 9});
    Step();
    // Finger 1 is down at this point, but the left button listens to finger 0.
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    input.PressPointer(0, {300, 500});
    Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_EQ(input.mousePosition(), Vector2(300, 500));
    input.ReleasePointer(0, {310, 500});
    Step();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    // The mouse position stays readable after the release and holds the point where the finger was
    // lifted.
    EXPECT_EQ(input.mousePosition(), Vector2(310, 500));
}

TEST_F(InputSystemTest, KeyPressedAndReleasedBetweenFramesIsDownThenUp) {
    input.SetKey(Key::Escape, true);
    // The repeat must not queue a second press, or another down would follow the release.
    input.SetKey(Key::Escape, true);  // key repeat
    input.SetKey(Key::Escape, false);
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));  // nothing before the frame publishes it
    Step();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    EXPECT_FALSE(input.GetKeyUp(Key::Escape));
    Step();
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    Step();
    EXPECT_FALSE(input.GetKeyUp(Key::Escape));

    input.SetKey(Key::Space, true);
    // The first step publishes the press; the second clears the down edge while the key remains
    // held.
    Step();
    Step();
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Count));
}

TEST_F(InputSystemTest, KeyboardAxesAreClampedAndPublishedWithTheFrame) {
    input.SetKeyboardAxes(2.0f, -0.5f);
    // Axis values are held back like keys, so the old zero is read until the step.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    Step();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), -0.5f);
    // GetAxis gives the full value after one step, the same as the raw reading, with no easing
    // towards it.
    EXPECT_EQ(input.GetAxis("Vertical"), -0.5f);
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);
    // NaN compares false with both limits, so a clamp built on plain comparisons could let it
    // through. It has to read as 0, while -3 is clamped to -1.
    input.SetKeyboardAxes(std::nanf(""), -3.0f);
    Step();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), -1.0f);
}

}  // namespace
