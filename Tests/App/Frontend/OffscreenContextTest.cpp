// Offscreen EGL rendering with no X server: a known clear colour and a
// triangle read back in the right place, written to PNG, and the error paths.
// Built only with the front end (the headless preset has no GL, window or EGL).
#if WC_HAS_FRONTEND
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Backends/Egl/EglOffscreenContext.h"
#include "Engine/Backends/Frontend/GlCheck.h"
#include "Engine/Backends/Frontend/PngWriter.h"
#include "Engine/Core/Scene.h"
#include "Tests/App/Frontend/PixelProbe.h"
#include "Tests/App/Frontend/TriangleRenderer.h"
#include "Tests/Support/LogCapture.h"

namespace {

// Exercises the EGL context, the GL checks and the PNG writer by running them and looking at what
// comes back. The fixture unsets DISPLAY before each test body and captures the log. A test first
// creates a context, since GL calls need a current one, then lets TriangleRenderer draw, reads the
// frame back and probes single pixels within a small tolerance. The failure tests count error
// lines, so a second line for the same fault fails them too. The PNG refusal test stands outside
// the fixture, as it needs no context.
class OffscreenTest : public ::testing::Test {
protected:
    test::NoDisplay noDisplay;  // proves no X server is involved
    test::LogCapture log;
};

TEST_F(OffscreenTest, RendersClearColourAndTriangleTopRowFirst) {
    auto ctx = eng::EglOffscreenContext::Create(720, 1280);
    ASSERT_NE(ctx, nullptr) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_GE(eng::GlCheck::Version(), 33);
    // Name 0 is the window system's framebuffer in GL, so an offscreen context has to report an
    // object of its own.
    EXPECT_NE(ctx->defaultFramebuffer(), 0u);
    EXPECT_EQ(ctx->framebufferWidth(), 720);
    EXPECT_EQ(ctx->framebufferHeight(), 1280);

    eng::Scene scene;
    test::TriangleRenderer renderer;
    renderer.Render(scene);
    ASSERT_FALSE(renderer.failed) << renderer.error;

    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(ctx->ReadPixels(rgba, w, h));
    ASSERT_EQ(w, 720);
    ASSERT_EQ(h, 1280);
    // PixelAt checks no bounds, so the size is asserted before any probe: 720 * 1280 * 4 = 3686400
    // bytes.
    ASSERT_EQ(rgba.size(), size_t{720} * 1280 * 4);
    // The triangle covers the lower half only: rows near the bottom of the
    // image (top-down) are red, the upper half and corners keep the clear colour.
    EXPECT_TRUE(test::Near(test::PixelAt(rgba, w, w / 2, h * 3 / 4), test::TriangleRenderer::kTriangle));
    // Row 320 of 1280 is clip y 1 - 2 * 320 / 1280 = 0.5, above the triangle's tip at -0.1, while
    // row 960 is -0.5 and inside it. An upside-down read swaps the two rows, so both checks would
    // fail.
    EXPECT_TRUE(test::Near(test::PixelAt(rgba, w, w / 2, h / 4), test::TriangleRenderer::kClear));
    EXPECT_TRUE(test::Near(test::PixelAt(rgba, w, 2, 2), test::TriangleRenderer::kClear));
    EXPECT_TRUE(test::Near(test::PixelAt(rgba, w, w - 3, h - 3), test::TriangleRenderer::kClear));
    // Near compares only red, green and blue, so alpha gets its own check; the clear sets it to
    // 1.0, which reads back as 255.
    EXPECT_EQ(rgba[3], 255);

    const auto path = std::filesystem::temp_directory_path() / "wc_frontend_offscreen.png";
    // A file left by an earlier run would make the exists check pass without any write.
    std::filesystem::remove(path);
    ASSERT_TRUE(eng::PngWriter::Write(path.string(), rgba, w, h));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    int pw = 0, ph = 0, comp = 0;
    // stbi_info parses only the header and returns 1 on success; four components show that alpha
    // was kept.
    ASSERT_EQ(stbi_info(path.string().c_str(), &pw, &ph, &comp), 1);
    EXPECT_EQ(pw, 720);
    EXPECT_EQ(ph, 1280);
    EXPECT_EQ(comp, 4);
    std::filesystem::remove(path);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(OffscreenTest, ResizeReallocatesTheFramebuffer) {
    auto ctx = eng::EglOffscreenContext::Create(64, 32);
    ASSERT_NE(ctx, nullptr);
    ASSERT_TRUE(ctx->Resize(90, 160));
    eng::Scene scene;
    test::TriangleRenderer renderer;
    renderer.Render(scene);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(ctx->ReadPixels(rgba, w, h));
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 160);
    // Row 120 lies beyond the old height of 32. Render sets no viewport, so one still at 64x32
    // would draw into the bottom 32 rows only and leave this pixel in the clear colour.
    EXPECT_TRUE(test::Near(test::PixelAt(rgba, w, 45, 120), test::TriangleRenderer::kTriangle));
}

TEST_F(OffscreenTest, TwoContextsInOneProcessStayUsable) {
    auto a = eng::EglOffscreenContext::Create(16, 16);
    auto b = eng::EglOffscreenContext::Create(32, 32);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    b.reset();  // must not terminate the display under `a`
    // GL calls go to the thread's current context, and `b` was created after `a`, so `a` is made
    // current again before drawing.
    ASSERT_TRUE(a->MakeCurrent());
    eng::Scene scene;
    test::TriangleRenderer renderer;
    renderer.Render(scene);
    EXPECT_FALSE(renderer.failed) << renderer.error;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(a->ReadPixels(rgba, w, h));
    EXPECT_TRUE(test::Near(test::PixelAt(rgba, w, 1, 1), test::TriangleRenderer::kClear));
}

TEST_F(OffscreenTest, InvalidSizeIsOneErrorLine) {
    EXPECT_EQ(eng::EglOffscreenContext::Create(0, 1280), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    // This is width x height as the message prints it, not a hexadecimal number.
    EXPECT_TRUE(log.Contains("0x1280"));
}

TEST_F(OffscreenTest, ShaderThatDoesNotCompileNamesItsStage) {
    auto ctx = eng::EglOffscreenContext::Create(16, 16);
    ASSERT_NE(ctx, nullptr);
    const char* goodVs = "layout(location = 0) in vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }";
    const char* goodFs = "out vec4 c; void main() { c = vec4(1.0); }";
    struct Case {
        const char* vs;
        const char* fs;
        const char* stage;
    };
    const Case cases[] = {
        {"void main() { gl_Position = vec4(undeclared); }", goodFs, "vertex stage"},
        {goodVs, "out vec4 c; void main() { c = 1.0 +; }", "fragment stage"},
        // Each stage compiles, but a program needs a main in every stage.
        {"void helper() {}", goodFs, "link"},
    };
    for (const Case& c : cases) {
        // Without this the lines of earlier cases would add up and the count of one below would
        // fail from the second case on.
        log.Clear();
        std::string error;
        EXPECT_EQ(eng::GlCheck::CompileProgram(c.vs, c.fs, error), 0u) << c.stage;
        EXPECT_NE(error.find(c.stage), std::string::npos) << error;
        // An ASSERT, because the next check indexes the first line.
        ASSERT_EQ(log.Count(eng::LogLevel::Error), 1) << c.stage;
        EXPECT_EQ(log.lines()[0].text, error);
        EXPECT_EQ(error.find('\n'), std::string::npos) << "the driver log is folded onto one line";
    }
    std::string error;
    const unsigned program = eng::GlCheck::CompileProgram(goodVs, goodFs, error);
    EXPECT_NE(program, 0u);
    EXPECT_TRUE(error.empty());
    // GL holds an error flag until it is read, so one left behind by the failing cases would
    // surface here.
    EXPECT_TRUE(eng::GlCheck::Ok("a good program"));
}

TEST_F(OffscreenTest, GlErrorsAreOneLineNamingThePlace) {
    auto ctx = eng::EglOffscreenContext::Create(16, 16);
    ASSERT_NE(ctx, nullptr);
    glEnable(0xFFFF);  // not a capability
    EXPECT_FALSE(eng::GlCheck::Ok("enabling nonsense"));
    EXPECT_EQ(log.Count("GL_INVALID_ENUM after enabling nonsense"), 1);
    // The first Ok has to consume the flag; otherwise the old error would be blamed on the next
    // call.
    EXPECT_TRUE(eng::GlCheck::Ok("the next call"));
}

TEST(PngWriter, RefusesBadInputAndUnwritablePathsWithOneLine) {
    test::LogCapture log;
    // 4 x 4 pixels of 4 channels make 64 bytes.
    const std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    EXPECT_FALSE(eng::PngWriter::Write("/nonexistent-folder/shot.png", pixels, 4, 4));
    EXPECT_EQ(log.Count("/nonexistent-folder/shot.png"), 1);
    log.Clear();
    const auto path = (std::filesystem::temp_directory_path() / "wc_frontend_short.png").string();
    // The 64 bytes fall short of 8 * 8 * 4 = 256, so the size has to be checked before the file is
    // opened for writing.
    EXPECT_FALSE(eng::PngWriter::Write(path, pixels, 8, 8));  // 8x8 needs more bytes
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

#endif  // WC_HAS_FRONTEND
