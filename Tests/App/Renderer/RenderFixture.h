#pragma once
// Renderer tests draw offscreen (EGL, no X server) at the reference size and
// look at the pixels. Set WC_RENDER_SHOTS to a folder to keep the images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/App/Screen.h"
#include "Engine/Backends/Egl/EglOffscreenContext.h"
#include "Engine/Backends/Frontend/PngWriter.h"
#include "Engine/Backends/OpenGL/GlRenderer.h"
#include "Engine/Core/Scene.h"
#include "Tests/App/Frontend/PixelProbe.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TestScene.h"

namespace rendertest {

constexpr float kDt = 1.0f / 30.0f;

struct Image {
    std::vector<uint8_t> rgba;
    int w = 0;
    int h = 0;
    // Pixels from the top-left corner of the image.
    test::Rgb At(int x, int y) const { return test::PixelAt(rgba, w, x, y); }
    // A point in screen coordinates (origin bottom left), as drawn.
    test::Rgb AtScreen(float x, float y) const {
        return At(static_cast<int>(x), h - 1 - static_cast<int>(y));
    }
};

class RenderFixture : public ::testing::Test {
protected:
    test::NoDisplay noDisplay;  // everything here runs without X
    test::LogCapture log;
    std::unique_ptr<eng::EglOffscreenContext> context = eng::EglOffscreenContext::Create(720, 1280);
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();

    RenderFixture() { eng::Screen::SetSize(720, 1280); }
    ~RenderFixture() override {
        eng::Screen::SetSize(eng::Screen::kReferenceWidth, eng::Screen::kReferenceHeight);
    }

    void SetUp() override { ASSERT_NE(context, nullptr) << "no offscreen OpenGL context"; }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            scene->Step(kDt);
    }

    // Draws one frame of scene with renderer and reads it back.
    Image Draw(eng::GlRenderer& renderer, eng::Scene& target, const std::string& shotName = {}) {
        renderer.Render(target);
        Image image;
        EXPECT_TRUE(context->ReadPixels(image.rgba, image.w, image.h));
        if (const char* dir = std::getenv("WC_RENDER_SHOTS"); dir != nullptr && !shotName.empty())
            eng::PngWriter::Write((std::filesystem::path(dir) / (shotName + ".png")).string(), image.rgba,
                                  image.w, image.h);
        return image;
    }
    Image Draw(eng::GlRenderer& renderer, const std::string& shotName = {}) {
        return Draw(renderer, *scene, shotName);
    }
};

// Pixels in a screen rectangle (origin bottom left) that pass a test.
template <class Pred>
int CountPixels(const Image& image, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pred(image.AtScreen(static_cast<float>(x), static_cast<float>(y)))) ++n;
    return n;
}

inline bool Warm(test::Rgb c) {
    return c.r > 200 && c.r > c.b + 70 && c.g < c.r - 20;
}

}  // namespace rendertest
