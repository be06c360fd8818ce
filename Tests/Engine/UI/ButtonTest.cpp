// Taps on buttons: clicks, refusals, pressed state, and order against Update.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Selectable.h"
#include "Tests/Engine/UI/UiFixture.h"

namespace {

using eng::Vector2;
using uitest::UiFixture;

// The canvas centre is (360, 640) at the reference resolution; the button
// covers (260, 590)-(460, 690).
constexpr Vector2 kInside{360, 640};
// 5 units in from the lower right corner at (460, 590), so the hit area must reach nearly to the
// edge of the rectangle.
constexpr Vector2 kInsideEdge{455, 595};
constexpr Vector2 kOutside{360, 900};

class ButtonTest : public UiFixture {
public:
    // Must stay above button, whose initializer uses the panel as parent. Having a parent between
    // canvas and button lets a test put a CanvasGroup over the button without touching the button
    // itself.
    eng::GameObject& panel = MakeObject("Panel", {0.5f, 0.5f}, {0, 0}, {720, 1280});
    eng::Button& button = MakeButton("Buy", {0, 0}, {200, 100}, &panel.transform());
    int clicks = 0;

    void SetUp() override {
        button.onClick.AddListener([this] { ++clicks; });
    }
};

// Notes in each Update what read returns at that moment, which shows whether a click came before
// or after Update in its frame. read must be set before the first step, since calling an empty
// std::function throws.
class ClickSeenInUpdate : public eng::Behaviour {
public:
    std::function<int()> read;
    std::vector<int> seen;
    void Update() override { seen.push_back(read()); }
};

struct ClickCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and get the fixture as
    // argument instead. Null means the button is used as built.
    void (*setup)(ButtonTest&);
    Vector2 press;
    Vector2 release;
    int clicks;
};

class ButtonClick : public ButtonTest, public ::testing::WithParamInterface<ClickCase> {};

// Presses in one frame and releases in a later one, possibly elsewhere. A click needs both ends on
// the button and nothing along the way that refuses it.
TEST_P(ButtonClick, ClickFollowsTapInsideUnlessTheButtonRefuses) {
    const ClickCase& c = GetParam();
    // Runs before the press, so the refusal is already in force when the finger comes down.
    if (c.setup) c.setup(*this);
    input().PressPointer(0, c.press);
    Step();
    input().MovePointer(0, c.release);
    input().ReleasePointer(0, c.release);
    Step(2);
    EXPECT_EQ(clicks, c.clicks) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Taps, ButtonClick,
    ::testing::Values(
        ClickCase{"tap inside", nullptr, kInside, kInside, 1},
        ClickCase{"tap near the edge", nullptr, kInsideEdge, kInsideEdge, 1},
        ClickCase{"tap outside", nullptr, kOutside, kOutside, 0},
        ClickCase{"press inside, release outside", nullptr, kInside, kOutside, 0},
        ClickCase{"press outside, release inside", nullptr, kOutside, kInside, 0},
        ClickCase{"not interactable", [](ButtonTest& fx) { fx.button.interactable = false; }, kInside,
                  kInside, 0},
        ClickCase{"group not interactable",
                  [](ButtonTest& fx) { fx.panel.AddComponent<eng::CanvasGroup>().interactable = false; },
                  kInside, kInside, 0},
        ClickCase{"hidden group letting taps through",
                  [](ButtonTest& fx) {
                      auto& group = fx.panel.AddComponent<eng::CanvasGroup>();
                      // Alpha 0 alone is not what is tested here: with blocksRaycasts off as well,
                      // the tap passes through the group and its button.
                      group.SetAlpha(0);
                      group.blocksRaycasts = false;
                  },
                  kInside, kInside, 0},
        ClickCase{"button object inactive", [](ButtonTest& fx) { fx.button.gameObject().SetActive(false); },
                  kInside, kInside, 0},
        ClickCase{"button component disabled", [](ButtonTest& fx) { fx.button.SetEnabled(false); }, kInside,
                  kInside, 0},
        ClickCase{"canvas without raycaster", [](ButtonTest& fx) { fx.raycaster.SetEnabled(false); }, kInside,
                  kInside, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& param) {
        // Test names may not contain spaces or commas, so only letters and digits are kept: "tap
        // inside" becomes "tapinside". Two cases must therefore differ in more than punctuation.
        // The cast is needed because isalnum is undefined for negative char values.
        std::string name;
        for (const char* p = param.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST_F(ButtonTest, PressAndReleaseWithinOneFrameClicksBeforeThatFramesUpdate) {
    auto& probe = scene->CreateGameObject("Probe").AddComponent<ClickSeenInUpdate>();
    probe.read = [this] { return clicks; };
    input().Tap(0, kInside);
    Step(3);
    // The first Update still sees 0. In the second frame the click is counted before Update reads
    // it, and the third shows that it was counted once.
    EXPECT_EQ(probe.seen, (std::vector<int>{0, 1, 1}));
}

// Each pointer keeps its own press. Finger 5 lifting outside must neither click the button nor
// cancel the press that finger 2 still holds on it.
TEST_F(ButtonTest, OtherFingersAndTheMouseClickIndependently) {
    input().PressPointer(2, kInside);
    input().PressPointer(5, kOutside);
    Step();
    input().ReleasePointer(5, kOutside);
    Step();
    EXPECT_EQ(clicks, 0);
    input().ReleasePointer(2, kInside);
    Step();
    EXPECT_EQ(clicks, 1);
}

// Removing the listeners drops the counter added in SetUp, so clicks stays at 0, while a listener
// added afterwards is called as usual.
TEST_F(ButtonTest, RemoveAllListenersSilencesTheButton) {
    int other = 0;
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([&] { ++other; });
    input().Tap(0, kInside);
    Step(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(other, 1);
}

TEST_F(ButtonTest, StateAndTintFollowPressAndInteractable) {
    // Without a fade the tint changes at once, so one step is enough before each colour check.
    button.colors.fadeDuration = 0;
    auto& image = *button.GetComponent<eng::Image>();
    image.color = eng::Color(1, 0.5f, 0.5f, 1);
    Step();
    EXPECT_EQ(button.currentState(), eng::SelectionState::Normal);
    EXPECT_EQ(image.drawColor(), eng::Color(1, 0.5f, 0.5f, 1));

    input().PressPointer(0, kInside);
    Step();
    EXPECT_EQ(button.currentState(), eng::SelectionState::Pressed);
    // The tint is multiplied into the image's own colour: 1 * 0.78 and 0.5 * 0.78 = 0.39.
    EXPECT_EQ(image.drawColor(), eng::Color(0.78f, 0.39f, 0.39f, 1));

    input().MovePointer(0, kOutside);  // dragged off: no longer shown pressed
    Step();
    EXPECT_EQ(button.currentState(), eng::SelectionState::Normal);

    input().ReleasePointer(0, kOutside);
    button.interactable = false;
    Step();
    EXPECT_EQ(button.currentState(), eng::SelectionState::Disabled);
    // The disabled tint halves the alpha, which was 1.
    EXPECT_FLOAT_EQ(image.drawColor().a, 0.5f);
    EXPECT_EQ(clicks, 0);
}

// Here the default fade is left on. One frame after the press the tint must be somewhere between 1
// and 0.78, and three frames later it must have arrived.
TEST_F(ButtonTest, TintFadesOverItsDuration) {
    auto& image = *button.GetComponent<eng::Image>();
    Step();
    input().PressPointer(0, kInside);
    Step();
    const float first = image.tint().r;
    EXPECT_LT(first, 1.0f);
    EXPECT_GT(first, 0.78f);
    Step(3);
    EXPECT_FLOAT_EQ(image.tint().r, 0.78f);
}

// Both buttons cover the canvas centre, so the tap at kInside could hit either. The canvas with
// sorting order 10 must win and keep the tap from the one below.
TEST_F(ButtonTest, HigherSortingOrderCanvasTakesTheTap) {
    eng::GameObject& popupCanvas = scene->CreateGameObject("Popup");
    popupCanvas.AddComponent<eng::Canvas>().sortingOrder = 10;
    popupCanvas.AddComponent<eng::GraphicRaycaster>();
    eng::Button& close = MakeButton("Close", {0, 0}, {100, 100}, &popupCanvas.transform());
    int closes = 0;
    close.onClick.AddListener([&] { ++closes; });

    input().Tap(0, kInside);
    Step(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(clicks, 0);
    const auto& order = ui().canvases();
    ASSERT_EQ(order.size(), 2u);
    // The list runs from bottom to top, so the fixture's canvas comes before the popup.
    EXPECT_EQ(order[0], &canvas);

    // An inactive canvas leaves the list and no longer blocks, so the same tap now reaches the
    // button underneath.
    popupCanvas.SetActive(false);
    input().Tap(0, kInside);
    Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui().canvases().size(), 1u);
}

// The button is destroyed from inside its own click event, so the event must survive losing its
// owner. The second tap at the same spot then finds nothing, and the count stays at 1.
TEST_F(ButtonTest, ClickHandlerMayDestroyTheButton) {
    button.onClick.AddListener([this] { scene->Destroy(button.gameObject()); });
    input().Tap(0, kInside);
    Step(3);
    EXPECT_EQ(clicks, 1);
    input().Tap(0, kInside);
    Step(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
