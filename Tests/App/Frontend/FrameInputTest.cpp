// Keys to axes, the pointer's per-frame events, and window-to-framebuffer mapping.
// Built only with the front end (the headless preset has no GL, window or EGL).
#if WC_HAS_FRONTEND
#include <gtest/gtest.h>

#include <initializer_list>

#include "Engine/Backends/Frontend/FrameInput.h"
#include "Engine/Backends/Glfw/GlfwWindow.h"

namespace {

TEST(FrameInput, MovementKeysCombineIntoClampedAxes) {
    struct Case {
        std::initializer_list<int> keys;
        float h, v;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{'W'}, 0, 1},
        {{eng::Keys::Down}, 0, -1},
        {{'A', eng::Keys::Up}, -1, 1},
        {{'D', eng::Keys::Right}, 1, 0},  // both right keys still make 1
        {{'A', 'D'}, 0, 0},               // opposite keys cancel
        {{'W', 'S', eng::Keys::Left}, -1, 0},
    };
    for (const Case& c : cases) {
        eng::FrameInput in;
        for (int k : c.keys)
            in.SetKey(k, true);
        EXPECT_FLOAT_EQ(in.horizontal, c.h);
        EXPECT_FLOAT_EQ(in.vertical, c.v);
    }
    eng::FrameInput in;
    in.SetKey('W', true);
    in.SetKey('W', false);
    EXPECT_FLOAT_EQ(in.vertical, 0);
}

TEST(FrameInput, KeysPressedLastOneFrameAndOutOfRangeCodesAreIgnored) {
    eng::FrameInput in;
    in.SetKey(eng::Keys::Escape, true);
    in.SetKey(-1, true);  // GLFW_KEY_UNKNOWN
    in.SetKey(100000, true);
    EXPECT_TRUE(in.escapePressed);
    EXPECT_TRUE(in.KeyPressed(eng::Keys::Escape));
    EXPECT_FALSE(in.KeyDown(-1));
    in.BeginFrame();
    EXPECT_FALSE(in.escapePressed);
    EXPECT_FALSE(in.KeyPressed(eng::Keys::Escape));
    EXPECT_TRUE(in.KeyDown(eng::Keys::Escape));
    in.SetKey(eng::Keys::Escape, true);  // still held: not pressed again
    EXPECT_FALSE(in.escapePressed);
}

TEST(FrameInput, PointerReportsPressDragAndReleaseOnce) {
    eng::FrameInput in;
    in.PointerMove(5, 5);  // hovering: no event
    EXPECT_TRUE(in.pointerEvents.empty());
    in.PointerPress(10, 20);
    in.PointerMove(11, 21);
    in.PointerMove(12, 22);  // drags within a frame fold into one move
    in.PointerRelease(13, 23);
    in.PointerRelease(13, 23);  // a second release (focus loss) adds nothing
    ASSERT_EQ(in.pointerEvents.size(), 3u);
    EXPECT_EQ(in.pointerEvents[0].type, eng::PointerEvent::Type::Down);
    EXPECT_EQ(in.pointerEvents[1].type, eng::PointerEvent::Type::Move);
    EXPECT_FLOAT_EQ(in.pointerEvents[1].x, 12);
    EXPECT_EQ(in.pointerEvents[2].type, eng::PointerEvent::Type::Up);
    EXPECT_FALSE(in.pointerHeld);
    in.BeginFrame();
    EXPECT_TRUE(in.pointerEvents.empty());
    EXPECT_FLOAT_EQ(in.pointerX, 13);
}

TEST(GlfwWindowMath, CursorMapsToBottomLeftFramebufferPixels) {
    float x = 0, y = 0;
    eng::GlfwWindow::ToFramebuffer(0, 0, 450, 800, 450, 800, x, y);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 800);  // the top edge
    // High DPI: twice the pixels of the window's units.
    eng::GlfwWindow::ToFramebuffer(100, 700, 450, 800, 900, 1600, x, y);
    EXPECT_FLOAT_EQ(x, 200);
    EXPECT_FLOAT_EQ(y, 200);
}

TEST(GlfwWindowMath, WindowFitsTheWorkAreaKeepingPortraitAspect) {
    int w = 0, h = 0;
    eng::GlfwWindow::FitToWorkArea(450, 800, 1.0f, 1920, 1080, w, h);
    EXPECT_LE(h, 1080);
    EXPECT_EQ(h, 800);
    EXPECT_EQ(w, 450);
    eng::GlfwWindow::FitToWorkArea(450, 800, 2.0f, 1920, 1080, w, h);  // 900x1600 does not fit
    EXPECT_LE(h, 1080);
    EXPECT_NEAR(static_cast<double>(w) / h, 9.0 / 16.0, 0.01);
    eng::GlfwWindow::FitToWorkArea(450, 800, 2.0f, 0, 0, w, h);  // unknown area: just scaled
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 1600);
}

}  // namespace

#endif  // WC_HAS_FRONTEND
