// Obstacles: carving cuts and heals the mesh within a frame or two, barriers open their paths,
// an agent's own obstacle parks it, and steering-only obstacles are walked around.
#include <gtest/gtest.h>

#include "Engine/Navigation/DetourBlockPool.h"
#include "Engine/Physics/BoxCollider.h"
#include "Tests/Engine/Navigation/NavTestSupport.h"

namespace {

using eng::NavMeshAgent;
using eng::NavMeshObstacle;
using eng::Vector3;
using nav_test::Flat;
using nav_test::NavScene;

// Two halves of the field joined by one corridor 3 m wide at x = 0; a long way round does not
// exist (the dividing wall runs edge to edge).
struct CorridorScene : NavScene {
    CorridorScene() {
        Wall(-8.5f, 0, 13, 1);
        Wall(8.5f, 0, 13, 1);
    }
    const Vector3 south{0, 0, -6}, north{0, 0, 6};
};

TEST(NavMeshObstacle, CarvingAcrossTheOnlyCorridorBlocksItUntilRemoved) {
    CorridorScene s;
    ASSERT_TRUE(s.nav().Bake());
    const float open = s.PathLength(s.south, s.north);
    EXPECT_NEAR(open, 12.0f, 0.5f);

    NavMeshObstacle& gate = s.Block(0, 0, 4, 1);
    s.Frames(2);
    EXPECT_LT(s.PathLength(s.south, s.north), 0);
    std::vector<Vector3> corners;
    EXPECT_EQ(s.nav().CalculatePath(s.south, s.north, corners), eng::NavMeshPathStatus::Partial);

    // An agent sent through it stops with no path.
    NavMeshAgent& agent = s.Agent(s.south);
    s.Frames(1);
    agent.SetDestination(s.north);
    s.Frames(60);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(agent.transform().position().z, -0.5f);

    gate.SetEnabled(false);
    s.Frames(2);
    EXPECT_NEAR(s.PathLength(s.south, s.north), open, 0.01f);
    ASSERT_TRUE(agent.SetDestination(s.north));
    EXPECT_GT(s.WalkUntilArrived(agent, 15), 0);
    EXPECT_LT(Flat(agent.transform().position(), s.north), 0.3f);

    // Enabled again, then destroyed: cut, then healed.
    gate.SetEnabled(true);
    s.Frames(2);
    EXPECT_LT(s.PathLength(s.south, s.north), 0);
    s.scene->Destroy(gate.gameObject());
    s.Frames(2);
    EXPECT_NEAR(s.PathLength(s.south, s.north), open, 0.01f);
}

// Cutting and healing the same tiles again and again reuses the memory of the first rebuilds.
TEST(NavMeshObstacle, CuttingAndHealingOverAndOverTakesNoNewMemory) {
    CorridorScene s;
    ASSERT_TRUE(s.nav().Bake());
    NavMeshObstacle& gate = s.Block(0, 0, 4, 1);
    auto cycle = [&] {
        gate.SetEnabled(false);
        s.Frames(2);
        gate.SetEnabled(true);
        s.Frames(2);
    };
    cycle();
    cycle();
    const long long taken = eng::nav::DetourBlockPoolStats().systemAllocations;
    EXPECT_GT(taken, 0);
    for (int i = 0; i < 20; ++i)
        cycle();
    EXPECT_LT(s.PathLength(s.south, s.north), 0);
    EXPECT_EQ(eng::nav::DetourBlockPoolStats().systemAllocations, taken);
}

TEST(NavMeshObstacle, ACarvedDetourIsWalkedAroundAndMovingCutsAgain) {
    NavScene s;
    ASSERT_TRUE(s.nav().Bake());
    const Vector3 a{-8, 0, 0}, b{8, 0, 0};
    const float open = s.PathLength(a, b);
    NavMeshObstacle& pillar = s.Block(0, 0, 2, 2);
    pillar.shape = eng::NavMeshObstacleShape::Cylinder;
    pillar.size = {3, 2, 3};
    s.Frames(2);
    const float around = s.PathLength(a, b);
    EXPECT_GT(around, open + 0.5f);
    // A nudge under the move threshold keeps the cut where it is.
    pillar.transform().SetPosition({0.05f, 0, 0});
    s.Frames(2);
    EXPECT_EQ(s.PathLength(a, b), around);

    pillar.transform().SetPosition({0, 0, 10});
    s.Frames(2);
    // Healed where it stood (the polygons differ, so the search may bend the path a little).
    EXPECT_NEAR(s.PathLength(a, b), open, 0.02f * open);
    EXPECT_GT(s.PathLength({-8, 0, 10}, {8, 0, 10}), open + 0.5f);
}

TEST(NavMeshObstacle, ABarrierOfColliderBlocksOpensItsPathWhenDeactivated) {
    CorridorScene s;
    // The corridor's barrier: ice blocks under one parent that carries the carving obstacle.
    eng::GameObject& barrier = s.scene->CreateGameObject("Barrier");
    for (int i = -1; i <= 1; ++i) {
        eng::GameObject& block = s.scene->CreateGameObject("Ice", &barrier.transform());
        block.transform().SetPosition({static_cast<float>(i), 0, 0});
        auto& box = block.AddComponent<eng::BoxCollider>();
        box.size = {1, 1.8f, 1};
        box.center = {0, 0.9f, 0};
    }
    auto& cut = barrier.AddComponent<NavMeshObstacle>();
    cut.shape = eng::NavMeshObstacleShape::Box;
    cut.size = {3, 1.8f, 1};
    cut.center = {0, 0.9f, 0};
    cut.carving = true;
    ASSERT_TRUE(s.nav().Bake());
    EXPECT_LT(s.PathLength(s.south, s.north), 0);

    barrier.SetActive(false);
    s.Frames(2);
    EXPECT_NEAR(s.PathLength(s.south, s.north), 12.0f, 0.5f);
}

TEST(NavMeshObstacle, AnAgentStandsStillWhileItsOwnObstacleCarves) {
    CorridorScene s;
    ASSERT_TRUE(s.nav().Bake());
    NavMeshAgent& worker = s.Agent({0, 0, 0}, "Worker");
    auto& own = worker.gameObject().AddComponent<NavMeshObstacle>();
    own.size = {3, 2, 3};
    own.center = {0, 1, 0};
    own.SetEnabled(false);
    s.Frames(2);
    const Vector3 stand = worker.transform().position();

    // Standing at work in the corridor: it carves, the others cannot pass, and it does not move.
    own.carving = true;
    own.SetEnabled(true);
    s.Frames(3);
    EXPECT_LT(Flat(worker.transform().position(), stand), 0.01f);
    EXPECT_LT(s.PathLength(s.south, s.north), 0);
    // A destination given while it carves waits for the carving to stop.
    EXPECT_TRUE(worker.SetDestination(s.north));
    s.Frames(10);
    EXPECT_LT(Flat(worker.transform().position(), stand), 0.01f);

    own.carving = false;
    own.SetEnabled(false);
    EXPECT_GT(s.WalkUntilArrived(worker, 10), 0);
    EXPECT_LT(Flat(worker.transform().position(), s.north), 0.3f);
    EXPECT_NEAR(s.PathLength(s.south, s.north), 12.0f, 0.5f);
}

TEST(NavMeshObstacle, AnAgentLeftOffTheMeshByALargeCutWalksAgainOnceItIsGone) {
    // Cuts larger than the crowd's search for a nearby spot leave the agent under them off the mesh.
    for (const float size : {1.5f, 4.0f, 9.0f, 14.0f}) {
        SCOPED_TRACE(size);
        NavScene s(40);
        ASSERT_TRUE(s.nav().Bake());
        NavMeshAgent& agent = s.Agent({0, 0, 0});
        s.Frames(2);
        NavMeshObstacle& cover = s.Block(0, 0, size, size);
        s.Frames(10);
        cover.SetEnabled(false);
        s.Frames(2);
        const Vector3 goal{0, 0, 12};
        ASSERT_TRUE(agent.SetDestination(goal));
        EXPECT_GT(s.WalkUntilArrived(agent, 15), 0);
        EXPECT_LT(Flat(agent.transform().position(), goal), 0.3f);
    }
}

TEST(NavMeshObstacle, AStandingCylinderThatTurnsOnTheSpotIsNotCutAgain) {
    NavScene s;
    ASSERT_TRUE(s.nav().Bake());
    eng::GameObject& go = s.scene->CreateGameObject("Worker");
    auto& o = go.AddComponent<NavMeshObstacle>();
    o.size = {0.7f, 1.6f, 0.7f};
    o.center = {0, 0.8f, 0};
    o.carving = true;
    s.Frames(2);
    const int cuts = s.nav().carvingCuts();
    EXPECT_GE(cuts, 1);
    for (int i = 0; i < 12; ++i) {
        go.transform().SetRotation(eng::Quaternion::Euler(0, 30.0f * static_cast<float>(i), 0));
        s.Frames(1);
    }
    EXPECT_EQ(s.nav().carvingCuts(), cuts);
    go.transform().SetPosition({1, 0, 0});  // a real move cuts again
    s.Frames(1);
    EXPECT_EQ(s.nav().carvingCuts(), cuts + 1);
}

TEST(NavMeshObstacle, ASteeringOnlyObstacleIsWalkedAround) {
    NavScene s;
    ASSERT_TRUE(s.nav().Bake());
    NavMeshObstacle& post = s.Block(0, 0, 1, 1, false);
    post.shape = eng::NavMeshObstacleShape::Cylinder;
    post.size = {1.6f, 2, 1.6f};
    NavMeshAgent& agent = s.Agent({-8, 0, 0.05f});
    s.Frames(1);
    EXPECT_NEAR(s.PathLength({-8, 0, 0}, {8, 0, 0}), 16.0f, 0.1f);  // the mesh is whole
    ASSERT_TRUE(agent.SetDestination({8, 0, 0.05f}));
    float closest = 1e9f;
    for (int i = 0; i < 30 * 10; ++i) {
        s.Frames(1);
        closest = std::min(closest, Flat(agent.transform().position(), {0, 0, 0}));
    }
    EXPECT_GT(closest, 0.8f + agent.radius - 0.25f);
    EXPECT_LT(Flat(agent.transform().position(), {8, 0, 0.05f}), 0.5f);
}

}  // namespace
