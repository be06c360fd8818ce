// Timed routines, delayed calls, messages and notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"
#include "Tests/Support/LogCapture.h"

namespace {

// Each routine writes to log on both sides of its suspension points, so a test can tell from the
// strings how far a body has run.
class Runner : public eng::Behaviour {
public:
    std::vector<std::string> log;
    // Both resume fields start at -1, so a routine that did not resume fails the checks on time
    // and frame.
    float resumedAt = -1;
    int resumedFrame = -1;

    eng::Routine WaitOneSecond() {
        log.push_back("begin");
        co_await eng::WaitForSeconds(1.0f);
        resumedAt = Time().time();
        resumedFrame = Time().frameCount();
        log.push_back("end");
    }
    eng::Routine Inner() {
        log.push_back("inner-begin");
        co_await eng::NextFrame();
        log.push_back("inner-end");
    }
    eng::Routine Outer() {
        log.push_back("outer-begin");
        co_await Inner();
        log.push_back("outer-end");
    }
    eng::Routine Forever() {
        // The loop has no exit, so this routine ends by being stopped. The push comes after the
        // wait, so starting it logs nothing and the log size equals the number of resumes.
        for (;;) {
            co_await eng::NextFrame();
            log.push_back("tick");
        }
    }
    // The lambda holds the caller's pointer, so the bool must stay alive until the routine has
    // finished or been stopped.
    eng::Routine Until(const bool* flag) {
        co_await eng::WaitUntil([flag] { return *flag; });
        log.push_back("until");
    }
};

TEST(Routines, FirstStepRunsAtOnceAndSecondsResumeAfterTheMark) {
    eng::Scene scene;
    auto& r = scene.CreateGameObject("r").AddComponent<Runner>();
    eng::Coroutine h = r.StartCoroutine(r.WaitOneSecond());
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h);
    // Twenty-nine steps of 1/30 s reach about 0.967 s, short of the one second mark. The thirtieth
    // step reaches it, which is why frame 30 is expected below.
    for (int i = 0; i < 29; ++i)
        scene.Step(1 / 30.f);
    EXPECT_EQ(r.log.size(), 1u);
    scene.Step(1 / 30.f);
    EXPECT_EQ(r.log.back(), "end");
    // The small slack allows for rounding when 1/30 is summed thirty times in float.
    EXPECT_GE(r.resumedAt, 1.0f - 1e-4f);
    EXPECT_EQ(r.resumedFrame, 30);
    // The handle tests true while the routine is waiting and false once its body has run to the
    // end.
    EXPECT_FALSE(h);
}

TEST(Routines, NestedRoutineResumesItsParent) {
    eng::Scene scene;
    auto& r = scene.CreateGameObject("r").AddComponent<Runner>();
    r.StartCoroutine(r.Outer());
    // Both bodies run up to the inner wait inside StartCoroutine, before the scene has stepped.
    EXPECT_EQ(r.log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    scene.Step(1 / 30.f);
    // One step finishes the inner routine and carries on the outer one. The parent does not wait a
    // further frame after its child ends.
    EXPECT_EQ(r.log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST(Routines, DeactivationStopsRoutinesButDisablingDoesNot) {
    eng::Scene scene;
    auto& go = scene.CreateGameObject("r");
    auto& r = go.AddComponent<Runner>();
    eng::Coroutine h = r.StartCoroutine(r.Forever());
    r.SetEnabled(false);
    scene.Step(1 / 30.f);
    // The single tick comes from the step taken while the behaviour was disabled.
    EXPECT_EQ(r.log.size(), 1u);
    go.SetActive(false);
    // The handle turns false inside SetActive, with no step in between.
    EXPECT_FALSE(h);
    scene.RunFor(0.2f);
    EXPECT_EQ(r.log.size(), 1u);
    // An inactive object refuses new routines with one warning.
    test::LogCapture logs;
    // A refused start gives back a handle that tests false, and callers can check for that.
    EXPECT_FALSE(r.StartCoroutine(r.Forever()));
    EXPECT_EQ(logs.Count(eng::LogLevel::Warning), 1);
}

TEST(Routines, StopCoroutineAndWaitUntil) {
    eng::Scene scene;
    auto& r = scene.CreateGameObject("r").AddComponent<Runner>();
    eng::Coroutine h = r.StartCoroutine(r.Forever());
    scene.Step(1 / 30.f);
    r.StopCoroutine(h);
    scene.Step(1 / 30.f);
    // The one tick belongs to the step before the stop; the step after it added none.
    EXPECT_EQ(r.log.size(), 1u);
    bool flag = false;
    r.StartCoroutine(r.Until(&flag));
    scene.RunFor(0.2f);
    // The condition stays false for 0.2 s, so the newest entry is still the tick left by the
    // stopped routine.
    EXPECT_EQ(r.log.back(), "tick");
    flag = true;
    // Setting the flag does not resume the routine by itself; the condition is tested again during
    // the next step.
    scene.Step(1 / 30.f);
    EXPECT_EQ(r.log.back(), "until");
}

TEST(Routines, DestroyingTheBehaviourStopsItsRoutines) {
    eng::Scene scene;
    auto& go = scene.CreateGameObject("r");
    auto& r = go.AddComponent<Runner>();
    eng::Coroutine h = r.StartCoroutine(r.Forever());
    scene.Destroy(go);
    // The handle is checked after a step, so the test leaves open whether the routine stops inside
    // Destroy or during that step. From here on r is not used, since its object has been
    // destroyed.
    scene.Step(1 / 30.f);
    EXPECT_FALSE(h);
    // Nothing is asserted after this run. It gives a leftover routine time to resume and write to
    // the destroyed behaviour's log.
    scene.RunFor(0.2f);
}

class Caller : public eng::Behaviour {
public:
    int cleared = 0;
    std::string lastArg;
    // C++ cannot look up methods by name, so the names have to be registered before Invoke or
    // SendMessage can find them. The tests use both right after AddComponent, without a step, so
    // Awake must have run by then.
    void Awake() override {
        RegisterMethod("ClearMessageWood", [this] { ++cleared; });
        RegisterMethod("Say", [this](const eng::MessageArg& a) {
            // std::get_if gives null when the argument holds another type, so a message without a
            // string leaves lastArg as it was.
            if (auto* s = std::get_if<std::string>(&a)) lastArg = *s;
        });
    }
};

TEST(DelayedCalls, InvokeByNameRunsOnceAtItsTimeAndCancels) {
    eng::Scene scene;
    auto& go = scene.CreateGameObject("c");
    auto& c = go.AddComponent<Caller>();
    c.Invoke("ClearMessageWood", 1.2f);
    EXPECT_TRUE(c.IsInvoking("ClearMessageWood"));
    // The first run stops at 1.1 s, before the 1.2 s delay is over; the next one ends at 1.3 s,
    // just past it.
    scene.RunFor(1.1f);
    EXPECT_EQ(c.cleared, 0);
    scene.RunFor(0.2f);
    EXPECT_EQ(c.cleared, 1);
    EXPECT_FALSE(c.IsInvoking("ClearMessageWood"));
    c.Invoke("ClearMessageWood", 0.5f);
    c.CancelInvoke("ClearMessageWood");
    scene.RunFor(1.0f);
    EXPECT_EQ(c.cleared, 1);
    // Deactivation drops pending calls.
    c.Invoke("ClearMessageWood", 0.5f);
    // Switching the object back on at once shows that reactivation does not bring the dropped call
    // back.
    go.SetActive(false);
    go.SetActive(true);
    scene.RunFor(1.0f);
    EXPECT_EQ(c.cleared, 1);
}

TEST(Messages, SendMessageReachesEveryBehaviourAndWarnsWithoutReceiver) {
    eng::Scene scene;
    auto& go = scene.CreateGameObject("c");
    auto& a = go.AddComponent<Caller>();
    auto& b = go.AddComponent<Caller>();
    go.SendMessage("Say", std::string("hi"));
    EXPECT_EQ(a.lastArg, "hi");
    EXPECT_EQ(b.lastArg, "hi");
    test::LogCapture logs;
    go.SendMessage("Nobody");
    // Of the two sends without a receiver, this one opts out of the warning, so the count stays at
    // one.
    go.SendMessage("Nobody", {}, eng::SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(logs.Count(eng::LogLevel::Warning), 1);
}

TEST(Events, HandlersMayChangeTheListWhileRaising) {
    eng::Event<int> event;
    std::vector<std::string> calls;
    // Declared before the first handler because that handler captures it by reference. It gets its
    // value further down, before Raise runs the handler.
    eng::Subscription second;
    eng::Subscription first = event.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        event.Remove(second);
        event.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Raise(1);
    // The second handler was removed before its turn and is skipped, and the one added during the
    // raise has to wait for the next raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    // Without this removal the second raise would run the first handler again and add another late
    // handler.
    event.Remove(first);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "late2"}));
    event.Clear();
    event.Raise(3);
    EXPECT_EQ(calls.size(), 2u);
}

// A crowd of listeners coming and going in any order: each removal takes exactly its own handler,
// twice or with a stale subscription takes nothing, and the rest still hear in the order they came.
TEST(Events, ManyListenersLeaveInAnyOrderAndTheRestStillHearInOrder) {
    eng::Event<> event;
    std::vector<int> heard;
    std::vector<eng::Subscription> subs;
    for (int i = 0; i < 100; ++i)
        subs.push_back(event.Add([&heard, i] { heard.push_back(i); }));
    // Indices 99, 96 and so on down to 0 are removed, 34 handlers in all.
    for (int i = 99; i >= 0; i -= 3)
        event.Remove(subs[static_cast<size_t>(i)]);
    // The id is copied before the removal, so the second attempt presents the old id whatever
    // Remove does to the subscription it is given.
    eng::Subscription stale{subs[1].id};
    event.Remove(subs[1]);
    event.Remove(stale);
    event.Remove(subs[99]);  // already gone
    std::vector<int> expected;
    // Index 1 was not part of the stride, as 98 leaves a remainder of 2, so it is excluded
    // separately. That leaves 100 - 34 - 1 = 65 handlers.
    for (int i = 0; i < 100; ++i)
        if (i != 1 && (99 - i) % 3 != 0) expected.push_back(i);
    EXPECT_EQ(event.handlerCount(), static_cast<int>(expected.size()));
    event.Raise();
    EXPECT_EQ(heard, expected);
}

}  // namespace
