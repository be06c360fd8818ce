// Walking with the stick: the dead zone, normalised speed, gravity, and the camera's pause.
#include <gtest/gtest.h>

#include "Engine/Physics/CharacterController.h"
#include "Tests/Scripts/Player/PlayerFixture.h"

namespace {

using player_test::Build;

// Tolerance for the attack interval in the last test; the position checks use their own.
constexpr float kTol = 0.02f;

TEST(PlayerMovement, StickBelowOneTenthIsIgnoredAndOneTenthMovesTurnsAndAnimates) {
    struct Case {
        float stick;
        bool moves;
    };
    // The two values sit on either side of the threshold, and 0.1 itself already counts as a push.
    // Movement, animation and turning must all agree, so no part may use a dead zone of its own.
    for (const Case c : {Case{0.09f, false}, Case{0.1f, true}}) {
        SCOPED_TRACE(c.stick);
        test::TestWorld world;
        auto level = Build(world);
        level.Frames(2);
        const eng::Vector3 start = level.player->transform().position();
        level.Stick(c.stick, 0.0f);
        level.Frames(10);
        const eng::Vector3 moved = level.player->transform().position() - start;
        EXPECT_EQ(moved.x > 0.1f, c.moves);
        EXPECT_EQ(level.animator().GetBool("Move"), c.moves);
        // Facing +x (yaw 90) once turned; untouched (yaw 0) otherwise.
        EXPECT_EQ(level.player->transform().forward().x > 0.5f, c.moves);
    }
}

TEST(PlayerMovement, SpeedDoesNotDependOnHowFarTheStickIsPushed) {
    for (float push : {0.3f, 0.5f, 1.0f}) {
        SCOPED_TRACE(push);
        test::TestWorld world;
        auto level = Build(world);
        level.Frames(2);
        const float z0 = level.player->transform().position().z;
        level.Stick(0.0f, push);
        // Over 30 steps of 1/30 s the distance equals the speed, so it can be compared with
        // moveSpeed directly. The slack of 0.05 allows for small losses on the way.
        level.Frames(30);  // one second
        EXPECT_NEAR(level.player->transform().position().z - z0, level.player->moveSpeed, 0.05f);
    }
}

TEST(PlayerMovement, FallsUnderGravityAndRestsAtMinusTwo) {
    test::TestWorld world;
    // Starts three metres up with a centred stick, so any movement comes from gravity alone.
    auto level = Build(world, {.playerAt = {0.0f, 3.0f, 0.0f}});
    level.Frames(1);
    EXPECT_LT(level.player->velocity.y, 0.0f);
    level.Seconds(2.0f);
    EXPECT_TRUE(level.player->controller->isGrounded());
    EXPECT_NEAR(level.player->transform().position().y, 0.0f, 0.1f);
    // At rest the vertical speed is not zero: it is held at -2 instead of growing with each frame
    // on the ground, so a later fall doesn't start with speed gathered while standing.
    EXPECT_FLOAT_EQ(level.player->velocity.y, -2.0f);
    EXPECT_FLOAT_EQ(level.player->velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(level.player->velocity.z, 0.0f);
}

TEST(PlayerMovement, PausedCameraFreezesStickAndGravity) {
    test::TestWorld world;
    auto level = Build(world, {.playerAt = {0.0f, 2.0f, 0.0f}});
    // Set before the first step. The player hangs two metres up with the stick fully pushed, so a
    // leak of either walking or gravity would change the position.
    level.camera->isPaused = true;
    level.Stick(1.0f, 0.0f);
    level.Seconds(1.0f);
    const eng::Vector3 p = level.player->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_FALSE(level.animator().GetBool("Move"));

    // The stick is still pushed from before, so walking and falling both resume without new input.
    level.camera->isPaused = false;
    level.Seconds(1.0f);
    EXPECT_GT(level.player->transform().position().x, 5.0f);
    EXPECT_NEAR(level.player->transform().position().y, 0.0f, 0.1f);
}

TEST(PlayerMovement, ProgressionWritesTheMoveSpeed) {
    test::TestWorld world;
    auto level = Build(world, {.withProgression = true});
    level.Frames(1);
    // Compared with the current stats and not with fixed numbers, so a change to the balance of
    // speed or capacity doesn't break the test.
    EXPECT_FLOAT_EQ(level.player->moveSpeed, level.gm->CurrentStats().moveSpeed);
    EXPECT_EQ(level.backpack->maxCapacity, level.gm->CurrentStats().capacity);
    EXPECT_EQ(level.player->maxHP, 100);
    EXPECT_NEAR(level.player->attackInterval, 0.5f, kTol);
}

}  // namespace
