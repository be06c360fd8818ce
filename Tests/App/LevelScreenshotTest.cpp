// The played level as a person sees it: screenshots of the camp, the player and the HUD,
// offscreen without any X server and in a real window under Xvfb.
#if WC_HAS_FRONTEND
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Backends/Frontend/PngReader.h"
#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"
#include "Tests/App/ExecutableRun.h"
#include "Tests/Support/SavedCamp.h"

namespace {

using app_test::Outcome;
using app_test::Start;

struct Picture {
    std::vector<uint8_t> rgba;
    int w = 0;
    int h = 0;
    // The mean colour of a box given in fractions of the picture (origin top left).
    void Mean(float x0, float y0, float x1, float y1, float& r, float& g, float& b) const {
        double sr = 0, sg = 0, sb = 0;
        long n = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                sr += p[0];
                sg += p[1];
                sb += p[2];
                ++n;
            }
        r = static_cast<float>(sr / n);
        g = static_cast<float>(sg / n);
        b = static_cast<float>(sb / n);
    }
    // How many pixels of a box are close to a colour.
    int Count(float x0, float y0, float x1, float y1, int r, int g, int b, int tolerance) const {
        int n = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                n += std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                     std::abs(p[2] - b) <= tolerance;
            }
        return n;
    }
    // The same as a share of the box's pixels, so it reads alike at any picture size.
    float Share(float x0, float y0, float x1, float y1, int r, int g, int b, int tolerance) const {
        const int pixels = (static_cast<int>(x1 * w) - static_cast<int>(x0 * w)) *
                           (static_cast<int>(y1 * h) - static_cast<int>(y0 * h));
        return static_cast<float>(Count(x0, y0, x1, y1, r, g, b, tolerance)) / static_cast<float>(pixels);
    }
};

// Checks what a player sees a few seconds into a new game: the camp, the player, the HUD and the
// guide telling them to chop wood for the fire.
void ExpectCampPlayerAndHud(const std::string& png) {
    Picture pic;
    ASSERT_TRUE(eng::PngReader::Read(png, pic.rgba, pic.w, pic.h));
    ASSERT_GT(pic.w, 100);
    ASSERT_GT(pic.h, 100);
    float r, g, b;
    // Snow: light and slightly blue around the camp at the middle of the screen.
    pic.Mean(0.3f, 0.35f, 0.7f, 0.45f, r, g, b);
    EXPECT_GT(r + g + b, 3 * 170.0f) << r << " " << g << " " << b;
    EXPECT_GE(b, r);
    // The player stands at the camp: something dark and not snow near the centre.
    EXPECT_GT(pic.Count(0.4f, 0.4f, 0.6f, 0.6f, 80, 100, 150, 70), 20);
    // The HUD: the orange level badge in the top-left corner.
    EXPECT_GT(pic.Count(0.0f, 0.0f, 0.2f, 0.12f, 0xFF, 0x8A, 0x2A, 40), 200);
    // The guide's line under the gauges: a white pill across the screen with dark-blue text on it.
    EXPECT_GT(pic.Share(0.1f, 0.305f, 0.9f, 0.35f, 0xFF, 0xFF, 0xFF, 8), 0.4f);
    EXPECT_GT(pic.Share(0.15f, 0.305f, 0.85f, 0.35f, 0x1D, 0x2B, 0x3A, 40), 0.04f);
    // Its arrow: orange on the snow at the player's feet (the fire is out: nothing else there is orange).
    EXPECT_GT(pic.Share(0.3f, 0.4f, 0.7f, 0.65f, 0xFF, 0x8A, 0x2A, 40), 0.007f);
}

// Each run's scratch folder.
struct TempDir : app_test::TempDir {
    TempDir() : app_test::TempDir("wintercamp-shot-") {}
};

TEST(LevelScreenshot, OffscreenWithoutAnyDisplay) {
    TempDir dir;
    const std::string png = (dir.path / "level.png").string();
    const Outcome run =
        Start("--screenshot " + png + " --frames 90 --reset --save " + (dir.path / "s.db").string(),
              "env -u DISPLAY LP_NUM_THREADS=2");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("screenshot: " + png), std::string::npos) << run.out;
    ExpectCampPlayerAndHud(png);
}

// The same first seconds in English: the same camp and HUD, with the guide's line and the language
// button in English and nothing else changed.
TEST(LevelScreenshot, TheDefaultLevelInEnglish) {
    TempDir dir;
    Picture shots[2];
    const char* languages[2] = {"ko", "en"};
    for (int i = 0; i < 2; ++i) {
        const std::string png = (dir.path / (std::string(languages[i]) + ".png")).string();
        const Outcome run = Start(std::string("--language ") + languages[i] + " --screenshot " + png +
                                      " --frames 90 --reset --save " + (dir.path / "s.db").string(),
                                  "env -u DISPLAY LP_NUM_THREADS=2");
        ASSERT_EQ(run.status, 0) << run.out;
        ASSERT_TRUE(eng::PngReader::Read(png, shots[i].rgba, shots[i].w, shots[i].h));
    }
    ExpectCampPlayerAndHud((dir.path / "en.png").string());
    ASSERT_EQ(shots[0].w, shots[1].w);
    ASSERT_EQ(shots[0].h, shots[1].h);
    // The share of a box's pixels that differ between the two pictures.
    const auto differing = [&](float x0, float y0, float x1, float y1) {
        const Picture& a = shots[0];
        long n = 0, total = 0;
        for (int y = static_cast<int>(y0 * a.h); y < static_cast<int>(y1 * a.h); ++y)
            for (int x = static_cast<int>(x0 * a.w); x < static_cast<int>(x1 * a.w); ++x, ++total) {
                const size_t at = (static_cast<size_t>(y) * a.w + x) * 4;
                int d = 0;
                for (int c = 0; c < 3; ++c)
                    d = std::max(d, std::abs(a.rgba[at + c] - shots[1].rgba[at + c]));
                n += d > 60;
            }
        return static_cast<float>(n) / static_cast<float>(total);
    };
    EXPECT_GT(differing(0.15f, 0.305f, 0.85f, 0.35f), 0.03f) << "the guide's line reads otherwise";
    EXPECT_GT(differing(0.63f, 0.23f, 0.83f, 0.29f), 0.03f) << "so does the language button";
    EXPECT_LT(differing(0.0f, 0.4f, 1.0f, 0.7f), 0.01f) << "the camp and the player are the same";
}

TEST(LevelScreenshot, ASavedGameShowsItsCompanionsAtWork) {
    TempDir dir;
    const std::string save = (dir.path / "s.db").string();
    {
        // A game whose fire burns on a good stock of wood, with a woodcutter and a hunter rescued.
        eng::SqliteKeyValueStore store(save);
        test::SaveCampWithCompanions(store, 60, test::kWoodcutterAndHunter);
    }
    const std::string png = (dir.path / "companions.png").string();
    const Outcome run =
        Start("--screenshot " + png + " --frames 90 --save " + save, "env -u DISPLAY LP_NUM_THREADS=2");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("companions_owned: 2"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("companions_frozen_now: 0"), std::string::npos) << run.out;
    Picture pic;
    ASSERT_TRUE(eng::PngReader::Read(png, pic.rgba, pic.w, pic.h));
    // Not as ice, as the fire burns: the hunter's green coat beside the player in the middle of the
    // screen, and the woodcutter's red coat on its way to the trees.
    EXPECT_GT(pic.Count(0.3f, 0.4f, 0.7f, 0.7f, 0x4F, 0x7A, 0x3A, 40), 30);
    EXPECT_GT(pic.Count(0.0f, 0.0f, 1.0f, 1.0f, 0xC4, 0x47, 0x3A, 45), 30);
}

TEST(LevelScreenshot, NoDisplayForAWindowIsOneClearErrorAndStatus1) {
    TempDir dir;
    const Outcome run = Start("--seconds 1 --save " + (dir.path / "s.db").string(), "env -u DISPLAY");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("DISPLAY"), std::string::npos) << run.out;
}

// Runs under xvfb-run in scripts/test (the name matches its filter).
TEST(GlfwWindowLevel, ScreenshotThroughTheWindow) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X display";
    TempDir dir;
    const std::string png = (dir.path / "window.png").string();
    const Outcome run =
        Start("--screenshot " + png + " --frames 90 --reset --save " + (dir.path / "s.db").string(),
              "LP_NUM_THREADS=2");
    ASSERT_EQ(run.status, 0) << run.out;
    ExpectCampPlayerAndHud(png);
}

}  // namespace
#endif
