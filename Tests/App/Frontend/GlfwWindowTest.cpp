// The desktop window: runs only where there is an X display (CI runs it under
// xvfb-run); without one, opening it fails with one clear line.
// Built only with the front end (the headless preset has no GL, window or EGL).
#if WC_HAS_FRONTEND
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Engine/App/Application.h"
#include "Engine/App/Screen.h"
#include "Engine/Backends/Frontend/FrontendLoop.h"
#include "Engine/Backends/Frontend/GlCheck.h"
#include "Engine/Backends/Glfw/GlfwWindow.h"
#include "Engine/Core/Scene.h"
#include "Tests/App/Frontend/PixelProbe.h"
#include "Tests/App/Frontend/TriangleRenderer.h"
#include "Tests/Support/LogCapture.h"

namespace {

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d != nullptr && *d != '\0';
}

TEST(GlfwWindow, WithoutDisplayOpeningFailsWithOneErrorLine) {
    test::NoDisplay noDisplay;
    struct Case {
        const char* display;  // null: unset
        const char* mentions;
    };
    // ":987" names an X server that is not running.
    const Case cases[] = {{nullptr, "DISPLAY is not set"}, {":987", ":987"}};
    for (const Case& c : cases) {
        if (c.display) setenv("DISPLAY", c.display, 1);
        test::LogCapture log;
        EXPECT_EQ(eng::GlfwWindow::Create(), nullptr);
        ASSERT_EQ(log.Count(eng::LogLevel::Error), 1) << c.mentions;
        EXPECT_TRUE(log.Contains(c.mentions)) << log.lines()[0].text;
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    }
}

TEST(GlfwWindow, OpensPortraitCoreContextAndRendersAFrame) {
    if (!HasDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
    test::LogCapture log;
    auto window = eng::GlfwWindow::Create();
    ASSERT_NE(window, nullptr) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_GE(eng::GlCheck::Version(), 33);
    EXPECT_EQ(window->defaultFramebuffer(), 0u);
    const int w = window->framebufferWidth();
    const int h = window->framebufferHeight();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, w);  // portrait
    EXPECT_NEAR(static_cast<double>(w) / h, 9.0 / 16.0, 0.02);

    eng::Scene scene;
    test::TriangleRenderer renderer;
    eng::FrontendLoopOptions options;
    options.maxFrames = 2;
    options.fixedDeltaTime = 1.0f / 30.0f;
    eng::FrontendLoop loop(*window, &renderer, options);
    const auto result = loop.Run(scene);
    EXPECT_EQ(result.frames, 2);
    ASSERT_FALSE(renderer.failed) << renderer.error;
    EXPECT_EQ(eng::Screen::width(), w);
    EXPECT_EQ(eng::Screen::height(), h);

    // One more frame drawn by hand, read from the back buffer before the swap.
    renderer.Render(scene);
    std::vector<uint8_t> rgba;
    int rw = 0, rh = 0;
    const bool read = window->ReadPixels(rgba, rw, rh);
    window->Present();
    ASSERT_TRUE(read);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_TRUE(test::Near(test::PixelAt(rgba, rw, rw / 2, rh * 3 / 4), test::TriangleRenderer::kTriangle));
    EXPECT_TRUE(test::Near(test::PixelAt(rgba, rw, rw / 2, rh / 4), test::TriangleRenderer::kClear));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST(GlfwWindow, ScreenshotRunThroughTheWindow) {
    if (!HasDisplay()) GTEST_SKIP() << "no X display (run under xvfb-run)";
    test::LogCapture log;
    auto window = eng::GlfwWindow::Create();
    ASSERT_NE(window, nullptr);
    eng::Scene scene;
    test::TriangleRenderer renderer;
    eng::FrontendLoopOptions options;
    options.maxFrames = 3;
    options.fixedDeltaTime = 1.0f / 30.0f;
    options.screenshotPath = ::testing::TempDir() + "wc_window_shot.png";
    eng::FrontendLoop loop(*window, &renderer, options);
    const auto result = loop.Run(scene);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.screenshotWritten);
    EXPECT_FALSE(scene.app().isPlaying);  // the bounded run ended the application
    EXPECT_TRUE(log.Contains("Screenshot 450x800"));
    std::remove(options.screenshotPath.c_str());
}

}  // namespace

#endif  // WC_HAS_FRONTEND
