// The card that announces a rescued companion: it shows the companion's figure beside its title and
// description, a tap anywhere on it closes it, and the bot taps it away after reading it for 2 s.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Level/GameSession.h"
#include "Scripts/companions/CompanionPopupUI.h"
#include "Tests/Level/LevelFixture.h"

namespace {

using game::CompanionType;

bool Shows(game::CompanionPopupUI& popup, const char* child) {
    eng::Transform* t = popup.panel->transform().Find(child);
    return t && t->gameObject().activeInHierarchy();
}

TEST(CompanionCard, ShowsTheCompanionsFigureAndATapAnywhereOnItClosesIt) {
    level_test::Level level;
    level.Frames(1);
    game::CompanionPopupUI& popup = *game::CompanionPopupUI::Instance;
    const struct {
        CompanionType type;
        const char* shown;
        const char* hidden;
        eng::Vector2 where;  // where on the card the tap lands, as a fraction of its size
    } cases[] = {{CompanionType::Hunter, "HunterFigure", "WoodcutterFigure", {0.1f, 0.1f}},
                 {CompanionType::Woodcutter, "WoodcutterFigure", "HunterFigure", {0.6f, 0.5f}},
                 {CompanionType::Hunter, "HunterFigure", "WoodcutterFigure", {0.9f, 0.15f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        popup.Show(c.type, "ice_test");
        level.Frames(1);
        ASSERT_TRUE(popup.panel->activeInHierarchy());
        EXPECT_EQ(popup.titleText->text, "동료 획득!");
        EXPECT_TRUE(Shows(popup, c.shown));
        EXPECT_FALSE(Shows(popup, c.hidden));
        const eng::Rect card = eng::RectTransform::Of(*popup.panel).GetScreenRect();
        level.scene().input().Tap(2, {card.x + card.width * c.where.x, card.y + card.height * c.where.y});
        level.Frames(2);
        EXPECT_FALSE(popup.panel->activeInHierarchy());
    }
}

TEST(CompanionCard, TheBotTapsTheCardAwayAfterReadingItForTwoSeconds) {
    game::GameSession session;
    game::GameSession::Config config;
    config.level.dataDir = level_test::DataDir();
    config.level.autoplay = true;
    std::string error;
    ASSERT_TRUE(session.Start(config, error)) << error;
    session.Step();
    game::CompanionPopupUI& popup = *game::CompanionPopupUI::Instance;
    popup.Show(CompanionType::Woodcutter, "ice_test");
    session.RunFor(1.8);
    EXPECT_TRUE(popup.panel->activeInHierarchy());
    session.RunFor(0.4);
    EXPECT_FALSE(popup.panel->activeInHierarchy());
}

}  // namespace
