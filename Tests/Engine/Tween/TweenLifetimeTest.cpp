// How tweens end: kill with and without completion, destroyed targets, per-target control, stale
// handles, callbacks that make or kill tweens, and waiting for a tween inside a routine.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Tests/Engine/Tween/TweenTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace {

using eng::Ease;
using eng::Vector3;
using tween_test::ExpectNear;
using tween_test::TweenScene;

// Three ways to end early, side by side: a plain kill leaves the object where it is, a kill with
// completion jumps to the end, and Complete works even before the delay of 3 s is over.
TEST(TweenLifetime, KillWithCompletionJumpsToTheEndAndRunsOnComplete) {
    TweenScene w;
    eng::Transform& kept = w.Make("kept");
    eng::Transform& completed = w.Make("completed");
    eng::Transform& waiting = w.Make("waiting", {1, 1, 1});
    int keptDone = 0, completedDone = 0, waitingDone = 0;
    auto a = w.tweens.DOMoveX(kept, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++keptDone; });
    auto b = w.tweens.DOMoveX(completed, 10, 1.0f).OnComplete([&] { ++completedDone; });
    auto c = w.tweens.DOMove(waiting, {5, 5, 5}, 1.0f).SetDelay(3).SetRelative().OnComplete([&] {
        ++waitingDone;
    });
    w.Run(0.5f);
    a.Kill();
    b.Kill(true);
    c.Complete();  // still in its delay: reads its start and ends at once
    EXPECT_NEAR(kept.position().x, 5.0f, 1e-4f);
    EXPECT_EQ(completed.position().x, 10.0f);
    // The relative target is added to the start read at that moment: 1 + 5 = 6 on each axis.
    EXPECT_EQ(waiting.position(), Vector3(6, 6, 6));
    EXPECT_EQ(keptDone, 0);
    EXPECT_EQ(completedDone, 1);
    EXPECT_EQ(waitingDone, 1);
    EXPECT_FALSE(a.IsActive() || b.IsActive() || c.IsActive());
    w.Run(1.0f);
    EXPECT_NEAR(kept.position().x, 5.0f, 1e-4f);
    EXPECT_EQ(completedDone, 1);
    b.Kill(true);  // a second kill of an ended tween does nothing
    EXPECT_EQ(completedDone, 1);
}

TEST(TweenLifetime, EndlessLoopsCompleteAtTheEndOfTheirLoop) {
    TweenScene w;
    eng::Transform& t = w.Make("t");
    bool done = false;
    auto spin = w.tweens.DOMoveX(t, 1, 0.5f).SetLoops(-1, eng::LoopType::Incremental).OnComplete([&] {
        done = true;
    });
    w.Run(1.25f);
    spin.Complete();
    EXPECT_EQ(t.position().x, 3.0f);
    EXPECT_TRUE(done);
}

// A destroyed target ends its tweens without completion and without a warning. The fade shows this
// for a tween that writes a plain float and is tied to the object just by the target passed to To.
TEST(TweenLifetime, ATweenOnADestroyedTargetEndsSilently) {
    test::LogCapture log;
    TweenScene w;
    eng::Transform& piece = w.Make("piece");
    eng::GameObject& widget = w.scene.CreateGameObject("widget");
    float alpha = 1;
    int sets = 0, completions = 0;
    auto move = w.tweens.DOJump(piece, {3, 0, 0}, 1, 1, 0.5f).OnComplete([&] { ++completions; });
    auto fade = w.tweens
                    .To([&] { return alpha; },
                        [&](float a) {
                            alpha = a;
                            ++sets;
                        },
                        0.0f, 0.5f, &widget)
                    .OnComplete([&] { ++completions; });
    w.Run(0.1f);
    const int setsBefore = sets;
    w.scene.Destroy(piece.gameObject());
    w.scene.Destroy(widget);
    w.Run(0.1f);  // gone at the end of this frame (the tweens may still run in it)
    const int setsAtDestruction = sets;
    // Run(0.1f) is two frames, so at most two more writes are allowed before the object is gone.
    EXPECT_LE(setsAtDestruction, setsBefore + 2);
    w.Run(1.0f);
    // A full second, longer than the fade had left, passes without a single further write.
    EXPECT_EQ(sets, setsAtDestruction);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(w.tweens.activeCount(), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0);
}

// Five tweens are made and each is ended by a different query: two by rig, one by other, one by id
// and the last by KillAll. The counts returned must add up to five.
TEST(TweenLifetime, PerTargetKillAndIsTweening) {
    TweenScene w;
    eng::Transform& rig = w.Make("rig");
    eng::Transform& other = w.Make("other");
    eng::GameObject& label = w.scene.CreateGameObject("label");
    float v = 0;
    int rigDone = 0;
    w.tweens.DOMove(rig, {1, 0, 0}, 1.0f).OnComplete([&] { ++rigDone; });
    w.tweens.DOShakeRotation(rig, 1.0f);
    w.tweens.DOMove(other, {1, 0, 0}, 1.0f);
    w.tweens.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f, &label);
    // This one has no target, so its id is the way to find it. It shares v with the labelled tween
    // above, which does not matter as v is not checked.
    w.tweens.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetId(42);
    w.Run(0.1f);

    EXPECT_TRUE(w.tweens.IsTweening(rig));
    EXPECT_TRUE(w.tweens.IsTweening(rig.gameObject()));  // an object stands for its transform
    EXPECT_TRUE(w.tweens.IsTweening(label));
    EXPECT_TRUE(w.tweens.IsTweeningId(42));
    EXPECT_EQ(w.tweens.Kill(rig), 2);
    EXPECT_FALSE(w.tweens.IsTweening(rig));
    EXPECT_TRUE(w.tweens.IsTweening(other));
    // Kill without the second argument does not complete, so the move's callback must not have
    // run.
    EXPECT_EQ(rigDone, 0);
    EXPECT_EQ(w.tweens.Kill(rig), 0);

    EXPECT_EQ(w.tweens.Kill(other.gameObject(), true), 1);
    // The completing kill writes the end position at once, before another frame is stepped.
    EXPECT_EQ(other.position(), Vector3(1, 0, 0));
    EXPECT_EQ(w.tweens.KillById(42), 1);
    EXPECT_FALSE(w.tweens.IsTweeningId(42));
    EXPECT_EQ(w.tweens.KillAll(), 1);
    EXPECT_FALSE(w.tweens.IsTweening(label));
    EXPECT_EQ(w.tweens.activeCount(), 0);
}

// The old handle outlives its tween, and a new tween is then made on the same target. Whatever is
// called on the old handle must leave the new one alone.
TEST(TweenLifetime, StaleHandlesDoNotReachTheTweenThatReusedTheirSlot) {
    TweenScene w;
    eng::Transform& t = w.Make("t");
    eng::Tween old = w.tweens.DOMoveX(t, 1, 0.1f);
    w.Run(0.2f);
    EXPECT_FALSE(old.IsActive());
    eng::Tween fresh = w.tweens.DOMoveX(t, 5, 0.2f).SetEase(Ease::Linear);
    old.Kill();
    // Setters on an ended tween are ignored, yet still return something to chain on. Endless loops
    // or another ease must not reach fresh, which still has to arrive at 5 on time.
    old.SetEase(Ease::InBack).SetLoops(-1).OnComplete([] { FAIL(); });
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old == fresh);
    w.Run(0.2f);
    EXPECT_EQ(t.position().x, 5.0f);
    EXPECT_FALSE(eng::Tween().IsActive());
    eng::Tween().Kill(true);  // an empty handle is harmless
}

// Finding a target's tweens follows every way a tween comes to it: a target set later, a piece
// joining a sequence (and that sequence joining another), and a component standing for its object;
// a destroyed target's tweens do not pass to an object made after it. Completions run in the order
// the tweens were made, also when one of them kills again.
TEST(TweenLifetime, KillFindsTweensByEveryRoadToTheirTarget) {
    TweenScene w;
    eng::Transform& a = w.Make("a");
    eng::Transform& b = w.Make("b");
    eng::GameObject& label = w.scene.CreateGameObject("label");
    eng::Behaviour& widget = label.AddComponent<eng::Behaviour>();
    float v = 0;
    // Makes a value tween without a target, so that the lines below can give it one afterwards.
    auto value = [&] { return w.tweens.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f); };
    value().SetTarget(&b.gameObject()).SetTarget(&a);  // the later target holds
    eng::Sequence inner = w.tweens.Sequence();
    inner.Append(w.tweens.DOMove(b, {1, 0, 0}, 1.0f));
    eng::Sequence outer = w.tweens.Sequence();
    outer.Append(w.tweens.DOScale(a, 2.0f, 1.0f));
    // Appending inner hands it to outer, so b is now two levels down and a kill aimed at b has to
    // climb to outer.
    outer.Append(inner);
    value().SetTarget(&widget);
    w.Run(0.1f);
    EXPECT_TRUE(w.tweens.IsTweening(b));  // through both sequences
    EXPECT_TRUE(w.tweens.IsTweening(label));
    // The tween was aimed at the component, but asking for the object it sits on finds it.
    EXPECT_EQ(w.tweens.Kill(label), 1);
    EXPECT_EQ(w.tweens.Kill(b.gameObject()), 1);  // the outer sequence, not the retargeted value
    EXPECT_EQ(w.tweens.Kill(a), 1);               // the value tween; the sequence is gone
    EXPECT_EQ(w.tweens.activeCount(), 0);

    // Destroys a tweened object and then makes a new one, which must start with no tweens even if
    // it takes over the old one's place.
    eng::Transform& gone = w.Make("gone");
    w.tweens.DOMove(gone, {1, 0, 0}, 1.0f);
    w.scene.Destroy(gone.gameObject());
    w.Run(0.1f);
    eng::Transform& later = w.Make("later");
    EXPECT_FALSE(w.tweens.IsTweening(later));
    EXPECT_EQ(w.tweens.Kill(later), 0);

    std::vector<int> order;
    for (int i = 0; i < 4; ++i)
        w.tweens.DOMove(later, {1, 0, 0}, 1.0f + static_cast<float>(i)).OnComplete([&order, &w, &b, i] {
            order.push_back(i);
            if (i == 1) w.tweens.Kill(b, true);
        });
    w.tweens.DOMove(b, {2, 0, 0}, 1.0f).OnComplete([&order] { order.push_back(9); });
    // The count covers the four tweens of later. The one completed from inside a callback belongs
    // to the inner call.
    EXPECT_EQ(w.tweens.Kill(later.gameObject(), true), 4);
    // The 9 stands right after 1 because the nested kill runs its completion before it returns;
    // then the outer kill goes on with 2 and 3.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 9, 2, 3}));
}

TEST(TweenLifetime, CompletionActionsMayChainNewTweensAndKillTheirOwn) {
    TweenScene w;
    eng::Transform& label = w.Make("label");
    label.SetLocalScale(Vector3::one() * 0.8f);
    // Declared before the tween is made because the callback captures it by reference, and it is
    // assigned long before the callback runs.
    eng::Tween pop;
    bool settled = false;
    pop = w.tweens.DOScale(label, 1.2f, 0.15f).SetEase(Ease::OutBack).OnComplete([&] {
        // The tween is still finishing when this runs. Without a guard, completing it again would
        // call this same callback over and over.
        pop.Kill(true);  // already ending: does nothing
        w.tweens.DOScale(label, 1.0f, 0.1f).SetEase(Ease::InSine).OnComplete([&] { settled = true; });
    });
    w.Run(0.15f);
    ExpectNear(label.localScale(), Vector3::one() * 1.2f);
    w.Run(0.1f);
    EXPECT_FALSE(settled);  // the follow-up started in the frame after the first one ended
    // The follow-up needs three frames in all: one to start and two for its 0.1 s.
    w.Run(0.05f);
    EXPECT_TRUE(settled);
    EXPECT_EQ(label.localScale(), Vector3::one());
}

TEST(TweenLifetime, PausedTweensHoldTheirPlace) {
    TweenScene w;
    eng::Transform& t = w.Make("t");
    auto move = w.tweens.DOMoveX(t, 1, 0.2f).SetEase(Ease::Linear);
    w.Run(0.1f);
    move.Pause();
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_TRUE(move.IsActive());
    w.Run(0.5f);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);
    move.Play();
    w.Run(0.1f);
    EXPECT_EQ(t.position().x, 1.0f);
}

class Flyer : public eng::Behaviour {
public:
    // -1 means not yet happened, for both frame numbers.
    int resumedFrame = -1;
    int completedFrame = -1;
    // Starts as true, the wrong answer, so that a false afterwards proves the routine got past its
    // wait.
    bool activeAtResume = true;

    eng::Routine Fly() {
        eng::Tween jump = Tweens().DOJump(transform(), {0, 1.5f, 0}, 1.5f, 1, 0.4f).OnComplete([this] {
            completedFrame = Time().frameCount();
        });
        // Suspends the routine until the tween has ended, whether it completed or was killed. The
        // handle is used again after the wait, so it must be able to report an ended tween.
        co_await jump.WaitForCompletion();
        activeAtResume = jump.IsActive();
        resumedFrame = Time().frameCount();
    }
};

TEST(TweenLifetime, WaitForCompletionResumesARoutineAfterTheTweenEnds) {
    TweenScene w;
    eng::GameObject& go = w.scene.CreateGameObject("piece");
    Flyer* flyer = &go.AddComponent<Flyer>();
    flyer->StartCoroutine(flyer->Fly());
    // 0.35 s is one frame short of the 0.4 s jump, so the routine must still be waiting.
    w.Run(0.35f);
    EXPECT_EQ(flyer->resumedFrame, -1);
    w.Run(0.2f);
    // Checked first and fatally: with completedFrame still at -1 the comparison below would be
    // made against 0 and say nothing useful.
    ASSERT_NE(flyer->completedFrame, -1);
    // The routine goes on one frame after OnComplete, not in the same frame.
    EXPECT_EQ(flyer->resumedFrame, flyer->completedFrame + 1);
    EXPECT_FALSE(flyer->activeAtResume);
    EXPECT_EQ(go.transform().position(), Vector3(0, 1.5f, 0));
}

// A killed tween never completes, so a wait tied to OnComplete would hang here for good. The
// routine must resume while completedFrame stays at -1.
TEST(TweenLifetime, WaitForCompletionAlsoResumesWhenTheTweenIsKilled) {
    TweenScene w;
    eng::GameObject& go = w.scene.CreateGameObject("piece");
    Flyer* flyer = &go.AddComponent<Flyer>();
    flyer->StartCoroutine(flyer->Fly());
    w.Run(0.1f);
    w.tweens.Kill(go.transform());
    w.Run(0.1f);
    EXPECT_NE(flyer->resumedFrame, -1);
    EXPECT_EQ(flyer->completedFrame, -1);
}

}  // namespace
