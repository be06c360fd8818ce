// The card announcing a newly gained companion.
#include <gtest/gtest.h>

#include "Tests/Scripts/Companions/RescueFixture.h"

using rescue_test::Rescue;

namespace {

TEST(CompanionPopup, OpeningABlockShowsItsIdAndTypeUntilClosed) {
    Rescue r;
    r.Start();
    EXPECT_FALSE(r.popup->panel->activeSelf());
    // The second block supplies the id ice_002 and the type Hunter, so both lines come from the
    // block that was opened.
    r.DeliverAndOpen(r.block(1));
    EXPECT_TRUE(r.popup->panel->activeSelf());
    EXPECT_EQ(r.popup->titleText->text, "동료 획득!");
    EXPECT_EQ(r.popup->descText->text, "ID: ice_002\n타입: Hunter");
    r.popup->Hide();
    EXPECT_FALSE(r.popup->panel->activeSelf());
    // Showing again after a close has to replace the whole text, leaving nothing of the previous
    // companion.
    r.popup->Show(game::CompanionType::Woodcutter, "ice_001");
    EXPECT_EQ(r.popup->descText->text, "ID: ice_001\n타입: Woodcutter");
}

}  // namespace
