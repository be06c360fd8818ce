// Anchors, pivots and canvas scaling, on the reference screen and on others.
#include <cmath>

#include "Engine/Math/Vector3.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Tests/Engine/UI/UiFixture.h"

namespace {

using eng::Rect;
using eng::RectTransform;
using eng::Vector2;
using uitest::UiFixture;

// Checks where rectangles land in screen pixels, given anchors, pivot, offsets and the scale
// factor of the canvas above them. Most tests build a widget under the fixture's canvas, change
// the global screen size and compare the resulting rectangle with worked numbers; others turn and
// scale a parent, convert screen points back to local ones, or use a world-space canvas. Screen
// size and safe area are shared state that outlives a test, so they have to be put back. The
// tolerance leaves room for expected values rounded to two decimals.
constexpr float kTol = 0.02f;

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.width, expected.width, kTol) << what;
    EXPECT_NEAR(actual.height, expected.height, kTol) << what;
}

// Scaling the position along with the size is right because pixels are counted from the lower-left
// corner, which stays at (0, 0) on any screen.
Rect Scaled(const Rect& r, float s) {
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect reference;  // pixels on 720 x 1280
    Rect wide;       // pixels on 1440 x 1280 (scale factor sqrt 2 with match 0.5)
};

// On the wide screen offsets and sizes grow by 1.4142 while anchors follow the real edges. The
// centred case becomes 200 x 1.4142 = 282.84 wide and starts at (1440 - 282.84) / 2 = 578.58. The
// stretched bar is the full width less its scaled margins: 1440 - 40 x 1.4142 = 1383.43.
const LayoutCase kCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {260, 590, 200, 100},
     {578.58f, 569.29f, 282.84f, 141.42f}},
    {"bottom-left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {20, 30},
     {200, 100},
     {20, 30, 200, 100},
     {28.28f, 42.43f, 282.84f, 141.42f}},
    {"top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {100, 50},
     {610, 1220, 100, 50},
     {1284.44f, 1195.15f, 141.42f, 70.71f}},
    {"bottom bar stretched across",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 50},
     {-40, 120},
     {20, 50, 680, 120},
     {28.28f, 70.71f, 1383.43f, 169.71f}},
    {"pivot at the top left",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1},
     {0, 0},
     {100, 100},
     {360, 540, 100, 100},
     {720, 498.58f, 141.42f, 141.42f}},
};

class RectLayoutTest : public UiFixture {
public:
    // Sets the fields one by one because Place takes a single anchor point and no pivot, while the
    // table has stretched anchors and off-centre pivots.
    RectTransform& Make(const LayoutCase& c) {
        RectTransform& rt = RectTransform::Of(scene->CreateGameObject(c.what, &canvasObject.transform()));
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.sizeDelta;
        return rt;
    }
};

TEST_F(RectLayoutTest, AnchorsAndPivotPlaceRectanglesOnEveryScreen) {
    for (const LayoutCase& c : kCases) {
        RectTransform& rt = Make(c);
        // The previous case left the screen at 1440 x 1280, so each one starts by setting the
        // reference size. No frame runs between a resize and the query: the rectangle must reflect
        // the new size at once.
        eng::Screen::SetSize(720, 1280);
        ExpectRect(rt.GetScreenRect(), c.reference, c.what);
        eng::Screen::SetSize(1080, 1920);  // same shape, 1.5 times the pixels
        ExpectRect(rt.GetScreenRect(), Scaled(c.reference, 1.5f), c.what);
        eng::Screen::SetSize(1440, 1280);
        ExpectRect(rt.GetScreenRect(), c.wide, c.what);
        // rect() is in canvas units around the pivot, whatever the screen.
        EXPECT_NEAR(rt.rect().x, -c.pivot.x * c.wide.width / std::sqrt(2.0f), kTol) << c.what;
    }
}

TEST_F(RectLayoutTest, StretchFillsTheParentInsideItsMargins) {
    RectTransform& rt = RectTransform::Of(scene->CreateGameObject("Panel", &canvasObject.transform()));
    rt.Stretch({10, 20}, {30, 40});
    // The margins come off both sides: 720 - 10 - 30 = 680 and 1280 - 20 - 40 = 1220. offsetMax is
    // negative below because it is measured from the upper-right anchor inwards.
    ExpectRect(rt.GetScreenRect(), {10, 20, 680, 1220}, "reference");
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
    eng::Screen::SetSize(1440, 1280);
    ExpectRect(rt.GetScreenRect(), {14.14f, 28.28f, 1383.43f, 1195.15f}, "wide");
}

TEST_F(RectLayoutTest, ScaleFactorFollowsTheReferenceResolution) {
    struct Case {
        int w, h;
        float match;
        float expected;
    };
    // Match 0 takes the width ratio (1440 / 720 = 2) and match 1 the height ratio (1280 / 1280 =
    // 1). Halfway is their geometric mean, sqrt(2 x 1), and not the plain average 1.5.
    const Case cases[] = {{720, 1280, 0.5f, 1.0f},  {1080, 1920, 0.5f, 1.5f},
                          {360, 640, 0.0f, 0.5f},   {1440, 1280, 0.0f, 2.0f},
                          {1440, 1280, 1.0f, 1.0f}, {1440, 1280, 0.5f, std::sqrt(2.0f)}};
    for (const Case& c : cases) {
        eng::Screen::SetSize(c.w, c.h);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    }
    // In this mode neither the screen nor match counts. The screen is still 1440 wide from the
    // last case, so the canvas is 480 units across.
    canvas.scaleMode = eng::CanvasScaleMode::ConstantPixelSize;
    canvas.constantScaleFactor = 3.0f;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 3.0f);
    EXPECT_NEAR(canvas.size().x, 1440.0f / 3.0f, kTol);
}

TEST_F(RectLayoutTest, ChildrenFollowTheirParentsPlacementScaleAndTurn) {
    eng::GameObject& parent = scene->CreateGameObject("Parent", &canvasObject.transform());
    RectTransform& p = RectTransform::Of(parent);
    p.Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    // With the pivot in its lower-left corner, the parent starts at the screen centre (360, 640)
    // and reaches (760, 840). The child hangs 50 left of the middle of the right edge, centred on
    // (710, 740).
    p.pivot = {0, 0};
    RectTransform& child = RectTransform::Of(scene->CreateGameObject("Child", &parent.transform()));
    child.Place({1, 0.5f}, {-50, 0}, {40, 40});

    ExpectRect(child.GetScreenRect(), {690, 720, 40, 40}, "plain");
    parent.transform().SetLocalScale({2, 2, 1});
    // The child's corner is (330, 80) from the pivot; doubled, that is (660, 160), giving (1020,
    // 800).
    ExpectRect(child.GetScreenRect(), {1020, 800, 80, 80}, "scaled about the parent's pivot");
    parent.transform().SetLocalScale({1, 1, 1});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    // A quarter turn maps an offset (x, y) to (-y, x), so x 330 to 370 and y 80 to 120 become x
    // -120 to -80 and y 330 to 370 around (360, 640).
    ExpectRect(child.GetScreenRect(), {240, 970, 40, 40}, "turned a quarter anticlockwise");
    EXPECT_TRUE(child.ContainsScreenPoint({260, 990}));
    EXPECT_FALSE(child.ContainsScreenPoint({710, 740}));

    eng::Vector3 corners[4];
    parent.transform().SetLocalEulerAngles({0, 0, 0});
    child.GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right; on this overlay canvas world units
    // are pixels.
    EXPECT_NEAR(corners[0].x, 690, kTol);
    EXPECT_NEAR(corners[0].y, 720, kTol);
    EXPECT_NEAR(corners[2].x, 730, kTol);
    EXPECT_NEAR(corners[2].y, 760, kTol);
}

TEST_F(RectLayoutTest, ScreenPointToLocalPointPlacesAWidgetUnderThatPoint) {
    // How floating numbers are placed: screen point -> canvas-local point -> anchoredPosition.
    RectTransform& canvasRect = canvas.rectTransform();
    for (Vector2 screen : {Vector2{720, 1280}, Vector2{1440, 1280}, Vector2{600, 2000}}) {
        eng::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        const Vector2 point{100, 1000};
        Vector2 local;
        ASSERT_TRUE(
            eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, point, nullptr, local));
        RectTransform& number =
            RectTransform::Of(scene->CreateGameObject("Number", &canvasObject.transform()));
        // The local point can serve as anchoredPosition because the number's default anchor
        // coincides with the canvas pivot, from which local points are measured. Other anchors
        // would need an offset here.
        number.anchoredPosition = local;
        const Vector2 centre = number.GetScreenRect().center();
        EXPECT_NEAR(centre.x, point.x, kTol);
        EXPECT_NEAR(centre.y, point.y, kTol);
        EXPECT_TRUE(eng::RectTransformUtility::RectangleContainsScreenPoint(number, point));
        EXPECT_FALSE(
            eng::RectTransformUtility::RectangleContainsScreenPoint(number, point + Vector2{0, 200}));
    }
}

TEST_F(RectLayoutTest, MovePivotToScreenPointMovesTheRectangleThere) {
    RectTransform& panel = RectTransform::Of(scene->CreateGameObject("Panel", &canvasObject.transform()));
    panel.Place({0, 0}, {100, 100}, {300, 300});
    RectTransform& dot = RectTransform::Of(scene->CreateGameObject("Dot", &panel.transform()));
    dot.Place({1, 1}, {0, 0}, {10, 10});
    eng::Screen::SetSize(1440, 1280);
    // The dot starts at (250, 250) in canvas units. The target is (300, 400) / 1.4142 = (212.13,
    // 282.84), so the move has to undo both the canvas scale and the panel's offset.
    dot.MovePivotToScreenPoint({300, 400});
    EXPECT_NEAR(dot.GetScreenRect().center().x, 300, kTol);
    EXPECT_NEAR(dot.GetScreenRect().center().y, 400, kTol);
}

TEST_F(RectLayoutTest, WorldSpaceCanvasLivesInItsTransformsPlane) {
    eng::GameObject& label = scene->CreateGameObject("Countdown");
    label.transform().SetPosition({5, 2, 0});
    label.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto& worldCanvas = label.AddComponent<eng::Canvas>();
    worldCanvas.renderMode = eng::RenderMode::WorldSpace;
    RectTransform& root = worldCanvas.rectTransform();
    // With no parent rectangle, sizeDelta is the whole size. At scale 0.01 it spans 2 x 1 world
    // units around (5, 2), hence the corners (4, 1.5) and (6, 2.5).
    root.sizeDelta = {200, 100};
    RectTransform& bar = RectTransform::Of(scene->CreateGameObject("Bar", &label.transform()));
    bar.Stretch();

    EXPECT_FLOAT_EQ(worldCanvas.scaleFactor(), 1.0f);
    eng::Vector3 corners[4];
    bar.GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 4.0f, 1e-4f);
    EXPECT_NEAR(corners[0].y, 1.5f, 1e-4f);
    EXPECT_NEAR(corners[2].x, 6.0f, 1e-4f);
    EXPECT_NEAR(corners[2].y, 2.5f, 1e-4f);
    Vector2 local;
    // No camera is passed, so a screen point cannot be carried into the world-space plane and the
    // call reports failure.
    EXPECT_FALSE(eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(bar, {10, 10}, local));
}

TEST_F(RectLayoutTest, OverlaysLayOutInTheSafeAreaAndTakeTapsThere) {
    // A phone with a notch at the top and a home bar at the bottom.
    eng::Screen::SetSize(780, 1688);
    eng::Screen::SetSafeAreaInsets({0.0f, 94.0f, 0.0f, 68.0f});
    eng::Button& corner = MakeButton("TopLeft", {0, 0}, {100, 100});
    // Replaces the centred layout from MakeButton. The button's centre is 60 units in from the
    // safe area's top-left corner, so it covers 10 to 110 units along both edges.
    RectTransform::Of(corner.gameObject()).Place({0, 1}, {60, -60}, {100, 100});
    int clicks = 0;
    corner.onClick.AddListener([&] { ++clicks; });
    // The reference layout is scaled to the safe area's 780 x 1526, not the whole screen.
    const float s = std::sqrt((780.0f / 720.0f) * (1526.0f / 1280.0f));
    EXPECT_NEAR(canvas.scaleFactor(), s, 1e-4f);
    ExpectRect(RectTransform::Of(canvasObject).GetScreenRect(), {0, 68, 780, 1526}, "canvas");
    ExpectRect(RectTransform::Of(corner.gameObject()).GetScreenRect(),
               {10 * s, 1688 - 94 - 110 * s, 100 * s, 100 * s}, "top-left button");
    Step();
    input().Tap(0, {60 * s, 1688 - 94 - 60 * s});
    Step(2);
    EXPECT_EQ(clicks, 1);

    // Insets that would leave nothing keep a pixel; negative ones count as none.
    eng::Screen::SetSafeAreaInsets({-5.0f, 2000.0f, 0.0f, 2000.0f});
    EXPECT_FLOAT_EQ(eng::Screen::safeWidth(), 780.0f);
    EXPECT_NEAR(eng::Screen::safeHeight(), 1.0f, 1e-3f);
    // The fixture's destructor restores just the screen size, so the insets must be cleared here
    // or they would leak into later tests. An ASSERT added above could return early and skip this.
    eng::Screen::SetSafeAreaInsets({});
}

}  // namespace
