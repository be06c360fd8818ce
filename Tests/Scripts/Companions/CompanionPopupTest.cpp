// The card announcing a newly gained companion.
#include <gtest/gtest.h>

#include "Tests/Scripts/Companions/RescueFixture.h"

using rescue_test::Rescue;
using rescue_test::RescueOptions;

namespace {

TEST(CompanionPopup, OpeningABlockShowsItsIdAndTypeUntilClosed) {
    Rescue r;
    r.Start();
    EXPECT_FALSE(r.popup->panel->activeSelf());
    r.Deliver(r.block(1));
    r.RunFor(21.0f);
    r.WalkTo(r.SlotAt(0));
    EXPECT_TRUE(r.popup->panel->activeSelf());
    EXPECT_EQ(r.popup->titleText->text, "동료 획득!");
    EXPECT_EQ(r.popup->descText->text, "ID: ice_002\n타입: Hunter");
    r.popup->Hide();
    EXPECT_FALSE(r.popup->panel->activeSelf());
    r.popup->Show(game::CompanionType::Woodcutter, "ice_001");
    EXPECT_EQ(r.popup->descText->text, "ID: ice_001\n타입: Woodcutter");
}

TEST(CompanionPopup, ASecondPopupRemovesItselfAndAMissingPopupIsSkipped) {
    {
        Rescue r;
        game::CompanionPopupUI* second = nullptr;
        RescueOptions o;
        o.tune = [&](eng::Scene& s) {
            second = &s.CreateGameObject("SecondPopup").AddComponent<game::CompanionPopupUI>();
        };
        r.Start(o);
        r.Step();
        EXPECT_EQ(game::CompanionPopupUI::Instance, r.popup);
        EXPECT_EQ(r.ActiveCount("SecondPopup"), 0);
        (void)second;
    }
    {
        Rescue r;
        RescueOptions o;
        o.popup = false;
        r.Start(o);
        r.Deliver(r.block(0));
        r.RunFor(21.0f);
        r.WalkTo(r.SlotAt(0));
        EXPECT_TRUE(r.roster->Has("ice_001"));
        EXPECT_EQ(r.All<game::WoodcutterCompanion>().size(), 1u);
    }
}

}  // namespace
