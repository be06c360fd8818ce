// Moves, jumps, rotations, scales, punches and shakes of transforms, driven through the scene's frame.
#include <cmath>

#include <gtest/gtest.h>

#include "Engine/Core/GameTime.h"
#include "Engine/Math/Quaternion.h"
#include "Tests/Engine/Tween/TweenTestSupport.h"

namespace {

using eng::Ease;
using eng::Vector3;
using tween_test::ExpectNear;
using tween_test::TweenScene;

// Two moves with the same ends differ only in ease. Halfway through, OutQuad gives 1 - 0.5 * 0.5 =
// 0.75 of the way, so x is 1 + 4 * 0.75 = 4 where the linear one is at 3.
TEST(TransformTween, MoveFollowsItsEaseAndLandsExactly) {
    TweenScene w;
    eng::Transform& linear = w.Make("linear", {1, 0, 0});
    eng::Transform& eased = w.Make("eased", {1, 0, 0});
    w.tweens.DOMove(linear, {5, 2, -4}, 1.0f).SetEase(Ease::Linear);
    w.tweens.DOMove(eased, {5, 2, -4}, 1.0f);  // OutQuad by default

    w.Run(0.5f);
    ExpectNear(linear.position(), {3, 1, -2});
    ExpectNear(eased.position(), {1 + 4 * 0.75f, 2 * 0.75f, -4 * 0.75f});
    w.Run(0.5f);
    EXPECT_EQ(linear.position(), Vector3(5, 2, -4));
    // Compared exactly: the last frame must write the target value itself, not a sum of rounded
    // steps.
    EXPECT_EQ(eased.position().x, 5.0f);
    EXPECT_FALSE(w.tweens.IsTweening(linear));
}

// The 0.2 s delay and the 0.5 s move add up to the 0.7 s run here. Moving the object during the
// delay must change where the tween starts, but not where it ends.
TEST(TransformTween, StartValueIsReadWhenTheDelayEnds) {
    TweenScene w;
    eng::Transform& t = w.Make("piece");
    w.tweens.DOMoveX(t, 10, 0.5f).SetDelay(0.2f).SetEase(Ease::Linear);
    w.Run(0.1f);
    EXPECT_EQ(t.position().x, 0.0f);
    t.SetPosition({4, 7, 0});  // moved while the tween waits
    w.Run(0.1f);               // delay over: starts from (4, 7)
    w.Run(0.25f);
    // Halfway from 4 to 10 is 7. The y of 7 comes from SetPosition and is left alone by a move
    // along x.
    ExpectNear(t.position(), {7, 7, 0});
    w.Run(0.25f);
    ExpectNear(t.position(), {10, 7, 0});
}

// Two tweens share one transform, so each may write just its own axis; writing back a whole stored
// position would undo the other. At 0.5 s x has arrived at 2, y is halfway to 4, and z keeps its
// 3.
TEST(TransformTween, PerAxisMovesLeaveTheOtherAxesToOthers) {
    TweenScene w;
    eng::Transform& t = w.Make("piece", {0, 0, 3});
    w.tweens.DOMoveX(t, 2, 0.5f).SetEase(Ease::Linear);
    w.tweens.DOMoveY(t, 4, 1.0f).SetEase(Ease::Linear);
    w.Run(0.5f);
    ExpectNear(t.position(), {2, 2, 3});
    w.Run(0.5f);
    ExpectNear(t.position(), {2, 4, 3});
}

// With SetRelative the 2 is an offset from the start, so y ends at 1 + 2 = 3 rather than at 2.
TEST(TransformTween, RelativeMoveAddsToTheStart) {
    TweenScene w;
    eng::Transform& t = w.Make("label", {1, 1, 1});
    w.tweens.DOLocalMoveY(t, 2, 0.2f).SetRelative();
    w.Run(0.2f);
    ExpectNear(t.localPosition(), {1, 3, 1});
}

TEST(TransformTween, JumpPeaksPowerAboveTheLineHalfwayAndEndsOnTarget) {
    struct Case {
        int jumps;
        float peakAt;  // seconds into a 1 s linear jump
    };
    for (const Case c : {Case{1, 0.5f}, Case{2, 0.25f}, Case{2, 0.75f}}) {
        SCOPED_TRACE(c.jumps);
        TweenScene w;
        eng::Transform& t = w.Make("piece", {0, 0.8f, 0});
        w.tweens.DOJump(t, {4, 0.8f, 2}, 1.5f, c.jumps, 1.0f).SetEase(Ease::Linear);
        w.Run(c.peakAt);
        // Along the ground the jump moves evenly: at 0.25 s x is 4 * 0.25 = 1 and z is 2 * 0.25 =
        // 0.5, whatever the number of jumps.
        ExpectNear(t.position(), {4 * c.peakAt, 0.8f + 1.5f, 2 * c.peakAt});
        w.Run(1.0f - c.peakAt);
        EXPECT_EQ(t.position(), Vector3(4, 0.8f, 2));
    }
}

// The target is higher than the start, so the jump's height has to be measured from the sloping
// line between them, not from zero.
TEST(TransformTween, EasedJumpNeverExceedsItsPowerAndLandsExactly) {
    TweenScene w;
    eng::Transform& t = w.Make("piece", {0, 0, 0});
    w.tweens.DOJump(t, {3, 1, 0}, 2.0f, 1, 0.4f);  // OutQuad
    float highest = 0;
    // Eight frames of 0.05 s cover the 0.4 s jump exactly. Taking x / 3 as the line's height works
    // because the line rises 1 over a distance of 3.
    for (int i = 0; i < 8; ++i) {
        w.scene.Step(tween_test::kDt);
        highest = std::max(highest, t.position().y - t.position().x / 3.0f);  // height above the line
    }
    EXPECT_LE(highest, 2.0f + 1e-4f);
    // The bound is below 2 because no frame hits the halfway point: OutQuad progress is 0.4375
    // after two frames and about 0.609 after three, so the samples pass on either side of the
    // peak.
    EXPECT_GT(highest, 1.8f);
    EXPECT_EQ(t.position(), Vector3(3, 1, 0));
}

// The target is given in the parent's space. The same end point is checked both ways: local x 0 is
// world x 10, because the parent stands there.
TEST(TransformTween, LocalJumpWorksInTheParentsSpace) {
    TweenScene w;
    eng::Transform& parent = w.Make("back", {10, 0, 0});
    eng::Transform& log = w.Make("log");
    log.SetParent(&parent, false);
    w.tweens.DOLocalJump(log, {0, 1.2f, 0}, 1, 1, 0.25f);
    w.Run(0.25f);
    ExpectNear(log.localPosition(), {0, 1.2f, 0});
    ExpectNear(log.position(), {10, 1.2f, 0});
}

TEST(TransformTween, RotationModes) {
    TweenScene w;
    eng::Transform& shortest = w.Make("shortest");
    eng::Transform& fullTurn = w.Make("fullTurn");
    eng::Transform& axisAdd = w.Make("axisAdd");
    // A start turned about z makes the order of multiplication matter for LocalAxisAdd; from an
    // unturned start, either order would pass.
    axisAdd.SetRotation(eng::Quaternion::Euler(0, 0, 90));
    w.tweens.DORotate(shortest, {0, 350, 0}, 1.0f).SetEase(Ease::Linear);
    w.tweens.DORotate(fullTurn, {0, 360, 0}, 1.0f, eng::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    w.tweens.DOLocalRotate(axisAdd, {0, 90, 0}, 1.0f, eng::RotateMode::LocalAxisAdd).SetEase(Ease::Linear);

    w.Run(0.5f);
    EXPECT_NEAR(shortest.eulerAngles().y, 355.0f, 0.05f);  // the short way: -5 degrees
    EXPECT_NEAR(fullTurn.eulerAngles().y, 180.0f, 0.05f);
    // The added turn is multiplied on the right of the start rotation, so it is made about the
    // object's own y axis. Half of 90 degrees is 45.
    EXPECT_EQ(axisAdd.rotation(), eng::Quaternion::Euler(0, 0, 90) * eng::Quaternion::Euler(0, 45, 0));
    w.Run(0.5f);
    EXPECT_EQ(shortest.rotation(), eng::Quaternion::Euler(0, 350, 0));
    // A full 360 degree turn ends in the orientation it began with, which is why the halfway check
    // at 180 is needed to show that it turned at all.
    EXPECT_EQ(fullTurn.rotation(), eng::Quaternion::identity());
    EXPECT_EQ(axisAdd.rotation(), eng::Quaternion::Euler(0, 0, 90) * eng::Quaternion::Euler(0, 90, 0));
}

// Each loop takes 2 s, so 2.5 s is a quarter into the second turn, which is 90 degrees.
TEST(TransformTween, EndlessSpinRestartsEveryLoop) {
    TweenScene w;
    eng::Transform& t = w.Make("piece");
    auto spin = w.tweens.DOLocalRotate(t, {0, 360, 0}, 2.0f, eng::RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, eng::LoopType::Restart);
    w.Run(2.5f);
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 0.05f);
    // Twenty seconds are ten whole loops, so the angle must come back to 90 while the tween keeps
    // playing.
    w.Run(20.0f);
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 0.1f);
}

TEST(TransformTween, ScaleUniformAndPerAxis) {
    TweenScene w;
    eng::Transform& t = w.Make("piece");
    w.tweens.DOScale(t, 0.2f, 0.5f).SetEase(Ease::InQuad);
    w.Run(0.25f);
    // InQuad has covered 0.5 * 0.5 = 0.25 of the way at half time, so the scale is 1 - 0.8 * 0.25
    // = 0.8.
    ExpectNear(t.localScale(), Vector3::one() * (1 - 0.8f * 0.25f));
    w.Run(0.25f);
    ExpectNear(t.localScale(), {0.2f, 0.2f, 0.2f});
    // Starts from the 0.2 left by the first tween and changes y alone; x and z must stay at 0.2.
    w.tweens.DOScaleY(t, 3, 0.1f);
    w.Run(0.1f);
    ExpectNear(t.localScale(), {0.2f, 3, 0.2f});
}

// A punch on scale and one on position run on the same transform at once, and neither may disturb
// the other. The ten frames cover their 0.5 s, so both have ended when the loop is over.
TEST(TransformTween, PunchesSwingAroundTheStartAndEndOnIt) {
    TweenScene w;
    eng::Transform& icon = w.Make("icon", {2, 3, 0});
    icon.SetLocalScale({1, 1, 1});
    w.tweens.DOPunchScale(icon, {0.15f, 0.15f, 0.15f}, 0.5f, 10, 0.8f);
    w.tweens.DOPunchPosition(icon, {0, 1, 0}, 0.5f, 10, 0.8f);
    float biggest = 1, smallest = 1;
    for (int i = 0; i < 10; ++i) {
        w.scene.Step(tween_test::kDt);
        biggest = std::max(biggest, icon.localScale().x);
        smallest = std::min(smallest, icon.localScale().x);
    }
    EXPECT_GT(biggest, 1.05f);
    // The first swing may not go beyond start plus punch: 1 + 0.15, with a little room for
    // rounding.
    EXPECT_LE(biggest, 1.15f + 1e-5f);
    EXPECT_LT(smallest, 0.95f);  // swings back past the start
    EXPECT_EQ(icon.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(icon.localPosition(), Vector3(2, 3, 0));
}

// The tree starts with a turn of its own, so a shake that returned to no rotation, instead of to
// the start, would be caught.
TEST(TransformTween, ShakesEndExactlyWhereTheyBegan) {
    TweenScene w;
    eng::Transform& rig = w.Make("rig", {3.25f, 12.5f, -7.75f});
    eng::Transform& tree = w.Make("tree", {1, 0, 1});
    const eng::Quaternion treeStart = eng::Quaternion::Euler(0, 30, 0);
    tree.SetRotation(treeStart);
    w.tweens.DOShakePosition(rig, 1.0f, 0.5f, 10, 90, false, true);
    w.tweens.DOShakeRotation(rig, 1.0f, 3.0f, 8, 90, true);
    w.tweens.DOShakeRotation(tree, 0.3f, {0, 0, 10}, 10, 90, true);

    float maxOffset = 0, maxTreeTilt = 0;
    for (int i = 0; i < 20; ++i) {
        w.scene.Step(tween_test::kDt);
        maxOffset = std::max(maxOffset, (rig.position() - Vector3(3.25f, 12.5f, -7.75f)).magnitude());
        // Taking the start rotation off from the left leaves the shake as seen in the tree's own
        // frame.
        const eng::Quaternion local = eng::Quaternion::Inverse(treeStart) * tree.rotation();
        // The tree's shake lasts 0.3 s, which is six frames; the rest of the loop belongs to the
        // rig's 1 s shakes.
        if (i < 6) {
            // Only about the tree's own forward axis: the trunk's direction in its own frame stays put.
            EXPECT_NEAR((local * Vector3::forward() - Vector3::forward()).magnitude(), 0.0f, 1e-4f);
            maxTreeTilt = std::max(maxTreeTilt, eng::Quaternion::Angle(treeStart, tree.rotation()));
        }
    }
    EXPECT_GT(maxOffset, 0.1f);
    // Strength limits each axis by itself, so the farthest offset is the diagonal of a cube: 0.5 *
    // sqrt(3), about 0.866.
    EXPECT_LE(maxOffset, 0.5f * std::sqrt(3.0f) + 1e-4f);
    EXPECT_GT(maxTreeTilt, 1.0f);
    EXPECT_LE(maxTreeTilt, 10.0f + 1e-3f);
    // The start must come back without any drift, hence exact comparison. 3.25, 12.5 and -7.75
    // have exact float values.
    EXPECT_EQ(rig.position().x, 3.25f);
    EXPECT_EQ(rig.position().y, 12.5f);
    EXPECT_EQ(rig.position().z, -7.75f);
    EXPECT_EQ(rig.rotation(), eng::Quaternion::identity());
    EXPECT_EQ(tree.rotation(), treeStart);
}

// Each call builds a new scene, so nothing but the seed can tell two runs apart. The deduced
// return type is a plain value, which lets the position outlive the scene it came from.
TEST(TransformTween, ShakesRepeatWithTheSceneSeed) {
    auto path = [](uint32_t seed) {
        eng::SceneOptions options;
        options.seed = seed;
        eng::Scene scene(options);
        eng::Transform& t = scene.CreateGameObject("rig").transform();
        scene.tweens().DOShakePosition(t, 0.5f, 1.0f);
        scene.Step(0.1f);
        return t.position();
    };
    EXPECT_EQ(path(7), path(7));
    EXPECT_NE(path(7), path(8));
}

// A sample 0.1 s into a loop is at 0.2 of it, and InQuad makes that 0.04. Running backwards, the
// same moment is at 0.8, which makes 0.64. Incremental adds the loop's distance of 1 each time
// round.
TEST(TransformTween, LoopTypes) {
    // Three loops of 0.5 s moving x from 0 to 1 with InQuad, sampled 0.1 s into each loop and at the end.
    struct Case {
        eng::LoopType type;
        float x[4];
    };
    const Case cases[] = {
        {eng::LoopType::Restart, {0.04f, 0.04f, 0.04f, 1.0f}},
        {eng::LoopType::Yoyo, {0.04f, 0.64f, 0.04f, 1.0f}},  // the second loop runs backwards
        {eng::LoopType::Incremental, {0.04f, 1.04f, 2.04f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TweenScene w;
        eng::Transform& t = w.Make("piece");
        int completions = 0;
        w.tweens.DOMoveX(t, 1, 0.5f).SetEase(Ease::InQuad).SetLoops(3, c.type).OnComplete([&] {
            ++completions;
        });
        w.Run(0.1f);
        EXPECT_NEAR(t.position().x, c.x[0], 1e-4f);
        w.Run(0.5f);
        EXPECT_NEAR(t.position().x, c.x[1], 1e-4f);
        w.Run(0.5f);
        EXPECT_NEAR(t.position().x, c.x[2], 1e-4f);
        // The samples were at 0.1, 0.6 and 1.1 s; this brings the total to 1.5 s, the end of the
        // third loop. The yoyo's third loop runs forwards again and so ends at 1.
        w.Run(0.4f);
        EXPECT_EQ(t.position().x, c.x[3]);
        // OnComplete belongs to the whole tween, not to each loop.
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(w.tweens.activeCount(), 0);
    }
}

// The second of two loops runs from 5 back to 2, so the end of the tween is its start value, again
// met exactly.
TEST(TransformTween, YoyoWithAnEvenCountEndsAtTheStart) {
    TweenScene w;
    eng::Transform& t = w.Make("piece", {2, 0, 0});
    w.tweens.DOMoveX(t, 5, 0.2f).SetLoops(2, eng::LoopType::Yoyo);
    w.Run(0.4f);
    EXPECT_EQ(t.position().x, 2.0f);
}

TEST(TransformTween, UnscaledTweensIgnoreTheTimeScale) {
    TweenScene w;
    eng::Transform& scaled = w.Make("scaled");
    eng::Transform& unscaled = w.Make("unscaled");
    // A time scale of zero stops game time while Run still steps real frames. SetUpdate(true) puts
    // the second tween on that unscaled time, so after 0.25 s it alone is halfway.
    w.scene.time().timeScale = 0.0f;
    w.tweens.DOMoveX(scaled, 1, 0.5f).SetEase(Ease::Linear);
    w.tweens.DOMoveX(unscaled, 1, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    w.Run(0.25f);
    EXPECT_EQ(scaled.position().x, 0.0f);
    EXPECT_NEAR(unscaled.position().x, 0.5f, 1e-4f);
}

// These tweens have no transform: they read and write the locals through the captured references,
// so the locals must live as long as the tweens run.
TEST(ValueTween, FloatsVectorsAndColoursThroughGetterAndSetter) {
    TweenScene w;
    float hp = 10;
    eng::Vector2 anchored{0, 0};
    eng::Color color = eng::Color::white();
    w.tweens.To([&] { return hp; }, [&](float v) { hp = v; }, 4.0f, 0.2f).SetEase(Ease::Linear);
    w.tweens.To([&] { return anchored; }, [&](eng::Vector2 v) { anchored = v; }, eng::Vector2(0, 30), 0.2f)
        .SetRelative()
        .SetEase(Ease::Linear);
    w.tweens.To([&] { return color; }, [&](eng::Color c) { color = c; }, eng::Color(1, 1, 1, 0), 0.2f)
        .SetEase(Ease::Linear);
    w.Run(0.1f);
    // hp goes from 10 down to 4, so halfway is 7. The relative vector adds 30 to 0 and is at 15.
    EXPECT_NEAR(hp, 7.0f, 1e-4f);
    EXPECT_NEAR(anchored.y, 15.0f, 1e-3f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    // Red has the same start and end and must not pick up rounding errors on the way.
    EXPECT_EQ(color.r, 1.0f);
    w.Run(0.1f);
    EXPECT_EQ(hp, 4.0f);
    EXPECT_EQ(anchored, eng::Vector2(0, 30));
    EXPECT_EQ(color.a, 0.0f);
}

}  // namespace
