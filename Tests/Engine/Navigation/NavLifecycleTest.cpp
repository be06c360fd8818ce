// Agents and obstacles switched on, off and destroyed from other behaviours' Update, in the
// middle of the frame: the crowd lets go of them at once and nothing it holds dangles.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Tests/Engine/Navigation/NavTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace {

using eng::NavMeshAgent;
using eng::NavMeshObstacle;
using eng::Vector3;
using nav_test::Flat;
using nav_test::NavScene;

// Runs a script of actions, one per frame, from its Update.
struct Director : eng::Behaviour {
    std::vector<std::function<void()>> steps;
    size_t next = 0;
    void Update() override {
        if (next < steps.size()) steps[next++]();
    }
};

TEST(NavLifecycle, AgentsAndObstaclesChangedMidFrameAreSafe) {
    NavScene s;
    s.Wall(0, 5, 10, 1);
    ASSERT_TRUE(s.nav().Bake());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        agents.push_back(&s.Agent({-6.0f + 1.5f * static_cast<float>(i), 0, -8}));
    }
    NavMeshObstacle& gate = s.Block(0, 0, 6, 1);
    auto& director = s.scene->CreateGameObject("Director").AddComponent<Director>();
    s.Frames(1);
    for (NavMeshAgent* a : agents)
        ASSERT_TRUE(a->SetDestination({a->transform().position().x, 0, 10}));

    Vector3 heldAt;
    eng::Ref<NavMeshAgent> destroyed = agents[1];
    director.steps = {
        [&] { agents[0]->SetEnabled(false); },
        [&] {
            heldAt = agents[0]->transform().position();
            s.scene->Destroy(*agents[1]);  // the component alone
            agents[2]->gameObject().SetActive(false);
            gate.SetEnabled(false);
        },
        [&] {
            s.scene->Destroy(agents[3]->gameObject());
            gate.SetEnabled(true);
            // Re-enabled in the same frame it was disabled: back in the crowd, its path forgotten.
            agents[4]->SetEnabled(false);
            agents[4]->SetEnabled(true);
            EXPECT_FALSE(agents[4]->hasPath());
            agents[4]->SetDestination({0, 0, 10});
        },
        [&] {
            s.scene->Destroy(gate.gameObject());
            agents[2]->transform().SetPosition({6, 0, -10});
            agents[2]->gameObject().SetActive(true);
            EXPECT_FALSE(agents[2]->hasPath());  // back in the crowd, with no path yet
            agents[2]->SetDestination({6, 0, 10});
        },
        [&] { agents[0]->SetEnabled(true); },
    };
    for (int i = 0; i < 30 * 20; ++i) {
        s.Frames(1);
        for (size_t k = 0; k < agents.size(); ++k) {
            if (k == 1 || k == 3) continue;
            ASSERT_TRUE(nav_test::Finite(agents[k]->transform().position()));
        }
    }
    EXPECT_FALSE(destroyed);
    // The one re-enabled last joined where it was left and walked on from there.
    EXPECT_LT(Flat(heldAt, {-6, 0, -8}), 1.0f);
    EXPECT_FALSE(agents[0]->hasPath());  // enabling does not bring back a forgotten path
    EXPECT_LT(Flat(agents[0]->transform().position(), heldAt), 0.5f);
    // The rest reached the far side round the wall.
    for (size_t k : {2u, 4u, 5u, 6u, 7u})
        EXPECT_GT(agents[k]->transform().position().z, 9.0f) << k;
}

TEST(NavLifecycle, ABakeAgainKeepsTheAgentsAndTheirPaths) {
    NavScene s;
    ASSERT_TRUE(s.nav().Bake());
    NavMeshAgent& agent = s.Agent({-10, 0, 0});
    s.Frames(1);
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    s.Frames(20);
    s.Wall(0, 0, 1, 20);
    ASSERT_TRUE(s.nav().Bake());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(s.WalkUntilArrived(agent, 20), 0);
    EXPECT_LT(Flat(agent.transform().position(), {10, 0, 0}), 0.3f);
}

TEST(NavLifecycle, AnAgentBeyondAFullCrowdWaitsForRoom) {
    test::LogCapture log;
    NavScene s;
    eng::NavMeshBakeSettings settings;
    settings.maxAgents = 2;
    ASSERT_TRUE(s.nav().Bake(settings));
    NavMeshAgent& a = s.Agent({-5, 0, -5});
    NavMeshAgent& b = s.Agent({-5, 0, 0});
    NavMeshAgent& late = s.Agent({-5, 0, 5});
    s.Frames(1);
    for (NavMeshAgent* agent : {&a, &b, &late})
        agent->SetDestination(agent->transform().position() + Vector3{10, 0, 0});
    s.Frames(30);
    EXPECT_EQ(log.Count("[NavigationWorld] The crowd is full"), 1);
    EXPECT_LT(Flat(late.transform().position(), {-5, 0, 5}), 0.01f);
    EXPECT_GT(a.transform().position().x, -3.0f);

    b.gameObject().SetActive(false);
    EXPECT_GT(s.WalkUntilArrived(late, 10), 0);
    EXPECT_LT(Flat(late.transform().position(), {5, 0, 5}), 0.3f);
}

TEST(NavLifecycle, ASceneWithAgentsAndObstaclesTearsDownCleanly) {
    NavScene s;
    ASSERT_TRUE(s.nav().Bake());
    s.Agent({0, 0, 0}).SetDestination({5, 0, 5});
    NavMeshAgent& withOwn = s.Agent({3, 0, 0});
    withOwn.gameObject().AddComponent<NavMeshObstacle>().carving = true;
    s.Block(-5, 0, 2, 2);
    s.Frames(3);
    s.scene.reset();
}

}  // namespace
