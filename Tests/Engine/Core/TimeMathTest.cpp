// Frame order, clocks and the random source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/UtcClock.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Tests/Support/TestScene.h"

namespace {

// Writes the order of the frame callbacks into a list owned by the test. The list is declared
// before the scene, so it outlives the behaviour that points to it.
class Order : public eng::Behaviour {
public:
    std::vector<std::string>* out;
    explicit Order(std::vector<std::string>* o) : out(o) {}
    void FixedUpdate() override { out->push_back("fixed"); }
    void Update() override { out->push_back("update"); }
    void LateUpdate() override { out->push_back("late"); }
};

TEST(Frame, FixedStepsFollowAccumulatedTime) {
    std::vector<std::string> calls;
    eng::Scene scene;
    scene.CreateGameObject("o").AddComponent<Order>(&calls);
    scene.Step(0.0f);  // Start
    calls.clear();
    scene.Step(0.05f);  // two whole fixed steps of 0.02, 0.01 carried over
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "fixed", "update", "late"}));
    calls.clear();
    // The 0.01 carried over plus this 0.01 makes one more whole fixed step of 0.02.
    scene.Step(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "update", "late"}));
    // The zero-length step counts as a frame too, although it adds nothing to the time: 0 + 0.05 +
    // 0.01 = 0.06.
    EXPECT_EQ(scene.time().frameCount(), 3);
    EXPECT_NEAR(scene.time().time(), 0.06f, 1e-6f);
}

TEST(Clock, FakeUtcClockIsInjectable) {
    test::TestWorld world;
    auto scene = world.NewScene();
    double t0 = scene->time().UtcNowSeconds();
    // The scene is not stepped here, so the UTC reading follows the injected clock and not the
    // frame time.
    world.clock->Advance(70.5);
    EXPECT_DOUBLE_EQ(scene->time().UtcNowSeconds(), t0 + 70.5);
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    // a and b share a seed and must agree draw for draw; c has another seed and should drift away
    // from them.
    eng::RandomSource a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        float x = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(x, b.Range(-2.0f, 3.0f));
        // One difference in a thousand draws is enough, since two seeds may give the same value
        // now and then.
        differs |= x != c.Range(-2.0f, 3.0f);
        EXPECT_GE(x, -2.0f);
        EXPECT_LE(x, 3.0f);
        int n = a.Range(0, 5);
        // b and c repeat each draw that a makes and drop the results. Leaving one out would put
        // the generators out of step and break the comparison of x on the next pass.
        b.Range(0, 5);
        c.Range(0, 5);
        EXPECT_GE(n, 0);
        // The integer range excludes its upper end, while the float check above accepts it.
        EXPECT_LT(n, 5);
        EXPECT_LE(a.insideUnitCircle().sqrMagnitude(), 1.0001f);
        EXPECT_NEAR(a.onUnitSphere().magnitude(), 1.0f, 1e-4f);
        b.insideUnitCircle();
        b.onUnitSphere();
        c.insideUnitCircle();
        c.onUnitSphere();
    }
    EXPECT_TRUE(differs);
    // An integer range with equal ends returns that value.
    EXPECT_EQ(a.Range(3, 3), 3);
}

TEST(Math, DesignedConventions) {
    // A yaw of 90 degrees turns forward, +z, into +x.
    eng::Vector3 turned = eng::Quaternion::Euler(0, 90, 0) * eng::Vector3::forward();
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
    EXPECT_EQ(eng::Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(eng::Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(eng::Mathf::RoundToInt(-1.5f), -2);
}

TEST(Transform, WorldPlacementThroughParents) {
    eng::Scene scene;
    auto& parent = scene.CreateGameObject("p");
    auto& child = scene.CreateGameObject("c", &parent.transform());
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(eng::Quaternion::Euler(0, 90, 0));
    child.transform().SetLocalPosition({0, 0, 2});
    // The parent's turn takes the local offset (0, 0, 2) to (2, 0, 0), and adding the parent's
    // (10, 0, 0) gives x = 12.
    eng::Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // Keeping the world placement while leaving the parent.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(child.transform().forward().x, 1.0f, 1e-4f);
    uint32_t v = child.transform().changeVersion();
    // Passing false keeps the local values and not the world placement, so the child moves in the
    // world and its change version has to grow.
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_GT(child.transform().changeVersion(), v);
    // The local offset (12, 0, 0) now turns with the parent: +x becomes -z.
    EXPECT_NEAR(child.transform().position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(child.transform().position().z, -12.0f, 1e-3f);
}

}  // namespace
