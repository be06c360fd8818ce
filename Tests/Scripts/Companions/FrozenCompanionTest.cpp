// An ice block's road: picked up in the field, carried to the station, thawed over its countdown and
// opened; its saved record brings every block back after a restart, whatever the record holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameTime.h"
#include "Tests/Scripts/Companions/RescueFixture.h"

using game::FrozenState;
using rescue_test::kFrozenKey;
using rescue_test::Rescue;
using rescue_test::RescueOptions;

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(FrozenCompanion, WalkInPicksUpOneAtATimeDeliverThawAndOpen) {
    Rescue r;
    r.Start();
    game::FrozenCompanion& first = r.block(0);
    game::FrozenCompanion& second = r.block(1);
    EXPECT_FALSE(first.timeText->gameObject().activeSelf());
    EXPECT_FALSE(first.Mark->activeSelf());
    // The floating label never catches taps.
    EXPECT_FALSE(first.worldCanvas->GetComponent<eng::GraphicRaycaster>()->enabled());
    EXPECT_FALSE(first.worldCanvas->GetComponent<eng::Image>()->raycastTarget);

    r.WalkTo(first.transform().position());
    ASSERT_EQ(r.carrier->Current(), &first);
    EXPECT_EQ(first.state, FrozenState::Carried);
    EXPECT_EQ(first.transform().parent(), r.carrier->carryAnchor.get());
    EXPECT_TRUE(eng::Vector3::Distance(first.transform().localPosition(), first.localOffset) < 1e-4f);
    EXPECT_TRUE(first.worldCanvas->enabled());
    EXPECT_TRUE(first.rb->isKinematic);
    EXPECT_TRUE(first.col->isTrigger);

    r.WalkTo(second.transform().position());  // the back is full
    EXPECT_EQ(r.carrier->Current(), &first);
    EXPECT_EQ(second.state, FrozenState::InField);

    r.WalkTo(r.station().transform().position());
    EXPECT_EQ(r.carrier->Current(), nullptr);
    EXPECT_EQ(first.state, FrozenState::AtCampfire);
    EXPECT_EQ(first.currentStation.get(), &r.station());
    EXPECT_EQ(first.transform().parent(), r.station().slotPoints[0].get());
    EXPECT_TRUE(first.timeText->gameObject().activeSelf());
    const double now = r.scene->time().UtcNowSeconds();
    EXPECT_DOUBLE_EQ(first.nextReadyUtc, now + 20.0);
    EXPECT_TRUE(Has(r.Frozen(), "\"id\":\"ice_001\",\"type\":0,\"state\":\"AtCampfire\""));
    r.WalkAway();

    r.RunFor(10.0f);
    EXPECT_EQ(first.timeText->text, "00:10");
    r.RunFor(9.8f);
    EXPECT_EQ(first.state, FrozenState::AtCampfire);
    r.RunFor(0.3f);
    EXPECT_EQ(first.state, FrozenState::ReadyToRescue);
    EXPECT_TRUE(first.Mark->activeSelf());
    EXPECT_FALSE(first.timeText->gameObject().activeSelf());
    EXPECT_TRUE(Has(r.Frozen(), "\"state\":\"ReadyToRescue\""));
    EXPECT_TRUE(Has(r.Frozen(), "\"nextReadyUtc\":0"));

    r.WalkTo(r.SlotAt(0));
    EXPECT_EQ(first.state, FrozenState::Rescued);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(r.station().slots[0].occupant);
    EXPECT_TRUE(r.roster->Has("ice_001"));
    EXPECT_FALSE(Has(r.Frozen(), "ice_001"));
    EXPECT_TRUE(Has(r.Frozen(), "ice_002"));  // still in the field
    auto woodcutters = r.All<game::WoodcutterCompanion>();
    ASSERT_EQ(woodcutters.size(), 1u);
    EXPECT_TRUE(eng::Vector3::Distance(woodcutters[0]->transform().position(), {2, 0, 5}) < 1e-4f);
}

TEST(FrozenCompanion, FormatTimeRoundsUpAndGrowsPastTwoMinuteDigits) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case c : {Case{20, "00:20"}, Case{75.2f, "01:16"}, Case{6000, "100:00"}, Case{0, "00:00"},
                         Case{0.01f, "00:01"}, Case{59.5f, "01:00"}, Case{-3, "00:00"}}) {
        EXPECT_EQ(game::FrozenCompanion::FormatTime(c.seconds), c.text) << c.seconds;
    }
}

TEST(FrozenCompanion, RestartResumesTheCountdownWithTheWallClockTimeLeft) {
    Rescue r;
    r.Start();
    r.Deliver(r.block(0));
    r.RunFor(5.0f);
    r.scene->Quit();

    // Seven seconds of wall clock went by while the game was closed: 13 remain.
    r.world.clock->Advance(7.0);
    r.Start();
    game::FrozenCompanion& restored = r.block(0);
    EXPECT_EQ(restored.state, FrozenState::AtCampfire);
    EXPECT_EQ(r.station().slots[0].occupant.get(), &restored);
    EXPECT_TRUE(restored.timeText->gameObject().activeSelf());
    EXPECT_FALSE(restored.Mark->activeSelf());
    r.Step();
    EXPECT_EQ(restored.timeText->text, "00:13");
    r.RunFor(12.8f);
    EXPECT_EQ(restored.state, FrozenState::AtCampfire);
    r.RunFor(0.3f);
    EXPECT_EQ(restored.state, FrozenState::ReadyToRescue);
}

TEST(FrozenCompanion, RestartAfterTheMomentShowsTheBlockReady) {
    Rescue r;
    r.Start();
    r.Deliver(r.block(0));
    r.world.clock->Advance(60.0);
    r.Start();
    game::FrozenCompanion& restored = r.block(0);
    EXPECT_EQ(restored.state, FrozenState::ReadyToRescue);
    EXPECT_EQ(r.station().slots[0].occupant.get(), &restored);
    EXPECT_TRUE(restored.Mark->activeSelf());
    EXPECT_FALSE(restored.timeText->gameObject().activeSelf());
    EXPECT_FALSE(r.station().slots[0].co);
}

TEST(FrozenCompanion, AnOpenedBlockStaysHiddenAndItsCompanionIsSummonedAtStart) {
    Rescue r;
    r.Start();
    r.DeliverAndOpen(r.block(1));  // the hunter
    ASSERT_TRUE(r.roster->Has("ice_002"));
    r.Start();
    EXPECT_FALSE(r.block(1).gameObject().activeSelf());
    EXPECT_TRUE(r.block(0).gameObject().activeSelf());
    ASSERT_EQ(r.All<game::HunterCompanion>().size(), 1u);
    EXPECT_TRUE(r.All<game::WoodcutterCompanion>().empty());
    r.Step();
    r.WalkTo(r.block(1).transform().position());  // nothing left to pick up there
    EXPECT_EQ(r.carrier->Current(), nullptr);
}

TEST(FrozenCompanion, ACarriedBlockIsLeftOutOfSavesAndComesBackInTheField) {
    Rescue r;
    r.Start();
    // An earlier run left the block in the field elsewhere.
    r.block(0).OnDropped({4, 0, 4});
    r.WalkTo({4, 0, 4});
    ASSERT_EQ(r.block(0).state, FrozenState::Carried);
    EXPECT_TRUE(Has(r.Frozen(), "\"x\":4.0"));  // no save since the pick-up

    r.Start();  // the game stopped without a save: back at the last saved field spot
    EXPECT_EQ(r.block(0).state, FrozenState::InField);
    EXPECT_TRUE(eng::Vector3::Distance(r.block(0).transform().position(), {4, 0, 4}) < 1e-4f);

    r.Step();
    r.WalkTo({4, 0, 4});
    ASSERT_EQ(r.block(0).state, FrozenState::Carried);
    r.scene->Pause(true);  // saves without the carried block
    EXPECT_FALSE(Has(r.Frozen(), "ice_001"));
    r.Start();  // back at its scene placement, ready to be picked up again
    EXPECT_EQ(r.block(0).state, FrozenState::InField);
    EXPECT_TRUE(eng::Vector3::Distance(r.block(0).transform().position(), {10, 0, 0}) < 1e-4f);
    r.Step();
    r.WalkTo({10, 0, 0});
    EXPECT_EQ(r.carrier->Current(), &r.block(0));
}

TEST(FrozenCompanion, ABadRecordNeverLosesOrDuplicatesABlock) {
    Rescue r;
    RescueOptions three;
    three.blocks.push_back({"ice_003", game::CompanionType::Woodcutter, {0, 0, 12}});
    three.stations = {rescue_test::StationSpec{{0, 0, -8}, 3, 0}};
    const double now = r.world.clock->NowSeconds();
    // ice_001 listed twice (waiting, then ready), ice_002 saved on the back, ice_003 opened but not owned,
    // a stranger, a broken entry and garbage.
    r.world.store->SetString(
        kFrozenKey,
        "{\"version\":1,\"list\":["
        "{\"id\":\"ice_001\",\"type\":0,\"state\":\"AtCampfire\",\"pos\":{\"x\":0,\"y\":0,\"z\":-8},"
        "\"rot\":{\"x\":0,\"y\":0,\"z\":0,\"w\":1},\"nextReadyUtc\":" +
            std::to_string(now + 10) +
            "},"
            "{\"id\":\"ice_001\",\"state\":\"ReadyToRescue\",\"pos\":{\"x\":0,\"y\":0,\"z\":-8}},"
            "{\"id\":\"ice_002\",\"state\":\"Carried\",\"pos\":{\"x\":5,\"y\":0,\"z\":5}},"
            "{\"id\":\"ice_003\",\"state\":\"Rescued\",\"pos\":{\"x\":\"far\",\"y\":0,\"z\":5}},"
            "{\"id\":\"nobody\",\"state\":\"AtCampfire\"},"
            "7,{\"state\":\"InField\"}]}");
    r.Start(three);
    int held = 0;
    for (const auto& slot : r.station().slots)
        held += slot.occupant ? 1 : 0;
    EXPECT_EQ(held, 1);
    EXPECT_EQ(r.block(0).state, FrozenState::ReadyToRescue);  // the later entry wins, in one slot
    EXPECT_EQ(r.block(1).state, FrozenState::InField);
    EXPECT_TRUE(eng::Vector3::Distance(r.block(1).transform().position(), {5, 0, 5}) < 1e-4f);
    EXPECT_EQ(r.block(2).state, FrozenState::InField);
    EXPECT_TRUE(eng::Vector3::Distance(r.block(2).transform().position(), {0, 0, 12}) < 1e-4f);
    EXPECT_TRUE(r.block(2).gameObject().activeSelf());
    r.Step();
    r.WalkTo({5, 0, 5});
    EXPECT_EQ(r.carrier->Current(), &r.block(1));
}

TEST(FrozenCompanion, UnreadableRecordsRestoreNothingAndUnknownStatesStayInTheField) {
    struct Case {
        const char* text;
        FrozenState state;
        eng::Vector3 at;
    };
    for (const Case c :
         {Case{"not json", FrozenState::InField, {10, 0, 0}},
          Case{"{\"version\":1}", FrozenState::InField, {10, 0, 0}},
          Case{"{\"list\":{}}", FrozenState::InField, {10, 0, 0}},
          Case{"{\"list\":[{\"id\":\"ice_001\",\"state\":\"atcampfire\",\"pos\":{\"x\":1,\"y\":0,"
               "\"z\":2}}]}",
               FrozenState::InField,
               {1, 0, 2}},
          // Places off the map, where nobody could ever pick the block up: its scene placement instead.
          Case{"{\"list\":[{\"id\":\"ice_001\",\"state\":\"InField\",\"pos\":{\"x\":3e38,\"y\":0,"
               "\"z\":2}}]}",
               FrozenState::InField,
               {10, 0, 0}},
          Case{"{\"list\":[{\"id\":\"ice_001\",\"state\":\"InField\",\"pos\":{\"x\":1,\"y\":-1e30,"
               "\"z\":2}}]}",
               FrozenState::InField,
               {10, 0, 0}}}) {
        SCOPED_TRACE(c.text);
        Rescue r;
        r.world.store->SetString(kFrozenKey, c.text);
        r.Start();
        EXPECT_EQ(r.block(0).state, c.state);
        EXPECT_TRUE(eng::Vector3::Distance(r.block(0).transform().position(), c.at) < 1e-4f);
    }
}

TEST(FrozenCompanion, AfterARestoreTheRecordHoldsEveryBlockWhereItNowStands) {
    // A block waiting at the station is listed before a field block: putting the first one back into its
    // slot must not write the second one at its scene placement.
    Rescue r;
    RescueOptions o;
    o.blocks.push_back({"ice_003", game::CompanionType::Woodcutter, {0, 0, 12}});
    const double now = r.world.clock->NowSeconds();
    r.world.store->SetString(
        kFrozenKey,
        "{\"version\":1,\"list\":["
        "{\"id\":\"ice_001\",\"type\":0,\"state\":\"AtCampfire\",\"pos\":{\"x\":-5,\"y\":0,\"z\":-8},"
        "\"nextReadyUtc\":" +
            std::to_string(now + 10) +
            "},"
            "{\"id\":\"ice_002\",\"type\":1,\"state\":\"InField\",\"pos\":{\"x\":5,\"y\":0,\"z\":5}},"
            "{\"id\":\"ice_003\",\"type\":0,\"state\":\"InField\",\"pos\":{\"x\":3e38,\"y\":0,\"z\":5}}"
            "]}");
    r.Start(o);
    ASSERT_EQ(r.block(0).state, FrozenState::AtCampfire);
    // What a kill right now would bring back: each block where it stands.
    const std::string record = r.Frozen();
    EXPECT_TRUE(Has(record, "\"id\":\"ice_002\",\"type\":1,\"state\":\"InField\",\"pos\":{\"x\":5.0"))
        << record;
    EXPECT_TRUE(Has(record, "\"id\":\"ice_003\",\"type\":0,\"state\":\"InField\",\"pos\":{\"x\":0.0"))
        << record;
    r.Start(o);
    EXPECT_TRUE(eng::Vector3::Distance(r.block(1).transform().position(), {5, 0, 5}) < 1e-4f);
    EXPECT_TRUE(eng::Vector3::Distance(r.block(2).transform().position(), {0, 0, 12}) < 1e-4f);
    EXPECT_EQ(r.block(0).state, FrozenState::AtCampfire);
}

TEST(FrozenCompanion, TheDropAtTheStationIsOneFlushThatHoldsTheCountdown) {
    // Every flush is what a kill could leave behind: none may hold a block at the station without its
    // countdown's end (a restart would read that as no time left and open it early).
    struct FlushLog : eng::MemoryKeyValueStore {
        std::vector<std::string> frozen;

    protected:
        void Flush() override {
            frozen.push_back(GetString(kFrozenKey, ""));
            eng::MemoryKeyValueStore::Flush();
        }
    };
    Rescue r;
    auto log = std::make_shared<FlushLog>();
    r.world.store = log;
    r.Start();
    r.WalkTo(r.block(0).transform().position());
    ASSERT_EQ(r.block(0).state, FrozenState::Carried);
    const size_t before = log->frozen.size();
    r.WalkTo(r.station().transform().position());
    ASSERT_EQ(r.block(0).state, FrozenState::AtCampfire);
    ASSERT_EQ(log->frozen.size(), before + 1);
    const auto record = nlohmann::json::parse(log->frozen.back(), nullptr, false);
    ASSERT_TRUE(record.is_object()) << log->frozen.back();
    ASSERT_EQ(record["list"][0]["id"], "ice_001");
    EXPECT_EQ(record["list"][0]["state"], "AtCampfire");
    EXPECT_GT(record["list"][0]["nextReadyUtc"].get<double>(), r.world.clock->NowSeconds());
}

TEST(FrozenCompanion, AClockSetBackNeverStretchesTheWaitBeyondOneCountdown) {
    Rescue r;
    r.Start();
    r.Deliver(r.block(0));
    r.world.clock->Advance(-3600.0);
    r.Start();
    r.Step();
    EXPECT_EQ(r.block(0).timeText->text, "00:20");
}

TEST(FrozenCompanion, SavedBlocksGoToTheNearestStationOrBackToTheField) {
    // Two stations: the block delivered to the far one restores into the one nearest its saved place.
    Rescue r;
    RescueOptions two;
    two.stations = {rescue_test::StationSpec{{0, 0, -8}, 2, 0}, rescue_test::StationSpec{{40, 0, -8}, 2, 0}};
    r.Start(two);
    r.Deliver(r.block(0), 1);
    ASSERT_EQ(r.block(0).currentStation.get(), r.stations[1]);
    r.scene->Pause(true);
    // Next run the far station stands elsewhere, and a new one stands right by the saved spot.
    two.stations = {rescue_test::StationSpec{{0, 0, -8}, 2, 0}, rescue_test::StationSpec{{-60, 0, 0}, 2, 0},
                    rescue_test::StationSpec{{41, 0, -8}, 1, 0}};
    r.Start(two);
    EXPECT_EQ(r.block(0).currentStation.get(), r.stations[2]);

    // No station at all: the block waits in the field where it stood.
    two.stations.clear();
    r.Start(two);
    EXPECT_EQ(r.block(0).state, FrozenState::InField);
    EXPECT_EQ(r.block(0).nextReadyUtc, 0);
    r.Step();
    r.WalkTo(r.block(0).transform().position());
    EXPECT_EQ(r.carrier->Current(), &r.block(0));
}

TEST(FrozenCompanion, ABareBlockAndACarrierWithoutAnchorStillGoTheWholeRoad) {
    Rescue r;
    RescueOptions o;
    o.tune = [&](eng::Scene&) {
        game::FrozenCompanion& bare = r.block(0);
        bare.timeText = nullptr;
        bare.Mark = nullptr;
        bare.worldCanvas = nullptr;
        r.carrier->carryAnchor = nullptr;
    };
    r.Start(o);
    r.WalkTo(r.block(0).transform().position());
    EXPECT_EQ(r.block(0).transform().parent(), &r.player->transform());
    // Put down: in the field again at that spot, turned by localEuler, and saved there.
    ASSERT_TRUE(r.carrier->TryDropAt({6, 0, 6}));
    EXPECT_EQ(r.carrier->Current(), nullptr);
    EXPECT_EQ(r.block(0).state, FrozenState::InField);
    EXPECT_EQ(r.block(0).transform().parent(), nullptr);
    EXPECT_NEAR(r.block(0).transform().eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_TRUE(Has(r.Frozen(), "\"x\":6.0"));
    r.WalkAway();
    r.WalkTo({6, 0, 6});
    ASSERT_EQ(r.carrier->Current(), &r.block(0));
    r.WalkTo(r.station().transform().position());
    r.WalkAway();
    r.RunFor(21.0f);
    EXPECT_EQ(r.block(0).state, FrozenState::ReadyToRescue);
    r.WalkTo(r.SlotAt(0));
    EXPECT_EQ(r.block(0).state, FrozenState::Rescued);
    // Dropping is refused with nothing on the back.
    EXPECT_FALSE(r.carrier->TryDropAt({0, 0, 0}));
    EXPECT_FALSE(r.carrier->TryPickUp(nullptr));
}

}  // namespace
