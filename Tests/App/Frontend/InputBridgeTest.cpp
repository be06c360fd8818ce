// The window's mouse and keys reach the game as finger 0, joystick axes and keys; a touch screen's
// fingers (the browser) keep their own ids.
#if WC_HAS_FRONTEND
#include <gtest/gtest.h>

#include "Engine/Backends/Frontend/FrameInput.h"
#include "Engine/Backends/Frontend/InputBridge.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/Key.h"

namespace {

// Passes window input through FeedFrameInput into a scene and reads it back as touches, axes and
// keys. Every round keeps one order: BeginFrame drops the last frame's events, the new ones are
// entered, FeedFrameInput hands them over, and the results are read after Step. The same
// FrameInput serves all rounds of a test, because held keys and fingers carry over from one frame
// to the next.
TEST(InputBridge, MouseBecomesFingerZeroAndKeysBecomeAxes) {
    eng::Scene scene;
    eng::FrameInput frame;
    frame.BeginFrame();
    frame.PointerPress(100, 200);
    frame.SetKey('D', true);
    frame.SetKey(eng::Keys::Escape, true);
    eng::FeedFrameInput(frame, scene.input());
    scene.Step(1 / 30.f);
    ASSERT_EQ(scene.input().touchCount(), 1);
    EXPECT_EQ(scene.input().GetTouch(0).fingerId, 0);
    EXPECT_EQ(scene.input().GetTouch(0).phase, eng::TouchPhase::Began);
    EXPECT_FLOAT_EQ(scene.input().GetTouch(0).position.y, 200.0f);
    EXPECT_FLOAT_EQ(scene.input().GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_TRUE(scene.input().GetKeyDown(eng::Key::Escape));

    frame.BeginFrame();
    frame.PointerRelease(110, 200);
    frame.SetKey('D', false);
    eng::FeedFrameInput(frame, scene.input());
    scene.Step(1 / 30.f);
    // A released finger is still listed for the frame of its release, so the game can see it end.
    EXPECT_EQ(scene.input().GetTouch(0).phase, eng::TouchPhase::Ended);
    EXPECT_FLOAT_EQ(scene.input().GetAxisRaw("Horizontal"), 0.0f);
}

TEST(InputBridge, TouchFingersKeepTheirIdsAndACancelClicksNothing) {
    eng::Scene scene;
    eng::FrameInput frame;
    frame.BeginFrame();
    frame.FingerDown(0, 100, 300);
    frame.FingerDown(1, 500, 900);
    // Several moves of one finger in a frame: only its latest position counts, the other's stays.
    frame.FingerMove(1, 510, 900);
    frame.FingerMove(0, 120, 300);
    frame.FingerMove(0, 140, 300);
    // Two downs and one move for each finger: the moves of finger 0 to 120 and 140 fold into one.
    EXPECT_EQ(frame.pointerEvents.size(), 4u);
    eng::FeedFrameInput(frame, scene.input());
    scene.Step(1 / 30.f);
    ASSERT_EQ(scene.input().touchCount(), 2);
    const eng::Touch* first = scene.input().FindTouch(0);
    const eng::Touch* second = scene.input().FindTouch(1);
    ASSERT_TRUE(first && second);
    // Both fingers also moved in this frame, but a new touch reports Began first.
    EXPECT_EQ(first->phase, eng::TouchPhase::Began);
    EXPECT_EQ(second->phase, eng::TouchPhase::Began);

    frame.BeginFrame();
    frame.FingerMove(0, 200, 320);
    frame.FingerCancel(1);
    eng::FeedFrameInput(frame, scene.input());
    scene.Step(1 / 30.f);
    first = scene.input().FindTouch(0);
    second = scene.input().FindTouch(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->phase, eng::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(first->position.x, 200.0f);
    // Canceled and not Ended, so a touch taken away can be told from a finger that was lifted.
    EXPECT_EQ(second->phase, eng::TouchPhase::Canceled);

    frame.BeginFrame();
    frame.FingerUp(0, 200, 320);
    eng::FeedFrameInput(frame, scene.input());
    scene.Step(1 / 30.f);
    // The cancelled finger is gone by now, and only the one lifted in this frame is left.
    ASSERT_EQ(scene.input().touchCount(), 1);
    EXPECT_EQ(scene.input().GetTouch(0).phase, eng::TouchPhase::Ended);
}

}  // namespace
#endif
