// Trigger events: enter once, stay every physics step, exit at the end; what disabling,
// deactivating and destroying do; bodies; handlers that change the world mid-dispatch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Tests/Engine/Physics/PhysicsTestSupport.h"

namespace {

using eng::Vector3;
using physics_test::EventLog;
using physics_test::PhysicsScene;

// A trigger zone at the origin, and a walker (solid sphere) that starts well outside it.
class TriggerTest : public testing::Test {
protected:
    void SetUp() override {
        zone = &p.Add<eng::BoxCollider>("Zone", {0, 0, 0});
        zone->isTrigger = true;
        zone->size = {2, 2, 2};
        zoneLog = &zone->gameObject().AddComponent<EventLog>();
        walker = &p.Add<eng::SphereCollider>("Walker", {5, 0, 0});
        walkerLog = &walker->gameObject().AddComponent<EventLog>();
    }
    void Place(Vector3 position) { walker->transform().SetPosition(position); }

    PhysicsScene p;
    eng::BoxCollider* zone = nullptr;
    eng::SphereCollider* walker = nullptr;
    EventLog* zoneLog = nullptr;
    EventLog* walkerLog = nullptr;
};

TEST_F(TriggerTest, EnterOnceStayEveryPhysicsStepExitWhenApart) {
    p.Frames(2);
    EXPECT_TRUE(zoneLog->events.empty());

    Place({0.5f, 0, 0});
    const int stepsBefore = zoneLog->fixedSteps;
    p.Frames(6);  // 6 frames of 1/30 s = 10 physics steps of 0.02 s
    const int steps = zoneLog->fixedSteps - stepsBefore;
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(zoneLog->Count("Enter:Walker"), 1);
    EXPECT_EQ(zoneLog->Count("Stay:Walker"), steps - 1);
    EXPECT_EQ(zoneLog->events.front(), "Enter:Walker");
    // The walker's own behaviours hear the same, naming the zone.
    EXPECT_EQ(walkerLog->Count("Enter:Zone"), 1);
    EXPECT_EQ(walkerLog->Count("Stay:Zone"), steps - 1);

    Place({5, 0, 0});
    p.Frames(3);
    EXPECT_EQ(zoneLog->Count("Exit:Walker"), 1);
    EXPECT_EQ(walkerLog->Count("Exit:Zone"), 1);
    EXPECT_EQ(zoneLog->events.back(), "Exit:Walker");
    EXPECT_EQ(zoneLog->Count("Stay:Walker"), steps - 1);  // nothing once apart
}

TEST_F(TriggerTest, DisablingSendsNoExitAndReEnablingInsideIsANewEnter) {
    Place({0.5f, 0, 0});
    p.Frames(2);
    ASSERT_EQ(zoneLog->Count("Enter:Walker"), 1);

    walker->SetEnabled(false);
    p.Frames(3);
    EXPECT_EQ(zoneLog->Count("Exit:Walker"), 0);
    EXPECT_EQ(walkerLog->Count("Exit:Zone"), 0);
    const size_t seen = zoneLog->events.size();
    p.Frames(2);
    EXPECT_EQ(zoneLog->events.size(), seen);  // no stays for a forgotten pair

    walker->SetEnabled(true);
    p.Frames(1);
    EXPECT_EQ(zoneLog->Count("Enter:Walker"), 2);

    // The same for the zone's object going inactive and coming back.
    zone->gameObject().SetActive(false);
    p.Frames(2);
    zone->gameObject().SetActive(true);
    p.Frames(1);
    EXPECT_EQ(walkerLog->Count("Exit:Zone"), 0);
    EXPECT_EQ(walkerLog->Count("Enter:Zone"), 3);
}

TEST_F(TriggerTest, DisabledBehavioursDoNotHear) {
    Place({0.5f, 0, 0});
    zoneLog->SetEnabled(false);
    p.Frames(2);
    EXPECT_TRUE(zoneLog->events.empty());
    EXPECT_EQ(walkerLog->Count("Enter:Zone"), 1);
}

TEST(TriggerBodies, TwoCollidersOfOneBodyNeverPair) {
    PhysicsScene p;
    // A player body with a detection trigger and a solid hit box on children, all overlapping.
    auto& body = p.Add<eng::SphereCollider>("Player", {0, 0, 0});
    body.gameObject().AddComponent<eng::Rigidbody>().isKinematic = true;
    auto& detect = p.Add<eng::SphereCollider>("Detect", {0, 0, 0}, 0, &body.transform());
    detect.isTrigger = true;
    detect.radius = 3;
    auto& detectLog = detect.gameObject().AddComponent<EventLog>();
    p.Add<eng::BoxCollider>("HitBox", {0.5f, 0, 0}, 0, &body.transform());
    // A controller body with its own trigger child.
    auto& mover = p.Add<eng::CharacterController>("Mover", {20, 0, 0});
    auto& reach = p.Add<eng::SphereCollider>("Reach", {20, 0, 0}, 0, &mover.transform());
    reach.isTrigger = true;
    auto& reachLog = reach.gameObject().AddComponent<EventLog>();
    p.Frames(3);
    EXPECT_TRUE(detectLog.events.empty());
    EXPECT_TRUE(reachLog.events.empty());

    // A separate object is a separate body: it pairs, and the Rigidbody's object hears it too.
    auto& rootLog = body.gameObject().AddComponent<EventLog>();
    p.Add<eng::SphereCollider>("Tree", {2, 0, 0});
    p.Frames(1);
    EXPECT_EQ(detectLog.events, std::vector<std::string>{"Enter:Tree"});
    EXPECT_EQ(rootLog.events, std::vector<std::string>{"Enter:Tree"});

    // Unparented, the hit box becomes a body of its own and meets the detection trigger.
    eng::Transform& hitBox = *body.transform().Find("HitBox");
    hitBox.SetParent(nullptr);
    p.Frames(1);
    EXPECT_EQ(detectLog.Count("Enter:HitBox"), 1);
}

// Turns another collider off, or destroys it, from inside the enter handler.
struct Disabler : eng::Behaviour {
    eng::Collider* target = nullptr;
    bool destroy = false;
    void OnTriggerEnter(eng::Collider&) override {
        if (target == nullptr) return;
        if (destroy)
            scene().Destroy(target->gameObject());
        else
            target->SetEnabled(false);
        target = nullptr;
    }
};

TEST(TriggerDispatch, HandlersMayDisableOrDestroyCollidersMidDispatch) {
    for (bool destroy : {false, true}) {
        PhysicsScene p;
        auto& zone = p.Add<eng::SphereCollider>("Zone", {0, 0, 0});
        zone.isTrigger = true;
        zone.radius = 2;
        auto& a = p.Add<eng::SphereCollider>("A", {0.5f, 0, 0});
        auto& b = p.Add<eng::SphereCollider>("B", {-0.5f, 0, 0});
        std::vector<std::string> bHeard;
        b.gameObject().AddComponent<EventLog>().copy = &bHeard;
        auto& disabler = a.gameObject().AddComponent<Disabler>();
        disabler.target = &b;
        disabler.destroy = destroy;
        p.Frames(3);
        // A's enter comes first (created first) and takes B out: B's pending enter is dropped
        // when disabled; a destroyed B still hears this step's events until the frame ends.
        if (destroy)
            EXPECT_EQ(bHeard, std::vector<std::string>{"Enter:Zone"});
        else
            EXPECT_TRUE(bHeard.empty());
        EXPECT_EQ(p.scene->physics().OverlapSphere({0, 0, 0}, 3).size(), 2u);
    }
}

}  // namespace

TEST_F(TriggerTest, IgnoredLayerPairsHearNothingAndOthersStillDo) {
    zone->gameObject().layer = 13;
    walker->gameObject().layer = 13;
    p.scene->physics().IgnoreLayerCollision(13, 13);
    EXPECT_TRUE(p.scene->physics().GetIgnoreLayerCollision(13, 13));
    EXPECT_FALSE(p.scene->physics().GetIgnoreLayerCollision(13, 10));
    Place({0.5f, 0, 0});
    p.Frames(3);
    EXPECT_TRUE(zoneLog->events.empty());
    // Another layer still pairs with the zone.
    walker->gameObject().layer = 10;
    p.Frames(3);
    EXPECT_EQ(zoneLog->Count("Enter:Walker"), 1);
    p.scene->physics().IgnoreLayerCollision(13, 13, false);
    EXPECT_FALSE(p.scene->physics().GetIgnoreLayerCollision(13, 13));
}

// Every overlapping pair with a trigger in it is heard, whichever side is the crowd: many triggers
// and one solid, many solids and one trigger, many triggers of one layer among themselves.
TEST(TriggerCrowds, EveryPairIsHeardWhicheverSideIsTheCrowd) {
    struct Case {
        const char* name;
        bool crowdTriggers;
        bool loneTrigger;
        int loneLayer;
    };
    for (const Case& c :
         {Case{"trigger crowd, solid", true, false, 10}, Case{"solid crowd, trigger", false, true, 10},
          Case{"trigger crowd, trigger", true, true, 10},
          Case{"trigger crowd of its own layer", true, true, 13}}) {
        SCOPED_TRACE(c.name);
        PhysicsScene p;
        std::vector<EventLog*> crowd;
        for (int i = 0; i < 40; ++i) {
            auto& s = p.Add<eng::SphereCollider>(
                "Crowd", {0.1f * static_cast<float>(i % 8), 0, 0.1f * static_cast<float>(i / 8)}, 13);
            s.isTrigger = c.crowdTriggers;
            crowd.push_back(&s.gameObject().AddComponent<EventLog>());
        }
        auto& lone = p.Add<eng::SphereCollider>("Lone", {0.4f, 0, 0.2f}, c.loneLayer);
        lone.isTrigger = c.loneTrigger;
        lone.radius = 2.0f;
        auto& loneLog = lone.gameObject().AddComponent<EventLog>();
        p.Frames(1);
        EXPECT_EQ(loneLog.Count("Enter:Crowd"), 40);
        for (EventLog* log : crowd) {
            EXPECT_EQ(log->Count("Enter:Lone"), 1);
            EXPECT_EQ(log->Count("Enter:Crowd"), c.crowdTriggers ? 39 : 0);
        }
    }
}

// Only moved transforms are read again at a step: a collider moved with its parent is seen where it
// went, and one moved and then put away and destroyed before the step is simply gone.
TEST_F(TriggerTest, CollidersMovedThroughTheirParentOrPutAwayAfterAMoveAreSeenRightly) {
    eng::GameObject& carrier = p.scene->CreateGameObject("Carrier");
    carrier.transform().SetPosition({8, 0, 0});
    walker->transform().SetParent(&carrier.transform());
    p.Frames(2);
    carrier.transform().SetPosition({3.5f, 0, 0});  // the walker, 3 units further, lands at 0.5
    p.Frames(2);
    EXPECT_EQ(zoneLog->Count("Enter:Walker"), 1);

    auto& passer = p.Add<eng::SphereCollider>("Passer", {6, 0, 0});
    p.Frames(1);
    passer.transform().SetPosition({0, 0, -0.8f});
    passer.gameObject().SetActive(false);
    p.scene->Destroy(passer.gameObject());
    p.Frames(2);
    EXPECT_EQ(zoneLog->Count("Enter:Passer"), 0);
    EXPECT_EQ(p.scene->physics().OverlapSphere({0, 0, -0.8f}, 0.1f).size(), 1u);  // the zone alone
}
