// The window's mouse and keys reach the game as finger 0, joystick axes and keys.
#if WC_HAS_FRONTEND
#include <gtest/gtest.h>

#include "Engine/Backends/Frontend/FrameInput.h"
#include "Engine/Backends/Frontend/InputBridge.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/Key.h"

namespace {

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
    EXPECT_EQ(scene.input().GetTouch(0).phase, eng::TouchPhase::Ended);
    EXPECT_FLOAT_EQ(scene.input().GetAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
#endif
