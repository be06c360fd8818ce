// The state machine: transitions on parameters, exit times, any-state triggers,
// Play and CrossFade, Rebind, controller swaps and bad input.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Tests/Engine/Animation/AnimationTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace {

using anim_test::AnimatedObject;
using eng::AnimatorController;
using enum eng::AnimatorConditionMode;

constexpr float kDt = 1.0f / 30.0f;

// The player's kind of controller: idle/run on a bool and a float, a combo counter,
// an attack that returns at its end, and death from anywhere.
std::shared_ptr<AnimatorController> Player() {
    auto c = std::make_shared<AnimatorController>("Player");
    c->AddBool("Move");
    c->AddFloat("Speed");
    c->AddInt("Combo");
    c->AddTrigger("Attack");
    c->AddTrigger("Die");
    // The first state added is the default one, so tests using this controller start in Idle.
    // Adding another state before it would change that.
    c->AddState("Idle", 1.0f);
    c->AddState("Run", 0.8f);
    c->AddState("Sprint", 0.6f);
    c->AddState("Combo2", 0.5f).Loop(false);
    c->AddState("Attack", 0.6f).Loop(false);
    c->AddState("Die", 1.2f).Loop(false);
    c->AddTransition("Idle", "Run").WhenTrue("Move");
    c->AddTransition("Run", "Idle").WhenFalse("Move");
    // Greater and Less are both strict, so at exactly 5 neither this transition nor the one back
    // holds, and the animator stays where it is.
    c->AddTransition("Run", "Sprint").When("Speed", Greater, 5.0f);
    c->AddTransition("Sprint", "Run").When("Speed", Less, 5.0f);
    c->AddTransition("Idle", "Combo2").When("Combo", Equals, 2);
    // There is no exit time here, so Combo2 is left as soon as Combo changes, even in the middle
    // of its clip.
    c->AddTransition("Combo2", "Idle").When("Combo", NotEqual, 2);
    c->AddTransition("Idle", "Attack").WhenTrigger("Attack");
    // With no condition, reaching the end of the clip is enough to return to Idle.
    c->AddTransition("Attack", "Idle").ExitTime(1.0f);
    // Nothing leads out of Die, so only a call such as Play or Rebind gets an animator out of it.
    c->AddAnyStateTransition("Die").WhenTrigger("Die");
    return c;
}

TEST(AnimatorStateMachineTest, TransitionsFollowTheParameters) {
    AnimatedObject a(Player());
    struct Step {
        const char* note;
        std::function<void(eng::Animator&)> set;
        const char* state;
    };
    const Step steps[] = {
        {"starts in the default state", [](eng::Animator&) {}, "Idle"},
        {"bool true", [](eng::Animator& an) { an.SetBool("Move", true); }, "Run"},
        {"float at the threshold is not greater", [](eng::Animator& an) { an.SetFloat("Speed", 5.0f); },
         "Run"},
        {"float greater", [](eng::Animator& an) { an.SetFloat("Speed", 6.0f); }, "Sprint"},
        {"float less", [](eng::Animator& an) { an.SetFloat("Speed", 1.0f); }, "Run"},
        {"bool false", [](eng::Animator& an) { an.SetBool("Move", false); }, "Idle"},
        {"int equals", [](eng::Animator& an) { an.SetInteger("Combo", 2); }, "Combo2"},
        {"int not equal", [](eng::Animator& an) { an.SetInteger("Combo", 0); }, "Idle"},
    };
    // All rows drive the same animator, so their order matters: each starts from the state and
    // parameters the row before left. "Float less" needs Sprint, for instance, which only the 6.0
    // row reaches.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.note);
        s.set(a.animator);
        a.scene.Step(kDt);
        EXPECT_EQ(a.animator.GetCurrentStateName(), s.state);
    }
    // Transitions read bools, floats and ints without using them up, so the last values set are
    // still there. Only triggers are consumed.
    EXPECT_FLOAT_EQ(a.animator.GetFloat("Speed"), 1.0f);
    EXPECT_EQ(a.animator.GetInteger("Combo"), 0);
    EXPECT_FALSE(a.animator.GetBool("Move"));
}

TEST(AnimatorStateMachineTest, ExitTimeWaitsForTheClip) {
    AnimatedObject a(Player());
    a.animator.SetTrigger("Attack");
    a.scene.Step(kDt);
    ASSERT_TRUE(a.animator.IsInState("Attack"));
    // The step that entered Attack left it at time 0, so these 0.55 s count in full: 0.55 / 0.6 is
    // about 0.92, short of the exit time 1. The next 0.05 s reaches it.
    a.scene.RunFor(0.55f, 0.05f);
    EXPECT_TRUE(a.animator.IsInState("Attack"));  // 0.55 of 0.6 s
    EXPECT_NEAR(a.animator.normalizedTime(), 0.55f / 0.6f, 1e-4);
    a.scene.RunFor(0.05f, 0.05f);
    EXPECT_TRUE(a.animator.IsInState("Idle"));
}

TEST(AnimatorStateMachineTest, LoopingExitTimeWithAConditionWaitsForTheNextLoop) {
    auto c = std::make_shared<AnimatorController>("Chopper");
    c->AddBool("Done");
    c->AddState("Chop", 1.0f);
    c->AddState("Rest", 1.0f);
    c->AddTransition("Chop", "Rest").ExitTime(0.5f).WhenTrue("Done");
    AnimatedObject a(c);
    // The exit time is a point to be crossed, not a minimum. Crossed at 0.5 while Done is false,
    // the chance is gone until the time passes 1.5.
    a.scene.RunFor(0.6f, 0.1f);  // past 0.5 with Done false
    a.animator.SetBool("Done", true);
    a.scene.RunFor(0.8f, 0.1f);  // 1.4: not yet at the next loop's 0.5
    EXPECT_TRUE(a.animator.IsInState("Chop"));
    EXPECT_GT(a.animator.normalizedTime(), 1.0f);  // a looping state counts its loops
    a.scene.RunFor(0.1f, 0.1f);                    // 1.5
    EXPECT_TRUE(a.animator.IsInState("Rest"));
    EXPECT_FLOAT_EQ(a.animator.normalizedTime(), 0.0f);
}

TEST(AnimatorStateMachineTest, NonLoopingTimeKeepsGrowing) {
    auto c = std::make_shared<AnimatorController>("Once");
    c->AddState("Open", 0.5f).Loop(false);
    AnimatedObject a(c);
    a.scene.RunFor(1.0f, 0.1f);
    // Time is counted in clip lengths: 1 s of a 0.5 s clip is 2. At half speed the next second
    // adds only 0.5 s, one more length, which gives 3.
    EXPECT_NEAR(a.animator.normalizedTime(), 2.0f, 1e-4);
    a.animator.speed = 0.5f;
    a.scene.RunFor(1.0f, 0.1f);
    EXPECT_NEAR(a.animator.normalizedTime(), 3.0f, 1e-4);
}

TEST(AnimatorStateMachineTest, AnyStateTriggerIsConsumedOnce) {
    AnimatedObject a(Player());
    a.animator.SetBool("Move", true);
    a.scene.Step(kDt);
    a.animator.SetTrigger("Die");
    a.scene.Step(kDt);
    ASSERT_TRUE(a.animator.IsInState("Die"));
    a.scene.RunFor(0.5f, kDt);
    const float t = a.animator.normalizedTime();
    // Dying again does not restart the state (no transition to self); the trigger waits.
    a.animator.SetTrigger("Die");
    a.scene.Step(kDt);
    EXPECT_GT(a.animator.normalizedTime(), t);
    // The unused trigger is still set. Left so, it would fire the any-state transition as soon as
    // Play leaves Die.
    a.animator.ResetTrigger("Die");
    // Played out of Die, the consumed trigger does not pull it back.
    a.animator.SetBool("Move", false);
    // Move had to be cleared before this, or Idle would go on to Run during the steps below.
    a.animator.Play("Idle");
    a.scene.RunFor(0.3f, kDt);
    EXPECT_TRUE(a.animator.IsInState("Idle"));

    // With transitions to self, each trigger restarts the state once.
    auto c = std::make_shared<AnimatorController>("Hurt");
    c->AddTrigger("Hit");
    c->AddState("Idle", 1.0f);
    c->AddState("Flinch", 1.0f);
    c->AddAnyStateTransition("Flinch").WhenTrigger("Hit").CanTransitionToSelf(true);
    AnimatedObject b(c);
    b.animator.SetTrigger("Hit");
    b.scene.Step(kDt);
    b.scene.RunFor(0.5f, 0.1f);
    EXPECT_NEAR(b.animator.normalizedTime(), 0.5f, 1e-4);
    b.animator.SetTrigger("Hit");
    // The frame that restarts the state ends at time 0: its own 0.1 s is not carried into the new
    // run. The following frame is the first to count.
    b.scene.Step(0.1f);
    EXPECT_FLOAT_EQ(b.animator.normalizedTime(), 0.0f);
    b.scene.Step(0.1f);
    EXPECT_NEAR(b.animator.normalizedTime(), 0.1f, 1e-4);
}

TEST(AnimatorStateMachineTest, EvaluateZeroAppliesPendingTransitionsWithoutMovingTime) {
    AnimatedObject a(Player());
    a.scene.RunFor(0.5f, 0.1f);
    a.animator.SetBool("Move", true);
    // Evaluate checks transitions without a scene step, so Run is entered at once. Its time is 0,
    // not the 0.5 Idle had reached.
    a.animator.Evaluate(0);
    EXPECT_TRUE(a.animator.IsInState("Run"));
    EXPECT_FLOAT_EQ(a.animator.normalizedTime(), 0.0f);
}

TEST(AnimatorStateMachineTest, CrossFadeBlendsAndPlayJumps) {
    AnimatedObject a(Player());
    a.scene.RunFor(0.2f, 0.1f);
    // The fade length is a fraction of the state being left, not seconds. Run becomes the current
    // state immediately, while Idle goes on as the previous one until the fade ends.
    a.animator.CrossFade("Run", 0.5f);  // half of Idle's 1 s
    EXPECT_TRUE(a.animator.IsInState("Run"));
    a.scene.Step(0.2f);
    eng::AnimatorPlayback p = a.animator.playback();
    ASSERT_NE(p.previous, nullptr);
    EXPECT_EQ(p.previous->name, "Idle");
    // Both states advance during the fade: Idle from 0.2 to 0.4 and Run to 0.2 / 0.8 = 0.25. The
    // blend is 0.2 s of the 0.5 s fade, 0.4. Another 0.3 s completes it and drops the previous
    // state.
    EXPECT_NEAR(p.previousTime, 0.4f, 1e-4);
    EXPECT_NEAR(p.blend, 0.4f, 1e-4);
    EXPECT_NEAR(p.currentTime, 0.2f / 0.8f, 1e-4);
    a.scene.Step(0.3f);
    p = a.animator.playback();
    EXPECT_EQ(p.previous, nullptr);
    EXPECT_FLOAT_EQ(p.blend, 1.0f);

    // Play jumps at once to the time asked for, ending any fade.
    a.animator.CrossFade("Idle", 1.0f);
    // The arguments are the layer and the start time in clip lengths. No step has run since
    // CrossFade, so its fade is still under way when Play cuts it off.
    a.animator.Play("Sprint", 0, 0.5f);
    EXPECT_FALSE(a.animator.isInTransition());
    EXPECT_EQ(a.animator.GetCurrentStateName(), "Sprint");
    EXPECT_FLOAT_EQ(a.animator.normalizedTime(), 0.5f);
}

TEST(AnimatorStateMachineTest, RebindAndControllerSwapStartOver) {
    auto player = Player();
    AnimatedObject a(player);
    a.animator.SetBool("Move", true);
    a.animator.SetFloat("Speed", 9.0f);
    // Two frames are needed, one for Idle to Run and one for Run to Sprint.
    a.scene.RunFor(0.2f, 0.1f);
    ASSERT_TRUE(a.animator.IsInState("Sprint"));
    // Rebind acts without waiting for a step: state, time and parameters all return to the
    // controller's defaults.
    a.animator.Rebind();
    EXPECT_TRUE(a.animator.IsInState("Idle"));
    EXPECT_FALSE(a.animator.GetBool("Move"));
    EXPECT_FLOAT_EQ(a.animator.GetFloat("Speed"), 0.0f);
    EXPECT_FLOAT_EQ(a.animator.normalizedTime(), 0.0f);

    auto axe = std::make_shared<AnimatorController>("Axe");
    axe->AddBool("Move", true);
    axe->AddState("Ready", 1.0f);
    axe->AddState("Swing", 0.7f);
    // Overrides the rule that the first state added is the default; otherwise the swap below would
    // start in Ready.
    axe->SetDefaultState("Swing");
    a.animator.SetRuntimeAnimatorController(axe);
    EXPECT_TRUE(a.animator.IsInState("Swing"));
    EXPECT_TRUE(a.animator.GetBool("Move"));  // the new controller's default
    EXPECT_EQ(a.animator.runtimeAnimatorController(), axe);
    // 0.35 s of the 0.7 s clip is 0.5. A restart by the repeated assignment would show as 0.
    a.scene.Step(0.35f);
    a.animator.SetRuntimeAnimatorController(axe);  // the same one: nothing restarts
    EXPECT_NEAR(a.animator.normalizedTime(), 0.5f, 1e-4);
    a.animator.SetRuntimeAnimatorController(player);
    EXPECT_TRUE(a.animator.IsInState("Idle"));
}

TEST(AnimatorStateMachineTest, DisablingForgetsTheStateUnlessAskedToKeepIt) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "forgotten");
        AnimatedObject a(Player());
        a.animator.keepAnimatorStateOnDisable = keep;
        a.animator.SetBool("Move", true);
        a.scene.RunFor(0.3f, 0.1f);
        a.object.SetActive(false);
        // Read after the object is switched off, so the check below covers only the disabled time,
        // whatever disabling itself does to the clock.
        const float t = a.animator.normalizedTime();
        a.scene.RunFor(0.3f, 0.1f);
        EXPECT_FLOAT_EQ(a.animator.normalizedTime(), t);  // a disabled animator does not advance
        a.object.SetActive(true);
        // No step runs after reactivation, so the reset to Idle and to Move's default false has
        // already happened here.
        EXPECT_EQ(a.animator.GetCurrentStateName(), keep ? "Run" : "Idle");
        EXPECT_EQ(a.animator.GetBool("Move"), keep);
    }
}

TEST(AnimatorStateMachineTest, BadInputWarnsOnceAndChangesNothing) {
    test::LogCapture log;
    AnimatedObject a(Player());
    // b shares a's controller on purpose: a bad name is reported once for both, while a bad layer
    // is reported by each animator.
    AnimatedObject b(a.animator.runtimeAnimatorController());
    for (int i = 0; i < 3; ++i) {
        for (AnimatedObject* x : {&a, &b}) {
            x->animator.CrossFade("Nowhere", 0.2f);
            x->animator.Play("Nowhere");
            x->animator.SetBool("Missing", true);
            x->animator.SetTrigger("Missing");
            x->animator.SetFloat("Move", 1.0f);  // a bool
            // Run exists, so only the layer is wrong, and the call must leave the state alone.
            x->animator.Play("Run", 3);
            x->scene.Step(kDt);
        }
    }
    EXPECT_EQ(log.Count("'Nowhere'"), 1);
    // The same name is tried as a bool and as a trigger, yet warns once: the warning goes by name,
    // not by call.
    EXPECT_EQ(log.Count("'Missing'"), 1);
    EXPECT_EQ(log.Count("'Move'"), 1);
    EXPECT_EQ(log.Count("layer 3"), 2);  // once per animator
    // One each for Nowhere, Missing and Move, plus two for the layer.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 5);
    EXPECT_TRUE(a.animator.IsInState("Idle"));
    EXPECT_FALSE(a.animator.GetBool("Move"));

    // Without a controller every call is a quiet no-op after one warning.
    log.Clear();
    auto& bare = a.scene.CreateGameObject("Bare").AddComponent<eng::Animator>();
    bare.SetTrigger("Attack");
    bare.Play("Idle");
    bare.Evaluate(0.1f);
    a.scene.Step(kDt);
    // Without a controller the name is empty and playback has no current state, so code reading
    // playback must check for null.
    EXPECT_EQ(bare.GetCurrentStateName(), "");
    EXPECT_EQ(bare.playback().current, nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST(AnimatorStateMachineTest, BuilderRefusesWhatItCannotResolve) {
    test::LogCapture log;
    auto c = std::make_shared<AnimatorController>("Sloppy");
    c->AddBool("Flag");
    c->AddState("A", 1.0f);
    c->AddState("A", 2.0f);                                  // duplicate
    // Names are resolved when the call is made, so both states must be declared before a
    // transition between them.
    c->AddTransition("A", "B").WhenTrue("Flag");             // B not declared yet
    c->AddState("B", 1.0f).SpeedParameter("Flag");           // not a float
    // B exists by now, so the comparison mode is the only thing wrong with this one.
    c->AddTransition("A", "B").When("Flag", Greater, 0.5f);  // wrong mode for a bool
    c->AddTransition("B", "A").WhenTrigger("Later");         // undeclared parameter
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 5);
    AnimatedObject a(c);
    a.animator.SetBool("Flag", true);
    // Flag is true, so if a refused condition were dropped and its transition kept as
    // unconditional, or Greater read true as 1, the animator would leave A in these frames.
    a.scene.RunFor(0.5f, 0.1f);
    EXPECT_TRUE(a.animator.IsInState("A"));  // conditions that could not be resolved never hold
}

}  // namespace
