// The objective guide around the companions' ice blocks: it sends the player to a block lying nearby,
// with it to the camp's rescue station, and back to the block once it has thawed.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Text.h"
#include "Scripts/campfire/CampfireTriggerZone.h"
#include "Scripts/interface/GuideArrow.h"
#include "Scripts/interface/ObjectiveGuide.h"
#include "Tests/Scripts/Companions/RescueFixture.h"

namespace {

using game::GuideStep;

// Plays the rescue of a frozen block from finding it to opening it, and reads after each stage
// which step the guide names, where it points and whether the arrow shows. GuidedRescue builds the
// arrow, the text line and the guide inside the fixture's tune callback, wires them to the
// fixture's player, campfire and station, then starts and steps once so the pointers are set
// before a test uses them. Tests move the player, let time pass for the guide's next look, and
// only then read it, beside the block's own state.
struct GuidedRescue : rescue_test::Rescue {
    game::ObjectiveGuide* guide = nullptr;

    explicit GuidedRescue(int stationSlots = 2) {
        rescue_test::RescueOptions options;
        options.bankedWood = 30;  // a fire that burns for minutes asks for nothing
        options.stations.front().slots = stationSlots;
        options.tune = [this](eng::Scene& s) {
            eng::GameObject& arrowObject = s.CreateGameObject("GuideArrow");
            auto& arrow = arrowObject.AddComponent<game::GuideArrow>();
            arrow.follow = &player->transform();
            arrow.visual = &s.CreateGameObject("Shape", &arrowObject.transform());
            eng::GameObject& line = s.CreateGameObject("Line");
            guide = &s.CreateGameObject("Guide").AddComponent<game::ObjectiveGuide>();
            guide->player = &player->transform();
            guide->campfire = site.campfire;
            guide->deliveryPoint = &site.delivery->transform();
            guide->rescueStation = &station().transform();
            guide->lineRoot = &line;
            guide->lineText = &line.AddComponent<eng::Text>();
            guide->arrow = &arrow;
        };
        Start(options);
        Step();
    }
    // The guide looks again at least twice a second.
    void Settle() { RunFor(0.6f); }
    bool ArrowShows() const { return guide->arrow->visual->activeSelf(); }
};

TEST(ObjectiveGuideRescue, LeadsFromABlockNearbyToTheStationAndBackToTheThawedCompanion) {
    GuidedRescue r;
    // From here the test rules out PickUpIce only; which other step wins depends on the camp's
    // state and is left open.
    r.WalkTo({30.0f, 0.0f, 30.0f});
    r.Settle();
    EXPECT_NE(r.guide->step(), GuideStep::PickUpIce) << "both blocks lie beyond the search radius";

    r.WalkTo({18.0f, 0.0f, 4.0f});
    r.Settle();
    ASSERT_EQ(r.guide->step(), GuideStep::PickUpIce);
    EXPECT_EQ(r.guide->target(), &r.block(0).transform()) << "the nearer of the two blocks";
    EXPECT_EQ(r.guide->lineText->text, game::GuideStepLine(GuideStep::PickUpIce));
    EXPECT_TRUE(r.ArrowShows());

    // Arriving at the block's position is enough to pick it up; no tap or call follows, and the
    // carrier reports it as its current block.
    r.WalkTo(r.block(0).transform().position());
    r.Settle();
    ASSERT_EQ(r.carrier->Current(), &r.block(0));
    EXPECT_EQ(r.guide->step(), GuideStep::CarryIceToStation);
    EXPECT_EQ(r.guide->target(), &r.station().transform());
    EXPECT_TRUE(r.ArrowShows());

    r.WalkTo(r.station().transform().position());
    // Walks away again after the hand-over, so the player is not standing at the block when it
    // thaws and the rescue below needs its own walk to the slot.
    r.WalkTo({30.0f, 0.0f, 30.0f});
    r.Settle();
    ASSERT_EQ(r.block(0).state, game::FrozenState::AtCampfire);
    EXPECT_NE(r.guide->step(), GuideStep::CarryIceToStation);
    EXPECT_NE(r.guide->step(), GuideStep::OpenThawedIce) << "still thawing";

    r.RunFor(21.0f);
    ASSERT_EQ(r.block(0).state, game::FrozenState::ReadyToRescue);
    EXPECT_EQ(r.guide->step(), GuideStep::OpenThawedIce);
    EXPECT_EQ(r.guide->target(), &r.block(0).transform());
    EXPECT_TRUE(r.ArrowShows());

    r.WalkTo(r.SlotAt(0));
    r.Settle();
    EXPECT_EQ(r.block(0).state, game::FrozenState::Rescued);
    EXPECT_NE(r.guide->step(), GuideStep::OpenThawedIce);
}

TEST(ObjectiveGuideRescue, AFullStationAsksForNoMoreBlocks) {
    GuidedRescue r(1);
    // Fills the single slot this fixture was built with, so a free block nearby has nowhere to go.
    r.Deliver(r.block(0));
    ASSERT_FALSE(r.station().HasEmptySlot());
    // The other block lies close by; with the only slot taken it is left where it is.
    r.WalkTo({-16.0f, 0.0f, 4.0f});
    r.Settle();
    EXPECT_NE(r.guide->step(), GuideStep::PickUpIce);
    EXPECT_NE(r.guide->target(), &r.block(1).transform());
}

}  // namespace
