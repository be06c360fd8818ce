// Named icon sprites: every icon the game asks for draws its own picture
// (not the fallback badge, not another icon's), an unknown name keeps the
// badge, the image's colour, alpha and fill apply to the whole icon, icons keep
// their colours through their picture cache's overflow, and
// icons batch with the rest of the interface.
// With WC_RENDER_SHOTS set, "icon_sheet.png" shows them all.
#if WC_HAS_FRONTEND
#include <cstdlib>
#include <string>

#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Tests/App/Renderer/RenderFixture.h"

namespace {

using rendertest::RenderFixture;

// The names the game's scripts and level build with MakeIcon.
const char* const kGameIcons[] = {
    "sound_on",       "sound_off",      "attack",        "hp",
    "capacity",       "attack_speed",   "move",          "regen",
    "crit",           "meat",           "gem",           "wood",
    "star",           "close",          "lock",          "weapon",
    "upgrade",        "weapon_Axe",     "weapon_Hammer", "weapon_BattleAxe",
    "weapon_Shotgun", "weapon_Bazooka",
};
constexpr int kIconCount = static_cast<int>(sizeof(kGameIcons) / sizeof(kGameIcons[0]));

const eng::Color kInk{0x1D / 255.0f, 0x2B / 255.0f, 0x3A / 255.0f};
const eng::Color kPanel{0.97f, 0.98f, 0.99f};
const eng::Color kMeat{0xE0 / 255.0f, 0x56 / 255.0f, 0x6B / 255.0f};
const eng::Color kGem{0x3F / 255.0f, 0xD6 / 255.0f, 0xE0 / 255.0f};
const eng::Color kWood{0xA6 / 255.0f, 0x6A / 255.0f, 0x3A / 255.0f};
const eng::Color kAccent{1.0f, 0x8A / 255.0f, 0x2A / 255.0f};

// The colour the game draws an icon in on a light panel.
eng::Color GameTint(const std::string& name) {
    if (name == "meat") return kMeat;
    if (name == "gem") return kGem;
    if (name == "wood") return kWood;
    if (name == "crit" || name == "star") return kAccent;
    return kInk;
}

class IconRenderTest : public RenderFixture {
protected:
    static constexpr int kCell = 144;  // the sheet's grid: 5 x 5 cells from the top left
    static constexpr int kBig = 96;    // icon side in the grid

    eng::GameObject& canvasObject = scene->CreateGameObject("Canvas");
    eng::Canvas& canvas = canvasObject.AddComponent<eng::Canvas>();
    eng::GlRenderer renderer;

    // centre in screen pixels (origin bottom left; the canvas matches the screen).
    eng::Image& AddImage(eng::Sprite sprite, eng::Vector2 centre, float side, eng::Color color) {
        eng::GameObject& go = scene->CreateGameObject("Image", &canvasObject.transform());
        eng::RectTransform::Of(go).Place({0.5f, 0.5f}, {centre.x - 360.0f, centre.y - 640.0f}, {side, side});
        auto& image = go.AddComponent<eng::Image>();
        image.sprite = std::move(sprite);
        image.color = color;
        return image;
    }
    void AddLabel(const std::string& text, eng::Vector2 centre) {
        eng::GameObject& go = scene->CreateGameObject("Label", &canvasObject.transform());
        eng::RectTransform::Of(go).Place({0.5f, 0.5f}, {centre.x - 360.0f, centre.y - 640.0f},
                                         {kCell - 4.0f, 24.0f});
        auto& label = go.AddComponent<eng::Text>();
        label.text = text;
        label.fontSize = 17.0f;
        label.color = kInk;
        label.alignment = eng::TextAnchor::MiddleCenter;
    }
    void AddPanel(eng::Vector2 centre, eng::Vector2 size, eng::Color color, float radius) {
        eng::GameObject& go = scene->CreateGameObject("Panel", &canvasObject.transform());
        eng::RectTransform::Of(go).Place({0.5f, 0.5f}, {centre.x - 360.0f, centre.y - 640.0f}, size);
        auto& image = go.AddComponent<eng::Image>();
        image.sprite = eng::Sprite::MakeRoundedRect(radius);
        image.color = color;
    }
    // Where grid cell i puts its icon's centre.
    static eng::Vector2 CellCentre(int i) {
        const int col = i % 5, row = i / 5;
        return {kCell * 0.5f + static_cast<float>(kCell * col),
                1280.0f - kCell * 0.5f - static_cast<float>(kCell * row) + 12.0f};
    }

    // Every game icon big in its game colour, then the badge of an unknown
    // name in the last cell; below, the icons at 48 and a strip of them as the
    // screens show them (white on dark buttons, faint stars).
    void BuildSheet() {
        AddPanel({360, 640}, {720, 1280}, kPanel, 0);
        for (int i = 0; i <= kIconCount; ++i) {
            const eng::Vector2 c = CellCentre(i);
            const std::string name = i < kIconCount ? kGameIcons[i] : "(unknown)";
            AddImage(eng::Sprite::MakeIcon(name), c, kBig, GameTint(name));
            AddLabel(name, {c.x, c.y - 62.0f});
        }
        for (int i = 0; i < kIconCount; ++i) {
            const float x = 36.0f + 59.0f * static_cast<float>(i % 12);
            const float y = 500.0f - 64.0f * static_cast<float>(i / 12);
            AddImage(eng::Sprite::MakeIcon(kGameIcons[i]), {x, y}, 48, GameTint(kGameIcons[i]));
        }
        AddPanel({360, 260}, {680, 96}, kInk, 20);
        const char* const onDark[] = {"close", "lock",     "meat",      "gem",
                                      "star",  "sound_on", "sound_off", "upgrade"};
        for (int i = 0; i < 8; ++i)
            AddImage(eng::Sprite::MakeIcon(onDark[i]), {60.0f + 85.0f * static_cast<float>(i), 260.0f}, 48,
                     eng::Color::white());
        for (int i = 0; i < 5; ++i)
            AddImage(eng::Sprite::MakeIcon("star"), {60.0f + 40.0f * static_cast<float>(i), 160.0f}, 36,
                     i < 3 ? kAccent : eng::Color(kInk.r, kInk.g, kInk.b, 0.15f));
        AddImage(eng::Sprite::MakeIcon("crit"), {330, 160}, 44, kAccent);
    }
};

// A square of pixels around a screen point, as drawn.
struct Patch {
    std::vector<test::Rgb> px;
    static Patch Of(const rendertest::Image& shot, eng::Vector2 centre, int side) {
        Patch p;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                p.px.push_back(shot.AtScreen(centre.x - side * 0.5f + x, centre.y - side * 0.5f + y));
        return p;
    }
    static bool Differ(test::Rgb a, test::Rgb b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
    }
    // Share of pixels that differ between two patches.
    double Unlike(const Patch& o) const {
        int n = 0;
        for (size_t i = 0; i < px.size(); ++i)
            if (Differ(px[i], o.px[i])) ++n;
        return static_cast<double>(n) / static_cast<double>(px.size());
    }
    // Share of pixels unlike the colour.
    double Ink(test::Rgb back) const {
        int n = 0;
        for (const test::Rgb& c : px)
            if (Differ(c, back)) ++n;
        return static_cast<double>(n) / static_cast<double>(px.size());
    }
};

TEST_F(IconRenderTest, EachGameIconDrawsItsOwnPicture) {
    BuildSheet();
    const rendertest::Image shot = Draw(renderer, "icon_sheet");
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    const test::Rgb back = shot.AtScreen(4, 1276);
    std::vector<Patch> patches;
    for (int i = 0; i <= kIconCount; ++i)
        patches.push_back(Patch::Of(shot, CellCentre(i), kBig));
    const Patch& badge = patches.back();
    EXPECT_GT(badge.Ink(back), 0.8);  // the unknown name's rounded square
    for (int i = 0; i < kIconCount; ++i) {
        const Patch& icon = patches[static_cast<size_t>(i)];
        EXPECT_GT(icon.Ink(back), 0.12) << kGameIcons[i];
        EXPECT_LT(icon.Ink(back), 0.75) << kGameIcons[i];  // a picture, not a filled square
        EXPECT_GT(icon.Unlike(badge), 0.25) << kGameIcons[i];
        for (int j = 0; j < i; ++j)
            EXPECT_GT(icon.Unlike(patches[static_cast<size_t>(j)]), 0.06)
                << kGameIcons[i] << " looks like " << kGameIcons[j];
    }
    // Still a picture at the smallest size the screens use.
    for (int i = 0; i < kIconCount; ++i) {
        const Patch small = Patch::Of(
            shot, {36.0f + 59.0f * static_cast<float>(i % 12), 500.0f - 64.0f * static_cast<float>(i / 12)},
            48);
        EXPECT_GT(small.Ink(back), 0.1) << kGameIcons[i];
        EXPECT_LT(small.Ink(back), 0.8) << kGameIcons[i];
    }
}

TEST_F(IconRenderTest, AnUnknownNameKeepsTheRoundedBadge) {
    AddPanel({360, 640}, {720, 1280}, kPanel, 0);
    eng::Image& image = AddImage({}, {360, 640}, 160, kInk);
    image.sprite = eng::Sprite::MakeRoundedRect(160 * 0.5f * 0.35f);
    const Patch expected = Patch::Of(Draw(renderer), {360, 640}, 176);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    for (const char* name : {"no_such_icon", "", "Star", "weapon_Sword"}) {
        image.sprite = eng::Sprite::MakeIcon(name);
        EXPECT_EQ(Patch::Of(Draw(renderer), {360, 640}, 176).Unlike(expected), 0.0) << name;
    }
}

TEST_F(IconRenderTest, TheImageColourAlphaAndFillApplyToTheWholeIcon) {
    AddPanel({360, 640}, {720, 1280}, eng::Color::white(), 0);
    eng::Image& image = AddImage(eng::Sprite::MakeIcon("close"), {360, 640}, 200, eng::Color(0, 0, 1));
    // The X's arms cross at the centre; (400, 680) lies on one arm only.
    rendertest::Image shot = Draw(renderer);
    EXPECT_TRUE(test::Near(shot.AtScreen(360, 640), {0, 0, 255}, 4));
    EXPECT_TRUE(test::Near(shot.AtScreen(400, 680), {0, 0, 255}, 4));
    EXPECT_TRUE(test::Near(shot.AtScreen(360, 700), {255, 255, 255}, 4));  // between the arms

    // Half see-through: the crossing is no darker than an arm.
    image.color = eng::Color(0, 0, 1, 0.5f);
    shot = Draw(renderer);
    EXPECT_TRUE(test::Near(shot.AtScreen(360, 640), {128, 128, 255}, 4));
    EXPECT_TRUE(test::Near(shot.AtScreen(400, 680), {128, 128, 255}, 4));

    // Filled from the left to half: the right arms are gone.
    image.color = eng::Color(0, 0, 1);
    image.type = eng::ImageType::Filled;
    image.fillMethod = eng::FillMethod::Horizontal;
    image.SetFillAmount(0.5f);
    shot = Draw(renderer);
    EXPECT_TRUE(test::Near(shot.AtScreen(320, 680), {0, 0, 255}, 4));
    EXPECT_TRUE(test::Near(shot.AtScreen(400, 680), {255, 255, 255}, 4));

    // A part whose colour is its meaning keeps it: the heart stays red in ink.
    image.type = eng::ImageType::Simple;
    image.sprite = eng::Sprite::MakeIcon("hp");
    image.color = kInk;
    const test::Rgb heart = Draw(renderer).AtScreen(360, 600);
    EXPECT_GT(heart.r, 180);
    EXPECT_LT(heart.g, 120);
}

// Big icons in more colours than their pictures' cache holds at once: each
// still shows its own colour in every frame, while the cache overflows, is
// emptied and fills again; a frame that repeats the last one draws no new picture.
TEST_F(IconRenderTest, IconsKeepTheirOwnColoursAsTheirCacheOverflowsAndRefills) {
    AddPanel({360, 640}, {720, 1280}, eng::Color::white(), 0);
    constexpr int kIcons = 18;
    const auto centre = [](int i) {
        return eng::Vector2{120.0f + 240.0f * static_cast<float>(i % 3),
                            1180.0f - 200.0f * static_cast<float>(i / 3)};
    };
    std::vector<eng::Image*> images;
    for (int i = 0; i < kIcons; ++i)
        images.push_back(&AddImage(eng::Sprite::MakeIcon("close"), centre(i), 200, kInk));
    const auto red = [](int set, int i) { return (set * kIcons + i) * 4; };
    for (const int set : {0, 1, 2, 2}) {
        for (int i = 0; i < kIcons; ++i)
            images[static_cast<size_t>(i)]->color =
                eng::Color(static_cast<float>(red(set, i)) / 255.0f, 0, 1);
        const rendertest::Image shot = Draw(renderer);
        for (int i = 0; i < kIcons; ++i)
            EXPECT_TRUE(test::Near(shot.AtScreen(centre(i).x, centre(i).y), {red(set, i), 0, 255}, 4))
                << "set " << set << " icon " << i;
    }
    EXPECT_EQ(renderer.lastFrame().iconBakes, 0);
}

TEST_F(IconRenderTest, IconsBatchWithTheRestOfTheInterface) {
    AddPanel({360, 640}, {720, 1280}, kPanel, 0);
    std::vector<eng::Image*> images;
    for (int i = 0; i < kIconCount; ++i)
        images.push_back(&AddImage(eng::Sprite::MakeIcon("unknown"), CellCentre(i), kBig, kInk));
    Draw(renderer);
    const int badgeCalls = renderer.drawCalls();
    for (int i = 0; i < kIconCount; ++i)
        images[static_cast<size_t>(i)]->sprite = eng::Sprite::MakeIcon(kGameIcons[i]);
    Draw(renderer);
    EXPECT_EQ(renderer.drawCalls(), badgeCalls);
    EXPECT_EQ(renderer.lastFrame().interfaceQuads, kIconCount + 1);  // one quad per icon, and the panel
}

}  // namespace

#endif  // WC_HAS_FRONTEND
