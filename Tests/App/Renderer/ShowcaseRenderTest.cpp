// The showcase scene drawn offscreen: ground, fire, health bar and title are
// where they should be, and Korean text comes out as real glyphs.
#if WC_HAS_FRONTEND
#include "Engine/Backends/Frontend/Showcase.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Tests/App/Renderer/RenderFixture.h"

namespace {

using rendertest::CountPixels;
using rendertest::RenderFixture;

class ShowcaseTest : public RenderFixture {
protected:
    eng::ShowcaseScene showcase = eng::BuildShowcaseScene(*scene);
    eng::GlRenderer renderer;

    eng::Vector3 OnScreen(eng::Vector3 point) const { return showcase.camera->WorldToScreenPoint(point); }
    eng::Rect LabelRect() const { return showcase.label->rectTransform().GetScreenRect(); }
    // Dark-blue text pixels inside the title label.
    int TitleInk(const rendertest::Image& image) const {
        const eng::Rect r = LabelRect();
        return CountPixels(image, static_cast<int>(r.xMin()), static_cast<int>(r.yMin()),
                           static_cast<int>(r.xMax()), static_cast<int>(r.yMax()),
                           [](test::Rgb c) { return c.r < 90 && c.g < 100 && c.b < 120; });
    }
};

TEST_F(ShowcaseTest, ShowsSnowFireHealthBarAndTitle) {
    Step(20);
    const rendertest::Image image = Draw(renderer, "showcase");
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

    // Open snow: bright and faintly blue.
    const eng::Vector3 ground = OnScreen(showcase.groundProbe);
    ASSERT_GT(ground.z, 0.0f);
    const test::Rgb snow = image.AtScreen(ground.x, ground.y);
    EXPECT_GT(snow.r, 190);
    EXPECT_GE(snow.b, snow.r);

    // The fire and its glow: plenty of warm orange around the pit.
    const eng::Vector3 fire = OnScreen(showcase.campfire->position() + eng::Vector3(0, 0.4f, 0));
    const int fx = static_cast<int>(fire.x), fy = static_cast<int>(fire.y);
    EXPECT_GT(CountPixels(image, fx - 80, fy - 80, fx + 80, fy + 80, rendertest::Warm), 1500);
    // Far from the fire the snow stays cool.
    EXPECT_EQ(CountPixels(image, 20, 60, 120, 160, rendertest::Warm), 0);

    // The health bar's green fill floats above the character.
    const eng::Vector3 bar = OnScreen(showcase.character->position() + eng::Vector3(0, 2.0f, 0));
    const int bx = static_cast<int>(bar.x), by = static_cast<int>(bar.y);
    EXPECT_GT(CountPixels(image, bx - 70, by - 15, bx + 70, by + 15,
                          [](test::Rgb c) { return c.g > 170 && c.r < 140 && c.b < 150; }),
              150);

    // The title: a white panel with dark text on it, at the top of the screen.
    const eng::Rect label = LabelRect();
    EXPECT_GT(label.yMin(), 1280 * 0.8f);
    EXPECT_GT(TitleInk(image), 800);
    const test::Rgb panel = image.AtScreen(label.xMin() + 12, label.yMin() + 12);
    EXPECT_GT(panel.r, 235);
    EXPECT_GT(panel.g, 235);
}

TEST_F(ShowcaseTest, HangulLabelsDrawTheirOwnGlyphs) {
    Step(2);
    // Without text the label region is bare panel.
    showcase.label->text.clear();
    EXPECT_EQ(TitleInk(Draw(renderer)), 0);
    for (uint32_t cp : {U'모', U'닥', U'불', U'A'})
        EXPECT_TRUE(renderer.HasGlyph(cp)) << cp;
    EXPECT_FALSE(renderer.HasGlyph(0xE000));  // private use: the font has nothing there

    // Two different syllables leave different ink; a missing-glyph box would look the same.
    showcase.label->text = "모";
    const rendertest::Image mo = Draw(renderer, "label_mo");
    showcase.label->text = "불";
    const rendertest::Image bul = Draw(renderer, "label_bul");
    EXPECT_GT(TitleInk(mo), 200);
    EXPECT_GT(TitleInk(bul), 200);
    const eng::Rect r = LabelRect();
    int differing = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
            const test::Rgb a = mo.AtScreen(static_cast<float>(x), static_cast<float>(y));
            const test::Rgb b = bul.AtScreen(static_cast<float>(x), static_cast<float>(y));
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 120) ++differing;
        }
    EXPECT_GT(differing, 300);
}

TEST_F(ShowcaseTest, AtHalfTheRenderScaleTheViewLooksTheSameAndTheInterfaceStaysSharp) {
    Step(20);
    const rendertest::Image full = Draw(renderer, "scale_full");
    renderer.SetRenderScale(0.5f);
    const rendertest::Image half = Draw(renderer, "scale_half");
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    ASSERT_EQ(half.w, full.w);
    ASSERT_EQ(half.h, full.h);
    const eng::Rect title = LabelRect();
    double sum = 0;
    int far = 0, titleChanged = 0;
    for (int y = 0; y < full.h; ++y)
        for (int x = 0; x < full.w; ++x) {
            const test::Rgb a = full.At(x, y), b = half.At(x, y);
            const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            sum += d;
            if (d > 90) ++far;
            const float sy = static_cast<float>(full.h - 1 - y);
            if (d > 30 && title.Contains({static_cast<float>(x), sy})) ++titleChanged;
        }
    const double pixels = static_cast<double>(full.w) * full.h;
    // The same picture, softer at the edges of shapes.
    EXPECT_LT(sum / pixels, 12.0);
    EXPECT_LT(far / pixels, 0.03);
    // The interface is drawn at the screen's own pixels, not stretched (only the view seen through
    // its translucent panel softens).
    EXPECT_LT(titleChanged, title.width * title.height * 0.01f);
    EXPECT_EQ(TitleInk(half), TitleInk(full));

    // Out-of-range scales are brought into 0.25..1.
    renderer.SetRenderScale(0.01f);
    EXPECT_FLOAT_EQ(renderer.renderScale(), 0.25f);
    renderer.SetRenderScale(std::nanf(""));
    EXPECT_FLOAT_EQ(renderer.renderScale(), 1.0f);
}

TEST_F(ShowcaseTest, FramesOnceWarmUploadNothingNew) {
    Step(2);
    Draw(renderer);
    const int64_t uploads = renderer.meshUploads();
    const int drawCalls = renderer.drawCalls();
    for (int i = 0; i < 5; ++i) {
        Step(1);
        renderer.Render(*scene);
    }
    EXPECT_EQ(renderer.meshUploads(), uploads);
    EXPECT_EQ(renderer.drawCalls(), drawCalls);
    EXPECT_GT(renderer.lastFrame().triangles, 1000);
    EXPECT_GT(renderer.lastFrame().particles, 0);
    EXPECT_GT(renderer.lastFrame().shadowDrawCalls, 0);
    EXPECT_GT(renderer.lastFrame().interfaceQuads, 4);
}

}  // namespace

#endif  // WC_HAS_FRONTEND
