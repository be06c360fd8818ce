// Interface drawing on an overlay canvas: sprite shapes, filled images,
// group alpha, button looks, reference-resolution scaling and the floating
// joystick.
#if WC_HAS_FRONTEND
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/VirtualJoystick.h"
#include "Tests/App/Renderer/RenderFixture.h"

namespace {

using rendertest::RenderFixture;

// No camera: the frame clears to the default sky, then the canvas draws.
class InterfaceRenderTest : public RenderFixture {
protected:
    // Members are initialised in the order they are declared: the object has to exist before the
    // canvas is added to it, and both need the scene from the base class.
    eng::GameObject& canvasObject = scene->CreateGameObject("Canvas");
    eng::Canvas& canvas = canvasObject.AddComponent<eng::Canvas>();
    eng::GlRenderer renderer;

    // A red image of 200 x 200 reference units centred on the screen.
    eng::Image& AddImage(eng::Sprite sprite, eng::Vector2 size = {200, 200}) {
        eng::GameObject& go = scene->CreateGameObject("Image", &canvasObject.transform());
        // Anchored to the middle of a 720 x 1280 screen, the default size covers x 260 to 460 and
        // y 540 to 740; the sample points in the tests come from these edges.
        eng::RectTransform::Of(go).Place({0.5f, 0.5f}, {0, 0}, size);
        auto& image = go.AddComponent<eng::Image>();
        image.sprite = std::move(sprite);
        image.color = eng::Color(1, 0, 0);
        return image;
    }
    // The narrow limits reject half-covered edge pixels and faded reds, so samples are taken a few
    // pixels away from an edge.
    static bool Red(test::Rgb c) { return c.r > 240 && c.g < 20 && c.b < 20; }
};

TEST_F(InterfaceRenderTest, SpriteShapesCoverTheirOwnArea) {
    struct Case {
        eng::Sprite sprite;
        bool corner;  // 8 units inside the rectangle's corner
        bool centre;
        bool band;  // 4 units inside the middle of the right edge
    };
    // With a corner radius of 40, the point 8 units in from both sides is about 45 from the arc's
    // centre at (40, 40), so it is bare. For the circle of radius 100 it is about 130 from the
    // centre, while the band point at 96 is still covered.
    const Case cases[] = {
        {eng::Sprite::MakeRect(), true, true, true},
        {{}, true, true, true},  // no sprite: a plain rectangle
        {eng::Sprite::MakeRoundedRect(40), false, true, true},
        {eng::Sprite::MakeCircle(), false, true, true},
        {eng::Sprite::MakeRing(20), false, false, true},
    };
    eng::Image& image = AddImage({});
    for (const Case& c : cases) {
        image.sprite = c.sprite;
        const rendertest::Image shot = Draw(renderer);
        EXPECT_EQ(Red(shot.AtScreen(260 + 8, 540 + 8)), c.corner) << static_cast<int>(c.sprite.shape);
        EXPECT_EQ(Red(shot.AtScreen(360, 640)), c.centre) << static_cast<int>(c.sprite.shape);
        EXPECT_EQ(Red(shot.AtScreen(460 - 4, 640)), c.band) << static_cast<int>(c.sprite.shape);
        EXPECT_FALSE(Red(shot.AtScreen(460 + 4, 640)));  // nothing outside
    }
    EXPECT_TRUE(renderer.ok());
}

TEST_F(InterfaceRenderTest, FilledImagesShowTheirAmount) {
    eng::Image& image = AddImage(eng::Sprite::MakeRect());
    image.type = eng::ImageType::Filled;
    image.SetFillAmount(0.5f);
    struct Case {
        eng::FillMethod method;
        int origin;
        eng::Vector2 shown;
        eng::Vector2 hidden;
    };
    // Half of the square ends at x = 360 or y = 640, so each pair of points lies 60 units to
    // either side of that line. Origin 0 starts at the left or the bottom, origin 1 at the
    // opposite side.
    const Case cases[] = {
        {eng::FillMethod::Horizontal, 0, {300, 640}, {420, 640}},
        {eng::FillMethod::Horizontal, 1, {420, 640}, {300, 640}},
        {eng::FillMethod::Vertical, 0, {360, 580}, {360, 700}},
        {eng::FillMethod::Vertical, 1, {360, 700}, {360, 580}},
        // Radial from the bottom, clockwise: half a turn covers the left side.
        {eng::FillMethod::Radial360, 0, {300, 640}, {420, 640}},
    };
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        const rendertest::Image shot = Draw(renderer);
        EXPECT_TRUE(Red(shot.AtScreen(c.shown.x, c.shown.y)))
            << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_FALSE(Red(shot.AtScreen(c.hidden.x, c.hidden.y)))
            << static_cast<int>(c.method) << "/" << c.origin;
    }
    // The last case's radial fill is still set, and (300, 640) was red at one half, so only the
    // amount can have cleared it.
    image.SetFillAmount(0.0f);
    EXPECT_FALSE(Red(Draw(renderer).AtScreen(300, 640)));
}

TEST_F(InterfaceRenderTest, GroupAlphaAndButtonStatesChangeTheLook) {
    eng::Image& image = AddImage(eng::Sprite::MakeRect());
    image.color = eng::Color::white();
    auto& button = image.gameObject().AddComponent<eng::Button>();
    auto& group = canvasObject.AddComponent<eng::CanvasGroup>();
    Step(1);
    const test::Rgb normal = Draw(renderer).AtScreen(360, 640);
    EXPECT_TRUE(test::Near(normal, {255, 255, 255}));

    button.interactable = false;
    Step(10);  // the tint fades over a tenth of a second
    const test::Rgb disabled = Draw(renderer).AtScreen(360, 640);
    EXPECT_LT(disabled.r, 245);

    // The tint has to fade back to white before the group's alpha is tested, or the half-alpha sum
    // below would start from the disabled colour.
    button.interactable = true;
    Step(10);
    group.SetAlpha(0.0f);
    const test::Rgb hidden = Draw(renderer).AtScreen(360, 640);
    // (20, 20) lies outside the image, so it gives the bare background that a fully faded image
    // must match.
    const test::Rgb sky = Draw(renderer).AtScreen(20, 20);
    EXPECT_TRUE(test::Near(hidden, {sky.r, sky.g, sky.b}));
    group.SetAlpha(0.5f);
    const test::Rgb half = Draw(renderer).AtScreen(360, 640);
    // Half alpha gives the mean of white and sky, with 1 added to round up: a sky channel of 100
    // gives (255 + 100 + 1) / 2 = 178.
    EXPECT_TRUE(test::Near(half, {(255 + sky.r + 1) / 2, (255 + sky.g + 1) / 2, (255 + sky.b + 1) / 2}, 3));
}

TEST_F(InterfaceRenderTest, OverlaysScaleFromTheReferenceResolution) {
    // 100 x 100 units anchored to the lower-left corner, 50 units in.
    eng::Image& image = AddImage(eng::Sprite::MakeRect(), {100, 100});
    // The position places the centre, so the square covers 50 to 150 on both axes; 145 is just
    // inside and 155 just outside.
    eng::RectTransform::Of(image.gameObject()).Place({0, 0}, {100, 100}, {100, 100});
    const rendertest::Image full = Draw(renderer);
    EXPECT_TRUE(Red(full.AtScreen(145, 145)));
    EXPECT_FALSE(Red(full.AtScreen(155, 155)));

    // Half the reference size: the same layout at half the pixels.
    ASSERT_TRUE(context->Resize(360, 640));
    // The context's size and the screen size are set separately and have to agree. At a scale of
    // one half the square covers 25 to 75, which the four samples bracket from both sides.
    eng::Screen::SetSize(360, 640);
    const rendertest::Image half = Draw(renderer);
    EXPECT_TRUE(Red(half.AtScreen(72, 72)));
    EXPECT_FALSE(Red(half.AtScreen(78, 78)));
    EXPECT_FALSE(Red(half.AtScreen(22, 22)));
    EXPECT_TRUE(Red(half.AtScreen(28, 28)));
}

TEST_F(InterfaceRenderTest, FloatingJoystickAppearsUnderTheThumb) {
    auto& stick = canvasObject.AddComponent<eng::VirtualJoystick>();
    // Without a fade the stick is at full strength as soon as it shows, so the white test needs no
    // extra steps.
    stick.fadeInDuration = 0.0f;
    const auto white = [](test::Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; };
    Step(1);
    EXPECT_EQ(rendertest::CountPixels(Draw(renderer), 200, 200, 400, 400, white), 0);

    scene->input().PressPointer(0, {300, 300});
    // Stepping between press and move lets the press be handled at (300, 300) first, so the move
    // to (360, 300) counts as a drag from there.
    Step(2);
    scene->input().MovePointer(0, {360, 300});
    Step(2);
    ASSERT_TRUE(stick.isHeld());
    const rendertest::Image shot = Draw(renderer, "joystick");
    // The knob's place is asked of the stick itself, so the check doesn't depend on how far a 60
    // pixel drag moves it.
    const eng::Vector2 knob = stick.knobPosition();
    EXPECT_TRUE(white(shot.AtScreen(knob.x, knob.y)));
    // Over a thousand white pixels means a sizeable shape was drawn around the thumb, not just the
    // one sampled point.
    EXPECT_GT(rendertest::CountPixels(shot, 150, 150, 450, 450, white), 1000);
}

}  // namespace

#endif  // WC_HAS_FRONTEND
