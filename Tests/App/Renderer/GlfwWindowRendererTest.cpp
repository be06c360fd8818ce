// The renderer in a real window (scripts/test reruns this under Xvfb):
// the showcase through the front-end loop, read back from its screenshot.
#if WC_HAS_FRONTEND
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "Engine/App/Screen.h"
#include "Engine/Backends/Frontend/FrontendLoop.h"
#include "Engine/Backends/Frontend/Showcase.h"
#include "Engine/Backends/Glfw/GlfwWindow.h"
#include "Engine/Backends/OpenGL/GlRenderer.h"
#include "Engine/Core/Scene.h"
#include "Tests/Support/TestScene.h"

namespace {

// Runs the front-end loop for five frames on a real window, has it write a screenshot, then loads
// that file and counts pixels by colour class. The counts are loose lower bounds, so the test
// notices a blank or badly wrong picture without fixing the exact layout.
TEST(GlfwWindowRenderer, DrawsTheShowcaseInAWindow) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    eng::GlfwWindowOptions options;
    options.width = 360;
    options.height = 640;
    auto window = eng::GlfwWindow::Create(options);
    ASSERT_NE(window, nullptr);
    test::TestWorld world;
    auto scene = world.NewScene();
    eng::BuildShowcaseScene(*scene);
    eng::GlRenderer renderer;
    const auto path = std::filesystem::temp_directory_path() / "wc_renderer_window.png";
    // A screenshot left by an earlier run would otherwise be there to load even if this run wrote
    // none.
    std::filesystem::remove(path);
    eng::FrontendLoopOptions loopOptions;
    loopOptions.maxFrames = 5;
    loopOptions.fixedDeltaTime = 1.0f / 30.0f;
    loopOptions.screenshotPath = path.string();
    eng::FrontendLoop loop(*window, &renderer, loopOptions);
    const eng::FrontendRunResult result = loop.Run(*scene);
    ASSERT_TRUE(result.ok);
    ASSERT_TRUE(result.screenshotWritten);
    EXPECT_TRUE(renderer.ok()) << renderer.error();
    EXPECT_GT(renderer.drawCalls(), 5);

    int w = 0, h = 0, comp = 0;
    // Asking for 4 channels makes stb return four bytes a pixel whatever the file holds, which the
    // i * 4 indexing below relies on; comp receives the file's own channel count.
    unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &comp, 4);
    ASSERT_NE(pixels, nullptr);
    int warm = 0, dark = 0, snow = 0;
    for (int i = 0; i < w * h; ++i) {
        const int r = pixels[i * 4], g = pixels[i * 4 + 1], b = pixels[i * 4 + 2];
        // Orange such as (255, 138, 42) counts as warm: 255 > 42 + 70 and 138 < 255 - 20. Snow
        // needs b >= r, so no pixel can be both.
        if (r > 200 && r > b + 70 && g < r - 20) ++warm;
        if (r < 90 && g < 100 && b < 120 && i < w * h / 6) ++dark;  // title text in the top sixth
        if (r > 200 && b >= r) ++snow;
    }
    stbi_image_free(pixels);
    std::filesystem::remove(path);
    // The bounds grow with the picture: at 360 x 640 they ask for more than 576 warm and 57600
    // snow pixels.
    EXPECT_GT(warm, w * h / 400);
    EXPECT_GT(dark, 100);
    EXPECT_GT(snow, w * h / 4);
    // The screen size is shared state, so it goes back to the reference size for the tests that
    // run after this one.
    eng::Screen::SetSize(eng::Screen::kReferenceWidth, eng::Screen::kReferenceHeight);
}

}  // namespace

#endif  // WC_HAS_FRONTEND
