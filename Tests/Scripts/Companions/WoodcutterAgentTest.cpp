// The woodcutter with its navigation agent and carving obstacle: the agent's avoidance set-up, the
// obstacle carving only while the woodcutter stands at work, walking the baked mesh around a trunk
// to its approach point and home, and its own walk when the agent cannot take a destination (no
// navigation mesh under it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Scripts/companions/TreeClaimRegistry.h"
#include "Tests/Scripts/Companions/WoodcutterFixture.h"

namespace {

using namespace woodcutter_test;

TEST(WoodcutterAgent, AvoidanceIsSetUpAndTheObstacleCarvesOnlyWhileStanding) {
    Camp camp({.trees = {{5.0f, 0.0f, 0.0f}}});
    WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
    auto& agent = w.gameObject().AddComponent<eng::NavMeshAgent>();
    agent.radius = 0.2f;
    auto& obstacle = w.gameObject().AddComponent<eng::NavMeshObstacle>();
    w.maxCarryWood = 50;
    camp.Frames(1);
    EXPECT_GE(agent.avoidancePriority, 30);
    EXPECT_LE(agent.avoidancePriority, 69);
    EXPECT_EQ(agent.obstacleAvoidanceType, eng::ObstacleAvoidanceType::High);
    EXPECT_FLOAT_EQ(agent.radius, 0.35f);
    EXPECT_EQ(w.state(), State::MovingToTree);
    EXPECT_FALSE(obstacle.carving);
    EXPECT_FALSE(obstacle.enabled());
    // No mesh here: the agent refuses every destination and the woodcutter walks by itself.
    ASSERT_TRUE(camp.RunUntil([&] { return w.state() == State::Harvesting; }, 6.0f));
    EXPECT_TRUE(obstacle.carving);
    EXPECT_TRUE(obstacle.enabled());
    EXPECT_FALSE(agent.updateRotation);  // the woodcutter faces the trunk itself
    ASSERT_TRUE(camp.RunUntil([&] { return w.state() == State::HarvestCooldown; }, 2.0f));
    EXPECT_TRUE(obstacle.carving);
    EXPECT_FALSE(agent.updateRotation);
    w.OnFreezeEnter();
    EXPECT_FALSE(obstacle.carving);
    EXPECT_TRUE(agent.updateRotation);  // handed back
}

TEST(WoodcutterAgent, AWalkHomeAskedForJustAfterAPathRefreshStillGetsThere) {
    Camp camp({.campAt = {-8.0f, 0.0f, 0.0f}, .trees = {{8.0f, 0.0f, 0.0f}}});
    WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
    w.gameObject().AddComponent<eng::NavMeshAgent>();
    camp.Frames(1);  // the search sends it to the tree
    ASSERT_EQ(w.state(), State::MovingToTree);
    for (int i = 0; i < 5; ++i)
        camp.DropPiece(w.transform().position() + eng::Vector3(0.0f, 0.0f, 0.5f));
    camp.Frames(1);  // full at once: home, well within the 0.35 s between two destinations
    ASSERT_EQ(w.state(), State::MovingToCamp);
    ASSERT_TRUE(camp.RunUntil([&] { return camp.Banked() == 5; }, 8.0f));
}

// A woodcutter as its template would make it with an agent and a carving obstacle.
WoodcutterCompanion& AddNavigatingWoodcutter(Camp& camp, const eng::Vector3& at) {
    WoodcutterCompanion& w = camp.AddWoodcutter(at);
    auto& agent = w.gameObject().AddComponent<eng::NavMeshAgent>();
    agent.radius = 0.35f;
    agent.speed = 3.2f;
    agent.stoppingDistance = 0.1f;
    auto& obstacle = w.gameObject().AddComponent<eng::NavMeshObstacle>();
    obstacle.size = {0.7f, 1.6f, 0.7f};
    obstacle.center = {0.0f, 0.8f, 0.0f};
    return w;
}

TEST(WoodcutterAgent, WalksTheMeshAroundTheTrunkToItsApproachPoint) {
    Camp camp({.campAt = {-9.0f, 0.0f, 0.0f}, .groundSize = 30.0f, .trees = {{0.0f, 0.0f, 0.0f}}});
    WoodcutterCompanion& w = AddNavigatingWoodcutter(camp, {12.0f, 0.0f, 12.0f});
    // Straight behind the trunk from its own approach point.
    const eng::Vector3 p = w.MakeApproachPointForTree({0.0f, 0.0f, 0.0f}, 0.45f);
    w.transform().SetPosition(-p * 4.0f);
    ASSERT_TRUE(camp.scene->navigation().Bake());
    auto& agent = *w.GetComponent<eng::NavMeshAgent>();
    camp.Frames(3);
    ASSERT_EQ(w.state(), State::MovingToTree);
    EXPECT_TRUE(agent.hasPath() || agent.pathPending());
    EXPECT_LT(GroundDistance(agent.destination(), p), 0.3f);
    ASSERT_TRUE(camp.RunUntil([&] { return w.state() == State::Harvesting; }, 10.0f));
    EXPECT_LE(GroundDistance(w.transform().position(), p), w.approachArriveDistance + 0.05f);
    // Standing at work, its obstacle carves and its agent stands. The spot is cut once, on arrival:
    // swinging and turning to the trunk cut nothing again.
    EXPECT_TRUE(w.GetComponent<eng::NavMeshObstacle>()->carving);
    camp.Frames(2);
    const int cuts = camp.scene->navigation().carvingCuts();
    ASSERT_TRUE(camp.RunUntil([&] { return camp.trees[0]->currentHealth <= 2; }, 10.0f));
    EXPECT_EQ(camp.scene->navigation().carvingCuts(), cuts);
}

// Degrees between where the woodcutter faces and where its agent walks it.
float WalkingAngle(const WoodcutterCompanion& w) {
    const eng::Vector3 v = w.GetComponent<eng::NavMeshAgent>()->velocity();
    const eng::Vector3 f = w.transform().forward();
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    const float dot = (v.x * f.x + v.z * f.z) / speed;
    return std::acos(std::clamp(dot, -1.0f, 1.0f)) * eng::Mathf::Rad2Deg;
}

TEST(WoodcutterAgent, EveryWayOutOfASwingHandsTheTurningBackToTheAgent) {
    // Frozen mid-swing and thawed elsewhere, or sent round the trunk after two misses: it walks facing
    // its way, not backwards.
    for (const bool freeze : {true, false}) {
        SCOPED_TRACE(freeze ? "freeze" : "two misses");
        Camp camp({.campAt = {-9.0f, 0.0f, 0.0f}, .groundSize = 30.0f, .trees = {{0.0f, 0.0f, 0.0f}}});
        WoodcutterCompanion& w = AddNavigatingWoodcutter(camp, {6.0f, 0.0f, 6.0f});
        w.maxCarryWood = 50;
        ASSERT_TRUE(camp.scene->navigation().Bake());
        auto& agent = *w.GetComponent<eng::NavMeshAgent>();
        ASSERT_TRUE(camp.RunUntil([&] { return w.state() == State::Harvesting; }, 10.0f));
        ASSERT_FALSE(agent.updateRotation);
        const eng::Vector3 away = w.transform().position() + eng::Vector3(6.0f, 0.0f, 6.0f);
        if (freeze) {
            w.OnFreezeEnter();
            w.gameObject().SetActive(false);
            w.transform().SetPosition(away);
            w.gameObject().SetActive(true);
            w.OnFreezeExitReset();
        } else {
            w.transform().SetPosition(away);
            w.HarvestAttackHitEvent();
            w.HarvestAttackHitEvent();
            EXPECT_EQ(w.state(), State::MovingToTree);
        }
        EXPECT_TRUE(agent.updateRotation);
        ASSERT_TRUE(camp.RunUntil([&] { return agent.velocity().magnitude() > 2.0f; }, 3.0f));
        camp.RunFor(0.5f);
        ASSERT_GT(agent.velocity().magnitude(), 1.0f);
        EXPECT_LT(WalkingAngle(w), 45.0f);
    }
}

TEST(WoodcutterAgent, AWayHomeShutAndOpenedAgainIsWalkedOnceOpen) {
    // A wall across the field with one gap, shut by a carving gate while the woodcutter heads home.
    Camp camp({.campAt = {-8.0f, 0.0f, 0.0f}, .groundSize = 30.0f});
    auto solid = [&](float x, float z, float sx, float sz) {
        eng::GameObject& go = camp.scene->CreateGameObject("Wall");
        go.transform().SetPosition({x, 0.0f, z});
        auto& box = go.AddComponent<eng::BoxCollider>();
        box.size = {sx, 2.0f, sz};
        box.center = {0.0f, 1.0f, 0.0f};
    };
    solid(0.0f, -8.75f, 1.0f, 12.5f);
    solid(0.0f, 8.75f, 1.0f, 12.5f);
    WoodcutterCompanion& w = AddNavigatingWoodcutter(camp, {6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(camp.scene->navigation().Bake());
    eng::GameObject& gateObject = camp.scene->CreateGameObject("Gate");
    auto& gate = gateObject.AddComponent<eng::NavMeshObstacle>();
    gate.shape = eng::NavMeshObstacleShape::Box;
    gate.size = {2.0f, 2.0f, 5.0f};
    gate.center = {0.0f, 1.0f, 0.0f};
    gate.carving = true;
    camp.Frames(2);
    for (int i = 0; i < 5; ++i)
        camp.DropPiece(w.transform().position() + eng::Vector3(0.0f, 0.0f, 0.5f));
    ASSERT_TRUE(camp.RunUntil([&] { return w.state() == State::MovingToCamp; }, 1.0f));
    camp.RunFor(4.0f);
    EXPECT_GT(w.transform().position().x, 0.0f);  // still on its side
    gate.SetEnabled(false);
    EXPECT_TRUE(camp.RunUntil([&] { return camp.Banked() == 5; }, 15.0f))
        << w.transform().position().x << "," << w.transform().position().z;
}

TEST(WoodcutterAgent, ChopsCarriesAndDeliversOnTheMesh) {
    Camp camp({.campAt = {-8.0f, 0.0f, 0.0f}, .groundSize = 30.0f, .trees = {{5.0f, 0.0f, 2.0f}}});
    WoodcutterCompanion& w = AddNavigatingWoodcutter(camp, {0.0f, 0.0f, 0.0f});
    w.maxCarryWood = 2;
    ASSERT_TRUE(camp.scene->navigation().Bake());
    ASSERT_TRUE(camp.RunUntil([&] { return camp.Banked() == 2; }, 40.0f));
    EXPECT_EQ(w.carriedWoodCount() + camp.ActivePieces() + camp.Banked(), 5 - camp.trees[0]->currentHealth);
}

TEST(WoodcutterAgent, ATreeItCannotReachIsPassedOverForOneItCan) {
    // The nearer tree stands in a walled pen.
    Camp camp({.campAt = {0.0f, 0.0f, -10.0f},
               .groundSize = 30.0f,
               .trees = {{5.0f, 0.0f, 0.0f}, {-9.0f, 0.0f, 0.0f}}});
    auto wall = [&](float x, float z, float sx, float sz) {
        eng::GameObject& go = camp.scene->CreateGameObject("Wall");
        go.transform().SetPosition({x, 0.0f, z});
        auto& box = go.AddComponent<eng::BoxCollider>();
        box.size = {sx, 2.0f, sz};
        box.center = {0.0f, 1.0f, 0.0f};
    };
    wall(2.5f, 0.0f, 0.5f, 5.5f);
    wall(7.5f, 0.0f, 0.5f, 5.5f);
    wall(5.0f, 2.5f, 5.5f, 0.5f);
    wall(5.0f, -2.5f, 5.5f, 0.5f);
    WoodcutterCompanion& w = AddNavigatingWoodcutter(camp, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(camp.scene->navigation().Bake());
    camp.Frames(2);
    EXPECT_EQ(w.currentTree(), camp.trees[1]);
    EXPECT_TRUE(w.IsSkippingTree(camp.trees[0]));
    EXPECT_EQ(game::TreeClaimRegistry::OwnerOf(camp.trees[0]), nullptr);
    ASSERT_TRUE(camp.RunUntil([&] { return camp.trees[1]->currentHealth < 5; }, 8.0f));
}

TEST(WoodcutterAgent, WithoutAMeshATreeItGetsNoNearerToIsGivenUp) {
    Camp camp({.campAt = {0.0f, 0.0f, -10.0f}, .trees = {{5.0f, 0.0f, 0.0f}, {-9.0f, 0.0f, 0.0f}}});
    // A long wall across the way to the nearer tree.
    eng::GameObject& go = camp.scene->CreateGameObject("Barrier");
    go.transform().SetPosition({2.5f, 0.0f, 0.0f});
    auto& box = go.AddComponent<eng::BoxCollider>();
    box.size = {0.5f, 2.0f, 40.0f};
    box.center = {0.0f, 1.0f, 0.0f};
    WoodcutterCompanion& w = camp.AddWoodcutter({0.0f, 0.0f, 0.0f});
    camp.Frames(1);
    ASSERT_EQ(w.currentTree(), camp.trees[0]);
    ASSERT_TRUE(camp.RunUntil([&] { return w.currentTree() == camp.trees[1]; }, w.stuckGiveUpSeconds + 2.0f));
    EXPECT_EQ(game::TreeClaimRegistry::OwnerOf(camp.trees[0]), nullptr);
}

}  // namespace
