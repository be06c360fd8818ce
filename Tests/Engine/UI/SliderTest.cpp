// Slider values: clamping, whole numbers, notifications, fill and dragging.
#include <cmath>
#include <vector>

#include "Engine/UI/Slider.h"
#include "Tests/Engine/UI/UiFixture.h"

namespace {

using eng::Vector2;
using uitest::UiFixture;

class SliderTest : public UiFixture {
public:
    // A 400 x 40 bar centred on the screen: x from 160 to 560.
    eng::GameObject& bar = MakeObject("HpBar", {0.5f, 0.5f}, {0, 0}, {400, 40});
    eng::GameObject& fillArea = MakeObject("FillArea", {0, 0}, {0, 0}, {0, 0}, &bar.transform());
    eng::GameObject& fill = MakeObject("Fill", {0, 0}, {0, 0}, {0, 0}, &fillArea.transform());
    eng::Slider& slider = bar.AddComponent<eng::Slider>();
    std::vector<float> changes;

    void SetUp() override {
        bar.AddComponent<eng::Image>();
        eng::RectTransform::Of(fillArea).Stretch();
        eng::RectTransform::Of(fill).Stretch();
        fill.AddComponent<eng::Image>();
        slider.fillRect = eng::RectTransform::Of(fill);
        slider.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
};

TEST_F(SliderTest, ValueIsClampedAndReportedOnlyWhenItChanges) {
    slider.SetMaxValue(100);
    struct Case {
        float set;
        float expected;
    };
    const Case cases[] = {{50, 50}, {150, 100}, {-3, 0}, {-3, 0}, {std::nanf(""), 0}, {25.5f, 25.5f}};
    for (const Case& c : cases) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<float>{50, 100, 0, 25.5f}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.255f);

    slider.SetValueWithoutNotify(80);
    EXPECT_FLOAT_EQ(slider.value(), 80);
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(SliderTest, ChangingTheLimitsReclampsTheValue) {
    slider.SetMaxValue(200);
    slider.SetValue(150);
    slider.SetMaxValue(120);  // a smaller maximum pulls the value down
    EXPECT_FLOAT_EQ(slider.value(), 120);
    slider.SetMaxValue(200);
    slider.SetMinValue(150);  // a larger minimum pushes it up
    EXPECT_FLOAT_EQ(slider.value(), 150);
    EXPECT_EQ(changes, (std::vector<float>{150, 120, 150}));

    // The top level passes 0 as the maximum: an empty bar, not a division by zero.
    slider.SetMinValue(0);
    slider.SetMaxValue(0);
    EXPECT_FLOAT_EQ(slider.value(), 0);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
}

TEST_F(SliderTest, WholeNumbersRoundTheValue) {
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    slider.SetValue(7.6f);
    EXPECT_FLOAT_EQ(slider.value(), 8);
    slider.SetValue(7.9f);  // rounds to the same whole number: no event
    EXPECT_EQ(changes, (std::vector<float>{3, 8}));
    slider.SetNormalizedValue(0.34f);
    EXPECT_FLOAT_EQ(slider.value(), 3);

    slider.SetWholeNumbers(false);
    slider.SetValue(2.25f);
    slider.SetWholeNumbers(true);  // switching on rounds the current value
    EXPECT_FLOAT_EQ(slider.value(), 2);
}

TEST_F(SliderTest, FillShowsTheValue) {
    slider.SetMaxValue(40);
    slider.SetValue(10);
    const eng::Rect r = eng::RectTransform::Of(fill).GetScreenRect();
    EXPECT_NEAR(r.x, 160, 0.01f);
    EXPECT_NEAR(r.width, 100, 0.01f);
    EXPECT_NEAR(r.height, 40, 0.01f);
}

TEST_F(SliderTest, DraggingSetsTheValueOnlyWhenInteractable) {
    slider.SetMaxValue(100);
    input().PressPointer(0, {260, 640});  // a quarter along
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 25);
    input().MovePointer(0, {460, 650});
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 75);
    input().MovePointer(0, {900, 650});  // past the end
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 100);
    input().ReleasePointer(0, {900, 650});
    Step();

    slider.interactable = false;  // display bars (health, fuel) are not for dragging
    input().PressPointer(0, {200, 640});
    input().MovePointer(0, {300, 640});
    Step(2);
    EXPECT_FLOAT_EQ(slider.value(), 100);
}

}  // namespace
