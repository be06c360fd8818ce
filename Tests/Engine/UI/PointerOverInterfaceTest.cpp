// The over-interface test and the world press hook.
#include <string>
#include <vector>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Tests/Engine/UI/UiFixture.h"

namespace {

using eng::Vector2;
using uitest::UiFixture;

// Checks when a finger counts as over the interface, and that the world hears of a press just when
// it begins elsewhere. The fixture lays down one image and records world presses; a tap enters
// through the input system, a frame hands it to the event system, and the tests then query that by
// finger. The parameterised suite repeats one tap with a single property changed per case. The
// last tests look beneath this, at raycast order and at how canvas groups combine alpha.
class PointerOverInterfaceTest : public UiFixture {
public:
    // A 200 x 200 image in the lower-left corner: (0, 0)-(200, 200) on screen.
    eng::Image& image = MakeImage("Icon", {0, 0}, {100, 100}, {200, 200});
    std::vector<Vector2> worldPresses;

    void SetUp() override {
        ui().SetWorldPressHandler([this](Vector2 p) { worldPresses.push_back(p); });
    }
    // Taps and reports what the event system said on the frame the finger went down.
    bool OverOnPress(int finger, Vector2 at) {
        // The answer has to be read between the two frames, since a lifted finger is soon
        // forgotten. The second frame carries the tap on, so that the same finger can tap again
        // within one test.
        input().Tap(finger, at);
        Step();
        const bool over = ui().IsPointerOverGameObject(finger);
        Step();
        return over;
    }
};

TEST_F(PointerOverInterfaceTest, TapOverRaycastTargetIsOverInterfaceAndNeverReachesTheWorld) {
    EXPECT_TRUE(OverOnPress(1, {50, 50}));
    EXPECT_TRUE(worldPresses.empty());

    EXPECT_FALSE(OverOnPress(1, {400, 400}));
    ASSERT_EQ(worldPresses.size(), 1u);
    EXPECT_EQ(worldPresses[0], Vector2(400, 400));
}

// setup is a plain function pointer, so the lambdas can capture nothing and reach the fixture
// through their argument. GoogleTest builds test names from name, which must therefore be unique
// and free of spaces and dashes.
struct NotInterfaceCase {
    const char* name;
    void (*setup)(PointerOverInterfaceTest&);
};

class NotInterface : public PointerOverInterfaceTest,
                     public ::testing::WithParamInterface<NotInterfaceCase> {};

TEST_P(NotInterface, TapReachesTheWorld) {
    // The first test shows that (50, 50) hits the unchanged image, so a tap that gets through here
    // is due to the setup alone.
    GetParam().setup(*this);
    EXPECT_FALSE(OverOnPress(0, {50, 50}));
    EXPECT_EQ(worldPresses.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotInterface,
    ::testing::Values(
        NotInterfaceCase{"RaycastTargetOff",
                         [](PointerOverInterfaceTest& fx) { fx.image.raycastTarget = false; }},
        NotInterfaceCase{"ImageDisabled", [](PointerOverInterfaceTest& fx) { fx.image.SetEnabled(false); }},
        NotInterfaceCase{"CanvasInactive",
                         [](PointerOverInterfaceTest& fx) { fx.canvasObject.SetActive(false); }},
        NotInterfaceCase{"GroupPassesTapsThrough",
                         [](PointerOverInterfaceTest& fx) {
                             fx.image.gameObject().AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
                         }},
        NotInterfaceCase{
            "WorldSpaceCanvas",
            [](PointerOverInterfaceTest& fx) { fx.canvas.renderMode = eng::RenderMode::WorldSpace; }}),
    [](const ::testing::TestParamInfo<NotInterfaceCase>& param) { return std::string(param.param.name); });

TEST_F(PointerOverInterfaceTest, LabelsDoNotCatchTapsUnlessAskedTo) {
    // Anchor (1, 1) is the corner (720, 1280), so the offset puts the label's centre at (620,
    // 1230), where both taps land.
    auto& label = MakeObject("Label", {1, 1}, {-100, -50}, {200, 100}).AddComponent<eng::Text>();
    label.text = "Bag (3/10)";
    EXPECT_FALSE(OverOnPress(0, {620, 1230}));
    label.raycastTarget = true;
    EXPECT_TRUE(OverOnPress(0, {620, 1230}));
}

TEST_F(PointerOverInterfaceTest, DefaultFingerIsTheMouseAndAnswerFollowsTheFinger) {
    input().PressPointer(0, {50, 50});
    input().PressPointer(3, {500, 500});
    Step();
    EXPECT_TRUE(ui().IsPointerOverGameObject());
    EXPECT_TRUE(ui().IsPointerOverGameObject(0));
    EXPECT_FALSE(ui().IsPointerOverGameObject(3));
    EXPECT_FALSE(ui().IsPointerOverGameObject(7));

    input().MovePointer(0, {300, 300});  // slid off the image
    input().MovePointer(3, {150, 150});  // slid onto it
    Step();
    EXPECT_FALSE(ui().IsPointerOverGameObject(0));
    EXPECT_TRUE(ui().IsPointerOverGameObject(3));

    input().ReleasePointer(3, {150, 150});
    Step();
    EXPECT_TRUE(ui().IsPointerOverGameObject(3));  // still known on the frame it lifts
    Step();
    EXPECT_FALSE(ui().IsPointerOverGameObject(3));
    // Only presses that begin off the interface reach the world.
    ASSERT_EQ(worldPresses.size(), 1u);
    // The one entry is finger 3's starting point. Sliding onto the image does not withdraw it, and
    // finger 0 sliding off adds nothing.
    EXPECT_EQ(worldPresses[0], Vector2(500, 500));
}

TEST_F(PointerOverInterfaceTest, RaycastListsGraphicsFrontFirst) {
    auto& front = MakeImage("Badge", {0.5f, 0.5f}, {0, 0}, {50, 50}, &image.transform());
    std::vector<eng::Graphic*> hits;
    // The badge covers 75 to 125 on both axes, so (100, 100) meets both graphics while (10, 10)
    // meets just the image.
    ui().RaycastAll({100, 100}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &front);
    EXPECT_EQ(hits[1], &image);
    EXPECT_EQ(ui().RaycastTop({10, 10}), &image);
    EXPECT_EQ(ui().RaycastTop({400, 10}), nullptr);

    std::vector<eng::Graphic*> drawn;
    // Drawing runs the other way, parent before child, which is what leaves the badge in front.
    canvas.CollectGraphics(drawn);
    EXPECT_EQ(drawn, (std::vector<eng::Graphic*>{&image, &front}));
}

TEST_F(PointerOverInterfaceTest, GroupAlphaMultipliesDownUnlessIgnored) {
    auto& outer = image.gameObject().AddComponent<eng::CanvasGroup>();
    outer.SetAlpha(0.5f);
    eng::GameObject& inner = MakeObject("Inner", {0.5f, 0.5f}, {0, 0}, {10, 10}, &image.transform());
    auto& innerGroup = inner.AddComponent<eng::CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    auto& dot = inner.AddComponent<eng::Image>();
    dot.color = eng::Color(1, 1, 1, 0.8f);
    // 0.8 x 0.5 x 0.5 = 0.2; once the inner group ignores its parents, the outer 0.5 drops out and
    // 0.4 remains.
    EXPECT_FLOAT_EQ(dot.drawColor().a, 0.2f);
    innerGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(dot.drawColor().a, 0.4f);
    outer.SetAlpha(7.0f);
    EXPECT_FLOAT_EQ(outer.alpha(), 1.0f);
}

}  // namespace
