// Animation events: when they fire, how often, on whom, and what a handler may do meanwhile.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/Engine/Animation/AnimationTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace {

using anim_test::AnimatedObject;
using eng::AnimatorController;

// A one-second walk loop with footsteps and a mid-stride event.
std::shared_ptr<AnimatorController> Walk() {
    auto c = std::make_shared<AnimatorController>("Walker");
    c->AddState("Walk", 1.0f).Event(0.25f, "StepL").Event(0.5f, "Mid").Event(0.75f, "StepR");
    return c;
}

TEST(AnimatorEventsTest, LoopEventsFireOncePerLoopInOrderWhateverTheFrameSize) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        int loops;  // expected firings of each event
    };
    const Case cases[] = {
        {"small frames over three loops", std::vector<float>(90, 1.0f / 30.0f), 3},
        {"0.4 then a jump to 0.9", {0.4f, 0.5f}, 1},  // StepL at 0.4, Mid and StepR in the jump
        {"one frame of three loops", {3.0f}, 3},
        {"a long stall replays only a few loops", {100.0f}, eng::Animator::kMaxLoopsPerFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatedObject a(Walk());
        for (const char* m : {"StepL", "Mid", "StepR"})
            a.recorder.Listen(m);
        for (float dt : c.frames)
            a.scene.Step(dt);
        std::vector<std::string> expected;
        for (int i = 0; i < c.loops; ++i)
            expected.insert(expected.end(), {"StepL", "Mid", "StepR"});
        EXPECT_EQ(a.recorder.Sequence(), expected);
    }
}

TEST(AnimatorEventsTest, EventsAtTheEdgesOfAClipFireOnce) {
    // Start and end events on a clip that does not loop; the time lands exactly on 1.
    auto c = std::make_shared<AnimatorController>("Edges");
    c->AddState("Swing", 0.5f).Loop(false).Event(0.0f, "Begin").Event(1.0f, "End", 7);
    c->AddState("Idle", 1.0f);
    c->AddTransition("Swing", "Idle").ExitTime(1.0f);
    AnimatedObject a(c);
    a.recorder.Listen("Begin");
    a.recorder.Listen("End");
    for (int i = 0; i < 8; ++i)
        a.scene.Step(0.125f);
    EXPECT_EQ(a.recorder.Sequence(), (std::vector<std::string>{"Begin", "End"}));
    EXPECT_EQ(std::get<int>(a.recorder.received[1].arg), 7);
    EXPECT_DOUBLE_EQ(a.recorder.received[1].time, 0.5);
    EXPECT_TRUE(a.animator.IsInState("Idle"));
}

TEST(AnimatorEventsTest, SpeedMultiplierHalvesTheTimeToTheEvent) {
    auto arrival = [](float attackSpeed) {
        auto c = std::make_shared<AnimatorController>("Fighter");
        c->AddFloat("AttackSpeed", 1.0f);
        c->AddState("Attack", 1.0f).Loop(false).SpeedParameter("AttackSpeed").Event(0.5f, "Hit");
        AnimatedObject a(c);
        a.recorder.Listen("Hit");
        a.animator.SetFloat("AttackSpeed", attackSpeed);
        for (int i = 0; i < 60; ++i)
            a.scene.Step(0.05f);
        EXPECT_EQ(a.recorder.Count("Hit"), 1);  // a clip that does not loop fires once
        return a.recorder.received.empty() ? -1.0 : a.recorder.received[0].time;
    };
    EXPECT_NEAR(arrival(1.0f), 0.5, 1e-4);
    EXPECT_NEAR(arrival(2.0f), 0.25, 1e-4);
}

TEST(AnimatorEventsTest, FadingOutStateFiresUntilTheFadeEnds) {
    // The attack leaves at 0.8 with a fade of 0.3 s: its end event at 0.95 comes during the
    // fade, after Idle's own first tick.
    auto c = std::make_shared<AnimatorController>("Fighter");
    c->AddTrigger("Attack");
    c->AddState("Idle", 1.0f).Event(0.1f, "IdleTick");
    c->AddState("Attack", 1.0f).Loop(false).Event(0.5f, "Hit").Event(0.95f, "End");
    c->AddTransition("Idle", "Attack").WhenTrigger("Attack");
    c->AddTransition("Attack", "Idle").ExitTime(0.8f).Duration(0.3f);
    AnimatedObject a(c);
    for (const char* m : {"IdleTick", "Hit", "End"})
        a.recorder.Listen(m);
    a.scene.Step(0.05f);  // Idle 0.05
    a.animator.SetTrigger("Attack");
    a.scene.Step(0.05f);  // Idle 0.1: tick, then the trigger starts the attack
    for (int i = 0; i < 28; ++i)
        a.scene.Step(0.05f);  // to t = 1.5
    EXPECT_EQ(a.recorder.Sequence(), (std::vector<std::string>{"IdleTick", "Hit", "IdleTick", "End"}));
    EXPECT_TRUE(a.animator.IsInState("Idle"));
    EXPECT_FALSE(a.animator.isInTransition());
}

TEST(AnimatorEventsTest, EventsReachEveryBehaviourOfTheObjectAndWarnOnceWithoutReceiver) {
    test::LogCapture log;
    auto c = Walk();
    AnimatedObject a(c);
    auto& second = a.object.AddComponent<anim_test::Recorder>();
    a.recorder.Listen("Mid");
    second.Listen("Mid");
    // StepL and StepR have no receiver; a second walker on the same controller adds no warning.
    AnimatedObject b(c);
    for (int i = 0; i < 3; ++i) {
        a.scene.Step(1.0f);
        b.scene.Step(1.0f);
    }
    EXPECT_EQ(a.recorder.Count("Mid"), 3);
    EXPECT_EQ(second.Count("Mid"), 3);
    EXPECT_EQ(log.Count("'StepL'"), 1);
    EXPECT_EQ(log.Count("'StepR'"), 1);
    EXPECT_EQ(log.Count("'Mid'"), 1);  // b has no receiver for Mid
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 3);
}

TEST(AnimatorEventsTest, HandlersMayChangeTheAnimatorMidDispatch) {
    // Each handler runs at StepL; Mid and StepR come later in the same frame.
    struct Case {
        const char* name;
        std::function<void(AnimatedObject&)> action;
        std::vector<std::string> expected;  // events seen in the whole run
        const char* endState;
    };
    const Case cases[] = {
        {"disable the animator", [](AnimatedObject& a) { a.animator.SetEnabled(false); }, {"StepL"}, "Walk"},
        {"deactivate the object", [](AnimatedObject& a) { a.object.SetActive(false); }, {"StepL"}, "Walk"},
        {"play another state", [](AnimatedObject& a) { a.animator.Play("Rest"); }, {"StepL"}, "Rest"},
        {"swap the controller away (freeing it)",
         [](AnimatedObject& a) {
             auto other = std::make_shared<AnimatorController>("Other");
             other->AddState("Stand", 1.0f);
             a.animator.SetRuntimeAnimatorController(other);
         },
         {"StepL"},
         "Stand"},
        {"evaluate again from inside",
         [](AnimatedObject& a) { a.animator.Evaluate(0); },
         {"StepL", "Mid", "StepR"},
         "Walk"},
        {"set a trigger: the transition follows the frame's events",
         [](AnimatedObject& a) { a.animator.SetTrigger("Rest"); },
         {"StepL", "Mid", "StepR"},
         "Rest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ctrl = Walk();
        ctrl->AddTrigger("Rest");
        ctrl->AddState("Rest", 1.0f);
        ctrl->AddAnyStateTransition("Rest").WhenTrigger("Rest");
        auto a = std::make_unique<AnimatedObject>(ctrl);
        ctrl.reset();  // the animator holds the only reference
        AnimatedObject* self = a.get();
        a->recorder.Listen("StepL", [self, &c] { c.action(*self); });
        a->recorder.Listen("Mid");
        a->recorder.Listen("StepR");
        a->scene.Step(0.9f);
        EXPECT_EQ(a->recorder.Sequence(), c.expected);
        EXPECT_EQ(a->animator.GetCurrentStateName(), c.endState);
    }
}

}  // namespace
