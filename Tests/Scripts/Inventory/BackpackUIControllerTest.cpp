// The backpack display: hidden while empty, "Bag (used/max)", the fill colour at full, one row per
// carried resource.
#include <gtest/gtest.h>

#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Scripts/interface/BackpackUIController.h"
#include "Tests/Support/GameResourceScene.h"

namespace {

using game::ResourceType;
using test::GameResourceScene;

// Checks what BackpackUIController writes to its widgets as a backpack fills, overfills and
// empties. Display builds the panel, slider, texts and rows in a scene and wires them into a
// controller, keeping raw pointers so that the tests can read the widgets back. Both tests follow
// the same cycle: change the backpack or the scene, run a frame or two so the controller can
// react, then compare the widgets. Checking before a frame has run would see the old display.
struct Display {
    game::BackpackUIController* ui = nullptr;
    eng::GameObject* root = nullptr;
    eng::Slider* slider = nullptr;
    eng::Text* label = nullptr;
    eng::Image* fill = nullptr;
    eng::GameObject* woodRow = nullptr;
    eng::Text* woodCount = nullptr;
    eng::GameObject* gemRow = nullptr;

    Display(eng::Scene& scene, bool withFill) {
        root = &scene.CreateGameObject("BagPanel");
        auto* t = &root->transform();
        auto widget = [&](const char* name) -> eng::GameObject& {
            auto& go = scene.CreateGameObject(name, t);
            go.AddComponent<eng::RectTransform>();
            return go;
        };
        slider = &widget("Slider").AddComponent<eng::Slider>();
        label = &widget("Label").AddComponent<eng::Text>();
        if (withFill) fill = &widget("Fill").AddComponent<eng::Image>();
        woodRow = &widget("WoodRow");
        woodCount = &widget("WoodCount").AddComponent<eng::Text>();
        gemRow = &widget("GemRow");
        // The controller sits on an object of its own, not under BagPanel, so hiding the panel
        // does not deactivate the object that has to show it again.
        ui = &scene.CreateGameObject("BagUI").AddComponent<game::BackpackUIController>();
        ui->uiRoot = eng::Ref<eng::GameObject>(root);
        ui->capacitySlider = eng::Ref<eng::Slider>(slider);
        ui->capacityText = eng::Ref<eng::Text>(label);
        if (fill) ui->fillImage = eng::Ref<eng::Image>(fill);
        ui->resourceUIList.push_back(
            {ResourceType::Wood, eng::Ref<eng::GameObject>(woodRow), eng::Ref<eng::Text>(woodCount)});
        // The gem row gets no count text, so filling it also covers a row whose text reference is
        // empty.
        ui->resourceUIList.push_back({ResourceType::Gem, eng::Ref<eng::GameObject>(gemRow), {}});
    }
};

TEST(BackpackUIController, FollowsTheLoad) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 0, .trees = 0});
    Display d(*s.scene, true);
    s.Frames(1);
    EXPECT_FALSE(d.root->activeSelf());
    EXPECT_FLOAT_EQ(d.slider->maxValue(), 20.0f);
    EXPECT_EQ(d.label->text, "Bag (0/20)");
    EXPECT_FALSE(d.woodRow->activeSelf());
    EXPECT_FALSE(d.gemRow->activeSelf());

    s.backpack->TryAdd(ResourceType::Wood, 7);
    s.Frames(1);
    EXPECT_TRUE(d.root->activeSelf());
    EXPECT_FLOAT_EQ(d.slider->value(), 7.0f);
    EXPECT_EQ(d.label->text, "Bag (7/20)");
    EXPECT_EQ(d.fill->color, d.ui->normalColor);
    EXPECT_TRUE(d.woodRow->activeSelf());
    EXPECT_EQ(d.woodCount->text, "7");
    EXPECT_FALSE(d.gemRow->activeSelf());

    // 7 wood and 12 gems make 19 of 20, one short of full; the single gem added next reaches 20
    // and must switch the colour.
    s.backpack->TryAdd(ResourceType::Gem, 12);
    s.Frames(1);
    EXPECT_EQ(d.fill->color, d.ui->normalColor);  // 19 of 20
    s.backpack->TryAdd(ResourceType::Gem, 1);
    s.Frames(1);
    EXPECT_EQ(d.fill->color, d.ui->fullColor);
    EXPECT_TRUE(d.gemRow->activeSelf());

    // A lowered capacity: the slider's range follows and the bag shows over full.
    s.backpack->maxCapacity = 15;
    s.Frames(1);
    EXPECT_FLOAT_EQ(d.slider->maxValue(), 15.0f);
    EXPECT_EQ(d.label->text, "Bag (20/15)");
    EXPECT_EQ(d.fill->color, d.ui->fullColor);

    // Emptying must also reset the colour and the rows although the panel is now hidden, or the
    // next pickup would open on stale widgets.
    s.backpack->ClearAll();
    s.Frames(1);
    EXPECT_FALSE(d.root->activeSelf());
    EXPECT_FALSE(d.woodRow->activeSelf());
    EXPECT_EQ(d.fill->color, d.ui->normalColor);
}

TEST(BackpackUIController, MissingPartsAreSkipped) {
    GameResourceScene s(GameResourceScene::Options{.poolSize = 0, .trees = 0, .backpack = false});
    Display d(*s.scene, false);
    s.Frames(2);  // no backpack: nothing changes
    EXPECT_TRUE(d.root->activeSelf());
    EXPECT_EQ(d.label->text, "");
    // None of this controller's references are set, so running its frames alongside the wired one
    // shows that empty references are tolerated.
    auto& bare = s.scene->CreateGameObject("BareUI").AddComponent<game::BackpackUIController>();
    (void)bare;
    // The backpack appears after the wired controller has already run two frames, so a single
    // lookup at start would not be enough to find it.
    s.scene->CreateGameObject("Backpack").AddComponent<game::Backpack>();
    s.Frames(2);
    EXPECT_FALSE(d.root->activeSelf());
    EXPECT_EQ(d.label->text, "Bag (0/20)");
}

}  // namespace
