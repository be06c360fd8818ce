// Every text of the shipped level fits its label on a small phone (360 x 640), in both languages: each
// label is laid out by the interface's own text layout, with the font the game draws with, in every
// state that changes its text.
#if WC_HAS_FRONTEND
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/App/Screen.h"
#include "Engine/Backends/OpenGL/FontFileMetrics.h"
#include "Engine/Backends/OpenGL/GlRenderer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Storage/MemoryKeyValueStore.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TextLayout.h"
#include "Level/GameSession.h"
#include "Scripts/companions/CompanionPopupUI.h"
#include "Scripts/interface/EquipmentSelectionUI.h"
#include "Scripts/interface/EquipmentSlotUI.h"
#include "Scripts/interface/GuideStep.h"
#include "Scripts/interface/ObjectiveGuide.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/interface/UpgradePopup.h"
#include "Scripts/texts/GameTexts.h"
#include "Tests/App/LevelDriver.h"

namespace {

using game::GameTexts;
using game::Language;
using game::TextKey;

// The screen size for the test's scenes, put back afterwards.
struct SmallPhone {
    SmallPhone() { eng::Screen::SetSize(360, 640); }
    ~SmallPhone() { eng::Screen::SetSize(eng::Screen::kReferenceWidth, eng::Screen::kReferenceHeight); }
};

// Names the label in a failure by its place in the hierarchy. Each parent is put in front, so a
// label C under B under A reads "A/B/C".
std::string PathOf(const eng::GameObject& go) {
    std::string path = go.name;
    for (const eng::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// Measures labels against one font and counts how many it has seen. It keeps a reference to the
// font, which must outlive it, and one line buffer that serves each layout in turn.
class Fit {
public:
    explicit Fit(eng::FontMetrics& font) : _font(font) {}

    // Lays out `label` with `text` in it; a text that does not fit is one failure.
    void Check(eng::Text& label, const std::string& text) {
        // The label belongs to the running scene and may be checked again with other texts, so its
        // own text is put back at the end.
        const std::string kept = label.text;
        label.text = text;
        const eng::Rect rect = eng::RectTransform::Of(label.gameObject()).rect();
        const eng::TextLayout::Block block = eng::TextLayout::Arrange(label, rect, _font, _lines);
        // An EXPECT, so one run reports each text that does not fit instead of stopping at the
        // first.
        EXPECT_TRUE(block.FitsIn(rect))
            << PathOf(label.gameObject()) << ": \"" << text << "\" takes " << block.width << " x "
            << block.height << " at size " << block.size << (block.brokeWord ? ", breaking a word," : "")
            << " in " << rect.width << " x " << rect.height;
        label.text = kept;
        ++checked;
    }
    int checked = 0;

private:
    eng::FontMetrics& _font;
    std::vector<eng::TextLine> _lines;
};

// Starts a session in one language, opens the popups, then checks the texts now on the labels and
// after them the texts of other states. An ASSERT that fails leaves only this function, and the
// trace adds the language to each failure.
void ExpectEveryTextFits(Language language) {
    SCOPED_TRACE(game::LanguageCode(language));
    // Set before the session starts, so the scene is built at the small size; declared first, it
    // is undone only after the session is destroyed.
    const SmallPhone phone;
    eng::FontFileMetrics font;
    // The renderer's default font path, so the widths measured here are those of the font drawn on
    // screen.
    ASSERT_TRUE(font.Load(eng::GlRendererOptions().fontPath));

    game::GameSession session;
    game::GameSession::Config config;
    config.level.dataDir = app_test::LevelDriver::DataDir();
    config.level.language = language;
    config.store = std::make_shared<eng::MemoryKeyValueStore>();
    std::string error;
    ASSERT_TRUE(session.Start(config, error)) << error;
    eng::Scene& scene = session.scene();
    session.Step();
    // Every screen and popup up once, so the texts their scripts write are in their labels.
    game::UpgradePopup* upgrade = scene.FindObjectOfType<game::UpgradePopup>(true);
    ASSERT_NE(upgrade, nullptr);
    upgrade->Show(true);
    auto* equipment = scene.FindObjectOfType<game::EquipmentSelectionUI>(true);
    ASSERT_NE(equipment, nullptr);
    equipment->gameObject().SetActive(true);
    game::UIManager::Instance->ShowDeathPopup(true);
    // A further step lets the scripts of the screens just opened fill in their labels.
    session.Step();

    Fit fit(font);
    // An empty label has nothing to measure and would only raise the count checked at the end.
    for (eng::Text* label : scene.FindObjectsOfType<eng::Text>(true))
        if (!label->text.empty()) fit.Check(*label, label->text);

    // The texts a label shows in other states.
    eng::Text& guide = *scene.FindObjectOfType<game::ObjectiveGuide>()->lineText;
    // Starts at 1, leaving out the step with value 0. HuntMonsters is the upper bound, so a step
    // added after it needs this loop extended.
    for (int step = 1; step <= static_cast<int>(game::GuideStep::HuntMonsters); ++step)
        fit.Check(guide, game::GuideStepLine(static_cast<game::GuideStep>(step)));
    // Any type other than "Hunter" is shown as a woodcutter here, so a third kind of companion
    // would need its own case.
    for (const auto& companion : session.data().companions) {
        const auto type =
            companion.type == "Hunter" ? game::CompanionType::Hunter : game::CompanionType::Woodcutter;
        // Show writes both labels, so the two checks take the text straight from them, and this
        // call has to come first.
        game::CompanionPopupUI::Instance->Show(type, companion.id);
        fit.Check(*game::CompanionPopupUI::Instance->titleText,
                  game::CompanionPopupUI::Instance->titleText->text);
        fit.Check(*game::CompanionPopupUI::Instance->descText,
                  game::CompanionPopupUI::Instance->descText->text);
    }
    for (const auto& slot : equipment->slots) {
        // Two digits take more room than the single digit a label may hold at the start.
        fit.Check(*slot->lockedText, GameTexts::Format(TextKey::EquipmentLocked, {"99"}));
        fit.Check(*slot->costText, GameTexts::Get(TextKey::EquipmentFree));
    }
    for (eng::Text* label : scene.FindObjectsOfType<eng::Text>(true)) {
        // These labels are found by object name alone; renaming one in the level would drop its
        // check without a failure.
        const std::string& name = label->gameObject().name;
        if (name == "CapacityText") fit.Check(*label, GameTexts::Format(TextKey::HudBag, {"99", "99"}));
        if (name == "PlayTime") fit.Check(*label, GameTexts::Format(TextKey::HudTime, {"99", "59"}));
    }
    // Guards against passing on nothing: if the searches found no labels, the loops would run
    // empty and no text would fail.
    EXPECT_GT(fit.checked, 100);
}

// Each language gets a session of its own, because the language is fixed in the config before the
// level starts.
TEST(LabelFit, EveryEnglishTextFitsItsLabelOnASmallPhone) {
    ExpectEveryTextFits(Language::English);
}

TEST(LabelFit, EveryKoreanTextFitsItsLabelOnASmallPhone) {
    ExpectEveryTextFits(Language::Korean);
}

}  // namespace
#endif
