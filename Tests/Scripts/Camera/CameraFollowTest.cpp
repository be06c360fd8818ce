// The follow camera: hard snap at the offset and pitch, hold / shake / release, repeated holds,
// scripted moves that resume the follow, and the billboards.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/VirtualJoystick.h"
#include "Scripts/camera/BillboardUI.h"
#include "Scripts/camera/CameraFollow.h"
#include "Tests/Support/TestScene.h"

namespace {

// A player, two distant zones and a camera parented to the follow rig, all wired inside Load so
// that CameraFollow has its target and joystick before it first runs. Tests start a move on
// follow, let time pass with Seconds, then compare rigPos with a focus point or with FollowPos.
// The zones lie far from the player and from each other, so that a rig at the wrong stop can't
// pass for the right one.
struct Rig {
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene = world.NewScene();
    eng::Transform* player = nullptr;
    eng::Transform* zone = nullptr;
    eng::Transform* zone2 = nullptr;
    game::CameraFollow* follow = nullptr;
    eng::Camera* camera = nullptr;

    Rig() {
        scene->Load([this](eng::Scene& s) {
            player = &s.CreateGameObject("Player").transform();
            player->SetPosition({2.0f, 0.0f, 3.0f});
            zone = &s.CreateGameObject("Zone").transform();
            zone->SetPosition({0.0f, 0.0f, 40.0f});
            zone2 = &s.CreateGameObject("Zone2").transform();
            zone2->SetPosition({30.0f, 0.0f, 0.0f});
            eng::GameObject& rig = s.CreateGameObject("CameraRig");
            follow = &rig.AddComponent<game::CameraFollow>();
            follow->target = player;
            follow->joystick = &s.CreateGameObject("Joystick").AddComponent<eng::VirtualJoystick>();
            eng::GameObject& cam = s.CreateGameObject("Main Camera", &rig.transform());
            cam.tag = "MainCamera";
            camera = &cam.AddComponent<eng::Camera>();
        });
    }
    eng::Vector3 rigPos() const { return follow->transform().position(); }
    // Uses the player's position at the time of the call, so it moves with the player; a test that
    // needs an earlier place must save rigPos itself.
    eng::Vector3 FollowPos() const { return player->position() + follow->baseOffset; }
    // Runs in steps of 1/30 s. Tests usually wait a little longer than a move takes, such as 0.6 s
    // for 0.5 s, so that rounding to whole frames does not matter.
    void Seconds(float s) const { scene->RunFor(s, 1.0f / 30.0f); }
};

void ExpectNear(const eng::Vector3& a, const eng::Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(CameraFollow, SnapsToTheOffsetAndPitchEveryFrame) {
    Rig r;
    r.scene->Step(1.0f / 30.0f);
    // The player at (2, 0, 3) plus an offset of (0, 30, -25).
    ExpectNear(r.rigPos(), {2.0f, 30.0f, -22.0f});
    EXPECT_TRUE(r.follow->transform().rotation() == eng::Quaternion::Euler(50.0f, 0.0f, 0.0f));
    EXPECT_TRUE(eng::HasFlag(r.camera->depthTextureMode, eng::DepthTextureMode::Depth));
    r.player->SetPosition({-7.0f, 1.0f, 9.0f});
    r.scene->Step(1.0f / 30.0f);
    ExpectNear(r.rigPos(), r.FollowPos());  // no smoothing
}

TEST(CameraFollow, UnsetTargetOrJoystickLeavesTheRigAndUnsetFocusIsIgnored) {
    Rig r;
    // The target stays set, so the missing joystick alone is enough to leave the rig at the
    // origin.
    r.follow->joystick = nullptr;
    r.Seconds(0.1f);
    ExpectNear(r.rigPos(), {0.0f, 0.0f, 0.0f});
    // A null or empty focus must not pause the follow, since there would be no move to end the
    // pause.
    r.follow->FocusHold(nullptr, 1.0f);
    r.follow->FocusZoneAndReturn(nullptr, 1.0f, 1.0f, 1.0f);
    r.follow->FocusZonesAndReturn({}, 1.0f, 1.0f, 1.0f);
    r.follow->FocusOnTargets({}, 1.0f, 1.0f);
    EXPECT_FALSE(r.follow->isPaused);
}

TEST(CameraFollow, HoldShakeAndReleaseAsTheZoneRevealDoes) {
    Rig r;
    r.Seconds(0.1f);
    const eng::Vector3 start = r.rigPos();
    r.follow->FocusHold(r.zone, 1.0f);
    EXPECT_TRUE(r.follow->isPaused);
    r.Seconds(1.1f);
    // Zone (0, 0, 40) plus the offset gives (0, 30, 15): a focus frames the zone just as the
    // follow frames the player.
    const eng::Vector3 focus = r.zone->position() + r.follow->baseOffset;
    ExpectNear(r.rigPos(), focus);
    r.Seconds(1.0f);
    ExpectNear(r.rigPos(), focus);  // holds until released

    r.follow->ShakeCam(2.0f, 0.5f, 3.0f, 10, 90.0f);
    // The shake lasts 2 s, so it is still running here and the release below has something to
    // stop.
    r.Seconds(0.3f);
    EXPECT_GT((r.rigPos() - focus).magnitude(), 1e-3f);
    EXPECT_TRUE(r.follow->shakePositionTween().IsActive());

    r.follow->ReleaseFocus(1.0f);
    // Both shakes stop within the release call, before a frame runs, so they can't disturb the
    // move back.
    EXPECT_FALSE(r.follow->shakePositionTween().IsActive());
    EXPECT_FALSE(r.follow->shakeRotationTween().IsActive());
    EXPECT_TRUE(r.follow->isPaused);
    r.Seconds(0.5f);
    // Halfway through the 1 s return the follow must still be paused, or its snap to the player
    // would cut the move short.
    EXPECT_TRUE(r.follow->isPaused);
    r.Seconds(0.6f);
    EXPECT_FALSE(r.follow->isPaused);
    // The player has not moved since start was saved, so the return point and the follow position
    // are the same here.
    ExpectNear(r.rigPos(), start);
    r.player->SetPosition({5.0f, 0.0f, 5.0f});
    r.Seconds(0.1f);
    ExpectNear(r.rigPos(), r.FollowPos());
}

TEST(CameraFollow, SecondHoldReturnsToTheFirstFocus) {
    Rig r;
    r.Seconds(0.1f);
    r.follow->FocusHold(r.zone, 0.5f);
    r.Seconds(0.6f);
    const eng::Vector3 firstFocus = r.rigPos();
    r.follow->FocusHold(r.zone2, 0.5f);
    r.Seconds(0.6f);
    ExpectNear(r.rigPos(), r.zone2->position() + r.follow->baseOffset);
    r.follow->ReleaseFocus(0.5f);
    // The return point is the first focus, not the player.
    r.Seconds(0.45f);
    // At 0.45 s of the 0.5 s return the rig should be almost at the first focus, (0, 30, 15). That
    // is about 37 units from the follow position (2, 30, -22), so the two distance checks can't
    // both pass for a move towards the player.
    EXPECT_TRUE(r.follow->isPaused);
    EXPECT_LT((r.rigPos() - firstFocus).magnitude(), 2.0f);
    EXPECT_GT((r.rigPos() - r.FollowPos()).magnitude(), 10.0f);
    r.Seconds(0.1f);
    EXPECT_FALSE(r.follow->isPaused);
    // Once the return ends, the follow takes over and snaps from the first focus to the player.
    ExpectNear(r.rigPos(), r.FollowPos());
}

TEST(CameraFollow, ZeroLengthShakeLeavesTheRunningShakeAlone) {
    Rig r;
    // The hold keeps the follow paused, so its snap can't hide what the shake does to the rig.
    r.follow->FocusHold(r.zone, 0.1f);
    r.Seconds(0.2f);
    r.follow->ShakeCam(1.0f, 0.5f, 2.0f, 10, 90.0f);
    r.Seconds(0.1f);
    const eng::Tween running = r.follow->shakePositionTween();
    r.follow->ShakeCam(0.0f, 5.0f, 5.0f, 30, 90.0f);
    // The same tween as before: the zero-length call neither replaced nor stopped it.
    EXPECT_TRUE(r.follow->shakePositionTween() == running);
    EXPECT_TRUE(running.IsActive());
    r.Seconds(1.0f);
    ExpectNear(r.rigPos(), r.zone->position() + r.follow->baseOffset);  // a shake ends where it began
}

TEST(CameraFollow, TourOfZonesReturnsAndTargetsTourSnapsBack) {
    Rig r;
    r.Seconds(0.1f);
    const eng::Vector3 start = r.rigPos();
    // The null entry must take no time. Each move and stay lasts 0.5 s, so the rig reaches the
    // first zone at 0.5 s, the second at 1.5 s and is back at 2.5 s; the checks come about 0.05 s
    // after each.
    r.follow->FocusZonesAndReturn({r.zone, nullptr, r.zone2}, 0.5f, 0.5f, 0.5f);
    r.Seconds(0.55f);
    ExpectNear(r.rigPos(), r.zone->position() + r.follow->baseOffset, 0.05f);
    r.Seconds(1.0f);
    ExpectNear(r.rigPos(), r.zone2->position() + r.follow->baseOffset, 0.05f);
    r.Seconds(1.0f);
    EXPECT_FALSE(r.follow->isPaused);
    ExpectNear(r.rigPos(), start);

    r.follow->FocusOnTargets({r.zone2}, 0.5f, 0.5f);
    EXPECT_TRUE(r.follow->isPaused);
    // Half a second to move and half to stay, then the follow resumes at once, with no timed move
    // back.
    r.Seconds(1.1f);
    EXPECT_FALSE(r.follow->isPaused);
    ExpectNear(r.rigPos(), r.FollowPos());

    // Saved before the height changes, so that RestoreCamera has a place to go back to.
    r.follow->SaveCurrentPosition();
    r.follow->LockCameraY(12.0f, 0.5f);
    r.Seconds(2.0f);
    // The move to the new height took 0.5 s, yet the pause lasts until RestoreCamera has finished.
    EXPECT_TRUE(r.follow->isPaused);
    EXPECT_NEAR(r.rigPos().y, 12.0f, 1e-3f);
    r.follow->RestoreCamera(0.5f);
    r.Seconds(0.6f);
    EXPECT_FALSE(r.follow->isPaused);
}

TEST(BillboardUI, FacesTheCameraDirectionNotItsPosition) {
    Rig r;
    eng::GameObject& label = r.scene->CreateGameObject("Label");
    // Well off to the side of the camera, so turning towards the camera's position would give a
    // clearly different direction from its forward.
    label.transform().SetPosition({20.0f, 1.0f, 0.0f});
    label.AddComponent<game::BillboardUI>();
    r.Seconds(0.1f);
    const eng::Vector3 want = r.camera->transform().forward();
    ExpectNear(label.transform().forward(), want);

    eng::GameObject& lonely = r.scene->CreateGameObject("NoCamera");
    // Switched off before the billboard is added, so it has no active camera to copy and must keep
    // its unrotated forward, (0, 0, 1).
    r.camera->gameObject().SetActive(false);
    auto& b = lonely.AddComponent<game::BillboardUI>();
    (void)b;
    r.Seconds(0.1f);
    ExpectNear(lonely.transform().forward(), {0.0f, 0.0f, 1.0f});
}

}  // namespace
