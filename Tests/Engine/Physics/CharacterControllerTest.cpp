// The capsule mover: landing, standing, sliding along walls, and what never blocks it.
#include <gtest/gtest.h>

#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/GroundCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/SphereCollider.h"
#include "Tests/Engine/Physics/PhysicsTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace {

using eng::CharacterController;
using eng::Vector3;

// A player-sized mover (radius 0.5, height 2, centre 1 m up) whose feet stand at its position.
class ControllerTest : public testing::Test {
protected:
    void SetUp() override {
        p.Add<eng::GroundCollider>("Ground", {0, 0, 0});
        cc = &p.Add<CharacterController>("Player", {0, 0.5f, 0});
        cc->center = {0, 1, 0};
    }
    Vector3 pos() const { return cc->transform().position(); }
    // The player's own loop: gravity while airborne, then the frame's move.
    void WalkFrames(Vector3 velocity, int frames) {
        float fall = 0;
        for (int i = 0; i < frames; ++i) {
            p.scene->Step(p.world.dt);
            fall = cc->isGrounded() ? -2.0f : fall - 9.81f * p.world.dt;
            cc->Move((velocity + Vector3{0, fall, 0}) * p.world.dt);
        }
    }
    physics_test::PhysicsScene p;
    CharacterController* cc = nullptr;
};

TEST_F(ControllerTest, FallsOntoTheGroundAndStaysGroundedWhileWalking) {
    EXPECT_FALSE(cc->isGrounded());
    WalkFrames({}, 30);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(pos().y, 0, 1e-3f);

    // Walking level ground without any downward push still counts as standing on it.
    for (int i = 0; i < 10; ++i) {
        const eng::CollisionFlags flags = cc->Move({0.2f, 0, 0});
        EXPECT_TRUE(cc->isGrounded());
        EXPECT_EQ(flags & eng::CollisionSides, 0);
    }
    EXPECT_NEAR(pos().x, 2, 1e-3f);
    EXPECT_NEAR(pos().y, 0, 1e-3f);
    EXPECT_NEAR(cc->velocity().x, 0.2f / p.world.dt, 1e-2f);

    // Lifted well clear of the ground it is airborne again.
    cc->Move({0, 3, 0});
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(ControllerTest, WalkingIntoABoxSlidesAlongIt) {
    auto& wall = p.Add<eng::BoxCollider>("Wall", {0, 1, 3});
    wall.size = {20, 2, 1};  // front face at z = 2.5
    WalkFrames({}, 10);
    // Diagonal into the wall: the forward part is stopped, the sideways part goes on.
    WalkFrames({3, 0, 3}, 45);
    EXPECT_NEAR(pos().z, 2.0f, 0.01f);  // radius 0.5 off the face
    EXPECT_NEAR(pos().x, 4.5f, 0.05f);  // the sideways speed is kept in full
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NE(cc->collisionFlags() & eng::CollisionSides, 0);

    // Straight into it: no tunnelling, even with one big step.
    cc->Move({0, 0, 5});
    EXPECT_LT(pos().z, 2.01f);
}

TEST_F(ControllerTest, ClimbsOntoABoxTopAndStandsOnIt) {
    auto& block = p.Add<eng::BoxCollider>("Block", {0, 0.25f, 0});
    block.size = {4, 0.5f, 4};
    // Start above the block and fall onto it: its top is ground.
    cc->transform().SetPosition({0, 2, 0});
    WalkFrames({}, 30);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(pos().y, 0.5f, 1e-3f);
}

TEST_F(ControllerTest, TriggersAndOwnChildCollidersNeverBlock) {
    auto& zone = p.Add<eng::BoxCollider>("Zone", {0, 1, 2});
    zone.isTrigger = true;
    zone.size = {4, 2, 1};
    // A solid helper sphere on the player itself moves with it and must not push it.
    p.Add<eng::SphereCollider>("Backpack", {0, 1.5f, 0.8f}, 0, &cc->transform());
    WalkFrames({}, 10);
    WalkFrames({0, 0, 3}, 30);
    EXPECT_NEAR(pos().z, 3.0f, 1e-3f);  // 1 s at 3 m/s, straight through the zone
    EXPECT_NEAR(pos().x, 0, 1e-3f);
}

TEST_F(ControllerTest, ADisabledControllerDoesNotMove) {
    WalkFrames({}, 10);
    const Vector3 before = pos();
    cc->SetEnabled(false);
    test::LogCapture log;
    cc->Move({1, 0, 0});
    cc->Move({1, 0, 0});
    EXPECT_EQ(pos(), before);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    // Teleporting while off and switching back on: queries find it at the new place.
    cc->transform().SetPosition({20, 0, 0});
    cc->SetEnabled(true);
    EXPECT_EQ(p.scene->physics().OverlapSphere({20, 1, 0}, 0.1f).size(), 1u);
}

TEST_F(ControllerTest, OtherControllersBlockLikeCapsules) {
    auto& other = p.Add<CharacterController>("Hunter", {0, 0, 3});
    other.center = {0, 1, 0};
    WalkFrames({}, 10);
    WalkFrames({0, 0, 3}, 30);
    EXPECT_LT(pos().z, 2.01f);
    EXPECT_NEAR(other.transform().position().z, 3, 1e-4f);
}

}  // namespace
