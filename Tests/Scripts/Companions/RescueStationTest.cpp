// The rescue station: slots that take delivered blocks and count them down, taps and walk-ins that open
// ready blocks (never through the interface), and the parking points for the roster's ice.
#include <gtest/gtest.h>

#include "Engine/App/Screen.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Scripts/Companions/RescueFixture.h"
#include "Tests/Support/LogCapture.h"

using game::FrozenState;
using rescue_test::Rescue;
using rescue_test::RescueOptions;
using rescue_test::StationSpec;

namespace {

// A block's own positive seconds win; zero or less falls back to the station's default, and if
// that is zero too the block is ready at once. So -1 with a default of 7 counts 7 s, while 3 with
// a default of 0 counts 3 s.
TEST(RescueStation, CountdownLengthComesFromTheBlockOrTheStationsDefault) {
    struct Case {
        float blockSeconds;
        float stationDefault;
        const char* label;  // on delivery
        float readyAfter;   // seconds; 0: ready within the accept
    };
    for (const Case c : {Case{20, 20, "00:20", 20}, Case{0, 20, "00:00", 20}, Case{-1, 7, "00:00", 7},
                         Case{0, 0, "00:00", 0}, Case{3, 0, "00:03", 3}}) {
        SCOPED_TRACE(c.blockSeconds);
        Rescue r;
        RescueOptions o;
        o.blocks[0].rescueSeconds = c.blockSeconds;
        // The hook runs inside Start(), after the stations are made and before any Awake, so
        // station() is already valid and the default is in place before any block arrives.
        o.tune = [&](eng::Scene&) { r.station().defaultRescueSeconds = c.stationDefault; };
        r.Start(o);
        r.WalkTo(r.block(0).transform().position());
        r.player->transform().SetPosition(r.station().transform().position());
        if (c.readyAfter == 0) {
            r.Step(2);
            EXPECT_EQ(r.block(0).state, FrozenState::ReadyToRescue);
            // With nothing to count down, no countdown may be left running in the slot.
            EXPECT_FALSE(r.station().slots[0].co);
            continue;
        }
        r.Step(2);
        EXPECT_EQ(r.block(0).state, FrozenState::AtCampfire);
        r.WalkAway();
        // Brackets the end of the countdown: for 7 s it looks after about 6.7 s and again after
        // about 7.1 s, plus the few frames already stepped.
        r.RunFor(c.readyAfter - 0.3f);
        EXPECT_EQ(r.block(0).state, FrozenState::AtCampfire);
        r.RunFor(0.4f);
        EXPECT_EQ(r.block(0).state, FrozenState::ReadyToRescue);
    }
}

TEST(RescueStation, AFullStationLeavesTheBlockOnTheBackUntilASlotIsOpened) {
    Rescue r;
    RescueOptions o;
    o.blocks.push_back({"ice_003", game::CompanionType::Woodcutter, {0, 0, 12}});
    r.Start(o);
    r.Deliver(r.block(0));
    r.Deliver(r.block(1));
    r.RunFor(21.0f);  // both ready, both still in their slots
    ASSERT_EQ(r.block(0).state, FrozenState::ReadyToRescue);
    // A ready block still holds its slot; only opening it makes room.
    EXPECT_FALSE(r.station().HasEmptySlot());
    r.WalkTo(r.block(2).transform().position());
    r.WalkTo(r.station().transform().position());
    EXPECT_EQ(r.carrier->Current(), &r.block(2));
    EXPECT_EQ(r.block(2).state, FrozenState::Carried);

    // WalkTo sets the position outright, so the player lands on the second slot at x = 5 without
    // crossing the first at x = 3, where the other ready block waits.
    r.WalkTo(r.SlotAt(1));  // opens the second block
    ASSERT_EQ(r.block(1).state, FrozenState::Rescued);
    EXPECT_TRUE(r.station().HasEmptySlot());
    // The slot lies outside the walk-in volume, which reaches 1 to each side of the station, so
    // this is a fresh entry that offers the carried block again.
    r.WalkTo(r.station().transform().position());
    EXPECT_EQ(r.carrier->Current(), nullptr);
    EXPECT_EQ(r.station().slots[1].occupant.get(), &r.block(2));
}

// A camera looking straight down at the first slot, and a tap on a screen point.
struct TapRig {
    // Holds the fixture by reference and puts its camera in the current scene, so build the rig
    // after Start(); another Start() would discard the camera.
    Rescue& r;
    explicit TapRig(Rescue& rescue) : r(rescue) {
        auto& cam = r.scene->CreateGameObject("Camera");
        // Camera::main finds the camera by this tag.
        cam.tag = "MainCamera";
        cam.AddComponent<eng::Camera>();
        cam.transform().SetPosition(r.SlotAt(0) + eng::Vector3(0, 12, 0));
        // The view runs straight down, parallel to the usual up vector, so +z serves as up
        // instead.
        cam.transform().LookAt(r.SlotAt(0), {0, 0, 1});
    }
    eng::Vector2 ScreenOf(const eng::Vector3& world) const {
        const eng::Vector3 p = eng::Camera::main(*r.scene)->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Tap(const eng::Vector2& at, int finger = 0) { r.scene->input().Tap(finger, at); }
};

TEST(RescueStation, ATapOnAReadyBlockOrItsLidOpensItOnce) {
    // The first pass aims 0.5 to the side. From 12 up, that ray is about 0.44 off centre at the
    // lid's height of 1.5, just past the lid's half width of 0.4, yet still within the block's
    // radius of 0.6. The second pass aims at the centre, through the lid.
    for (const bool onLid : {false, true}) {
        SCOPED_TRACE(onLid);
        Rescue r;
        r.Start();
        r.Deliver(r.block(0));
        TapRig rig(r);
        // Not ready yet: a tap does nothing.
        rig.Tap(rig.ScreenOf(r.SlotAt(0)));
        r.Step(3);
        EXPECT_EQ(r.block(0).state, FrozenState::AtCampfire);
        r.RunFor(21.0f);
        ASSERT_EQ(r.block(0).state, FrozenState::ReadyToRescue);

        // The lid sits above the block: the ray meets it first, and only the block's own ray test sees it.
        // Two fingers on the block in the same frame still open it once.
        const eng::Vector2 at = rig.ScreenOf(r.SlotAt(0) + eng::Vector3(onLid ? 0.0f : 0.5f, 0, 0));
        rig.Tap(at, 0);
        rig.Tap(at + eng::Vector2(2, 0), 1);
        r.Step(3);
        EXPECT_EQ(r.block(0).state, FrozenState::Rescued);
        // The first block holds a woodcutter, so a second opening would show up as a second
        // companion.
        EXPECT_EQ(r.All<game::WoodcutterCompanion>().size(), 1u);
        EXPECT_EQ(r.popup->panel->activeSelf(), true);
    }
}

TEST(RescueStation, ATapOverTheInterfaceNeverOpensABlock) {
    Rescue r;
    r.Start();
    r.Deliver(r.block(0));
    r.RunFor(21.0f);
    TapRig rig(r);
    auto& canvasObject = r.scene->CreateGameObject("Hud");
    canvasObject.AddComponent<eng::Canvas>();
    canvasObject.AddComponent<eng::GraphicRaycaster>();
    auto& panel = r.scene->CreateGameObject("Panel", &canvasObject.transform());
    eng::RectTransform::Of(panel).Stretch({0, 0}, {0, 0});
    // The image gives the raycaster something to hit; an empty panel would not stop the tap.
    panel.AddComponent<eng::Image>();
    rig.Tap(rig.ScreenOf(r.SlotAt(0)));
    r.Step(3);
    EXPECT_EQ(r.block(0).state, FrozenState::ReadyToRescue);
    // The same tap with the panel hidden opens the block, which shows that the panel stopped the
    // first one and not a poor aim.
    panel.SetActive(false);
    rig.Tap(rig.ScreenOf(r.SlotAt(0)));
    r.Step(3);
    EXPECT_EQ(r.block(0).state, FrozenState::Rescued);
}

TEST(RescueStation, ParkingPointsTakeIceUntilEachHasAChild) {
    Rescue r;
    RescueOptions o;
    o.stations = {StationSpec{{0, 0, -8}, 2, 2}};
    r.Start(o);
    auto& station = r.station();
    // A bare object is enough to occupy a parking point: what counts is having a child, not what
    // the child is.
    auto& squatter = r.scene->CreateGameObject("Squatter", station.slotPointsOwned[0].get());
    (void)squatter;
    std::vector<eng::GameObject*> ice;
    for (int i = 0; i < 2; ++i) {
        ice.push_back(r.scene->Instantiate(&r.prefabs.ice, {50, 3, 50}, eng::Quaternion::Euler(0, 40, 0)));
        // The ice starts far off, turned and at double scale, so the checks below can tell that
        // parking moves it to the point and resets its scale.
        ice.back()->transform().SetLocalScale({2, 2, 2});
    }
    // Leftover motion must be cleared too, or parked ice would still carry a velocity.
    ice[0]->GetComponent<eng::Rigidbody>()->velocity = {1, 0, 0};
    ASSERT_TRUE(station.TryAcceptOwnedIce(ice[0]));  // the first point is taken: the second one
    EXPECT_EQ(ice[0]->transform().parent(), station.slotPointsOwned[1].get());
    EXPECT_TRUE(eng::Vector3::Distance(ice[0]->transform().position(),
                                       station.slotPointsOwned[1]->position()) < 1e-4f);
    EXPECT_TRUE(eng::Vector3::Distance(ice[0]->transform().localScale(), {1, 1, 1}) < 1e-6f);
    EXPECT_TRUE(ice[0]->GetComponent<eng::Rigidbody>()->isKinematic);
    EXPECT_TRUE(ice[0]->GetComponent<eng::Collider>()->isTrigger);
    EXPECT_EQ(ice[0]->GetComponent<eng::Rigidbody>()->velocity.x, 0.0f);
    // Both points now have a child, the squatter and the first ice, so the second piece is
    // refused.
    EXPECT_FALSE(station.TryAcceptOwnedIce(ice[1]));
    EXPECT_FALSE(station.TryAcceptOwnedIce(nullptr));
}

TEST(RescueStation, MissingSlotPointsWarnAndAcceptNothing) {
    // Capturing begins before Start(), because the warning is logged while the scene starts up.
    test::LogCapture log;
    Rescue r;
    RescueOptions o;
    o.stations = {StationSpec{{0, 0, -8}, 0, 0}};
    r.Start(o);
    EXPECT_EQ(log.Count("[CampfireRescueStation] slotPoints가 비어 있습니다."), 1);
    r.WalkTo(r.block(0).transform().position());
    r.WalkTo(r.station().transform().position());
    // A station without slots refuses the block, so it stays with the carrier rather than being
    // lost.
    EXPECT_EQ(r.carrier->Current(), &r.block(0));
    EXPECT_FALSE(r.station().TryAccept(nullptr));
    EXPECT_FALSE(r.station().TryAcceptOwnedIce(r.player));
}

TEST(RescueStation, ADestroyedBlockFreesItsSlot) {
    Rescue r;
    r.Start();
    r.Deliver(r.block(0));
    ASSERT_FALSE(r.station().slots[0].occupant == nullptr);
    // The fixture's list keeps a raw pointer to the block, so block(0) must not be used after
    // this.
    r.scene->Destroy(r.block(0).gameObject());
    r.Step(2);
    EXPECT_TRUE(r.station().HasEmptySlot());
    // Runs past the 20 s the destroyed block would have needed, so its countdown comes to its end
    // with no block to make ready.
    r.RunFor(25.0f);  // the countdown ends quietly
    r.Deliver(r.block(1));
    // The next delivery takes the first slot again, so the old occupant and its countdown left
    // nothing behind that blocks it.
    EXPECT_EQ(r.station().slots[0].occupant.get(), &r.block(1));
}

}  // namespace
