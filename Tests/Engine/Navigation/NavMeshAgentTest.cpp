// Agents walking the baked mesh: around walls, to their stopping distance, halting, turning,
// passing each other, and what they do with destinations they cannot have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Tests/Engine/Navigation/NavTestSupport.h"

namespace {

using eng::NavMeshAgent;
using eng::Vector3;
using nav_test::Flat;
using nav_test::NavScene;

// A wall 16 m long across the middle of the field, open at its two ends.
struct WallScene : NavScene {
    // The wall has to stand before the bake to be cut out of the mesh. EXPECT_TRUE is used because
    // a fatal ASSERT returns from its function, which a constructor does not allow.
    WallScene() {
        Wall(0, 0, 16, 1);
        EXPECT_TRUE(nav().Bake());
    }
};

TEST(NavMeshAgent, WalksAroundAWallAndStopsWithinItsStoppingDistance) {
    WallScene s;
    NavMeshAgent& agent = s.Agent({0, 0, -5});
    agent.stoppingDistance = 0.5f;
    s.Frames(1);
    const Vector3 target{0, 0, 5};
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_TRUE(agent.hasPath());
    // hasPath is already true right after the request, so the distance is read only once
    // pathPending has cleared.
    s.Frames(2);
    ASSERT_FALSE(agent.pathPending());
    // Along the path round the wall's end, far more than the 10 m straight across.
    const float first = agent.remainingDistance();
    // By way of the wall's end at (8, 0) the route is about 2 * sqrt(64 + 25) = 18.9 m, so 17
    // leaves some slack.
    EXPECT_GT(first, 17.0f);

    float last = first, widest = 0;
    bool arrived = false;
    for (int i = 0; i < 30 * 30 && !arrived; ++i) {
        s.Frames(1);
        const Vector3 p = agent.transform().position();
        ASSERT_TRUE(nav_test::Finite(p));
        EXPECT_NEAR(p.y, 0, 0.03f);  // on the snow, not a voxel above it
        // Never through the wall (half thickness 0.5 plus the baked clearance).
        if (std::fabs(p.x) < 8.0f) {
            // Beyond the wall's ends crossing z = 0 is the way round, so this holds only within
            // its span.
            EXPECT_GT(std::fabs(p.z), 0.5f) << p.x << "," << p.z;
        }
        widest = std::max(widest, std::fabs(p.x));
        // Sampled every 15 frames with 5 cm of slack, so a small sidestep does not count as
        // walking away from the target.
        if (i % 15 == 0 && agent.hasPath()) {
            const float now = agent.remainingDistance();
            EXPECT_LE(now, last + 0.05f);
            last = now;
        }
        // Arrival shows as the path being dropped; without it the loop gives up after 900 frames.
        arrived = !agent.hasPath();
    }
    ASSERT_TRUE(arrived);
    EXPECT_GT(widest, 8.0f);  // went round an end
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    s.Frames(30);  // braking settles
    EXPECT_LE(Flat(agent.transform().position(), target), 0.5f + 0.3f);
    EXPECT_LT(agent.velocity().magnitude(), 0.05f);
}

TEST(NavMeshAgent, IsStoppedHaltsWithoutForgettingThePath) {
    NavScene s;
    EXPECT_TRUE(s.nav().Bake());
    NavMeshAgent& agent = s.Agent({-10, 0, 0});
    s.Frames(1);
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    s.Frames(30);
    agent.isStopped = true;
    s.Frames(30);
    // The position is taken only after 30 frames of braking; the next 30 then show that it holds.
    const Vector3 held = agent.transform().position();
    s.Frames(30);
    EXPECT_LT(Flat(agent.transform().position(), held), 0.01f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(agent.velocity().magnitude(), 0.01f);

    agent.isStopped = false;
    // No new SetDestination is given, so arriving shows that the old path was kept.
    EXPECT_GT(s.WalkUntilArrived(agent, 20), 0);
    EXPECT_LT(Flat(agent.transform().position(), {10, 0, 0}), 0.3f);
}

TEST(NavMeshAgent, TurnsTowardItsMotionOnlyWhenAskedTo) {
    NavScene s;
    EXPECT_TRUE(s.nav().Bake());
    NavMeshAgent& turning = s.Agent({-5, 0, -5});
    NavMeshAgent& fixed = s.Agent({-5, 0, 5});
    fixed.updateRotation = false;
    s.Frames(1);
    turning.SetDestination({5, 0, -5});  // along +x
    fixed.SetDestination({5, 0, 5});
    s.Frames(30);
    const Vector3 f = turning.transform().forward();
    EXPECT_GT(f.x, 0.95f);
    // This agent walks along +x as well, so still facing +z shows that its motion did not turn it.
    EXPECT_NEAR(fixed.transform().forward().z, 1.0f, 1e-4f);
}

TEST(NavMeshAgent, TwoAgentsHeadOnPassWithoutOverlapping) {
    NavScene s;
    EXPECT_TRUE(s.nav().Bake());
    // The two swap places along one line, so without avoidance their distance would drop to about
    // zero.
    NavMeshAgent& a = s.Agent({-8, 0, 0}, "A");
    NavMeshAgent& b = s.Agent({8, 0, 0}, "B");
    s.Frames(1);
    ASSERT_TRUE(a.SetDestination({8, 0, 0}));
    ASSERT_TRUE(b.SetDestination({-8, 0, 0}));
    float closest = 1e9f;
    for (int i = 0; i < 30 * 15; ++i) {
        s.Frames(1);
        closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
    }
    // The smallest distance over the whole run counts, as at the end they stand far apart anyway.
    // A 10 cm overlap is tolerated.
    EXPECT_GT(closest, a.radius + b.radius - 0.1f);
    EXPECT_LT(Flat(a.transform().position(), {8, 0, 0}), 0.5f);
    EXPECT_LT(Flat(b.transform().position(), {-8, 0, 0}), 0.5f);
}

TEST(NavMeshAgent, AgentsSentToARingOfPointsAMetreApartEachReachTheirOwn) {
    NavScene s;
    EXPECT_TRUE(s.nav().Bake());
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> slots;
    for (int i = 0; i < 8; ++i) {
        // Eight points on a circle of radius 1.3 lie 2 * 1.3 * sin(22.5 degrees), about 1 m,
        // apart. Two bodies of radius 0.35 take 0.7 m of that, so neighbours just fit.
        const float a = 6.2831853f * static_cast<float>(i) / 8;
        slots.push_back({1.3f * std::sin(a), 0, 1.3f * std::cos(a)});
        // Starting 2 radians round from its slot sends an agent across the ring, so the straight
        // ways of neighbours cross.
        NavMeshAgent& agent = s.Agent({9 * std::sin(a + 2.0f), 0, 9 * std::cos(a + 2.0f)});
        agent.radius = 0.35f;
        agents.push_back(&agent);
    }
    s.Frames(1);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(agents[static_cast<size_t>(i)]->SetDestination(slots[static_cast<size_t>(i)]));
    s.Frames(30 * 12);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(agents[static_cast<size_t>(i)]->hasPath()) << i;
        // 0.35 is less than half the spacing, so standing on a neighbour's slot would fail.
        EXPECT_LT(Flat(agents[static_cast<size_t>(i)]->transform().position(), slots[static_cast<size_t>(i)]),
                  0.35f)
            << i;
    }
}

TEST(NavMeshAgent, AgentsSentToOnePointStopOnceTheyGetNoNearer) {
    // Five agents cannot all stand on one spot: each stops as near as the others let it, forgets its
    // path and stands, instead of pushing on for ever.
    NavScene s;
    EXPECT_TRUE(s.nav().Bake());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        // The starts are 72 degrees apart and equally far from the goal, so none has a head start
        // on the spot.
        const float a = 6.2831853f * static_cast<float>(i) / 5;
        NavMeshAgent& agent = s.Agent({8 * std::sin(a), 0, 8 * std::cos(a)});
        agent.radius = 0.35f;
        agents.push_back(&agent);
    }
    s.Frames(1);
    for (NavMeshAgent* agent : agents)
        ASSERT_TRUE(agent->SetDestination({0, 0, 0}));
    s.Frames(30 * 12);
    std::vector<Vector3> stood;
    for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_FALSE(agents[i]->hasPath()) << i;
        EXPECT_LT(Flat(agents[i]->transform().position(), {0, 0, 0}), 2.0f) << i;
        stood.push_back(agents[i]->transform().position());
    }
    // Having no path is not enough: 90 more frames show that the group does not keep shoving
    // itself about.
    s.Frames(30 * 3);
    for (size_t i = 0; i < agents.size(); ++i) {
        EXPECT_LT(Flat(agents[i]->transform().position(), stood[i]), 0.02f) << i;
        EXPECT_LT(agents[i]->velocity().magnitude(), 0.01f) << i;
    }
}

TEST(NavMeshAgent, DestinationsOffTheMeshGoToItsNearestPoint) {
    NavScene s;
    s.Wall(5, 0, 4, 4);
    EXPECT_TRUE(s.nav().Bake());
    NavMeshAgent& agent = s.Agent({-5, 0, 0});
    s.Frames(1);
    const struct {
        Vector3 target;
        const char* what;
    } cases[] = {
        {{5, 1, 0}, "inside the box"}, {{60, 0, 3}, "beyond the map's edge"}, {{-3, 25, 2}, "high above"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(agent.SetDestination(c.target));
        const Vector3 d = agent.destination();
        eng::NavMeshHit hit;
        // destination() must report the snapped point, not the one asked for, so a search of only
        // 0.1 m has to find the mesh there.
        ASSERT_TRUE(s.nav().SamplePosition(d, 0.1f, hit));  // on the mesh
        EXPECT_GT(s.WalkUntilArrived(agent, 30), 0);
        EXPECT_LT(Flat(agent.transform().position(), d), 0.3f);
    }
    // The nearest walkable points: just outside the box's nearest face, at the map's edge
    // straight out, and straight below.
    const struct {
        // The box spans z from -2 to 2. With z = 0.5 its +z face is 1.5 m away and the others at
        // least 2 m, so the nearest point is unambiguous; 2.5 adds the baked clearance to the
        // face.
        Vector3 target, expected;
    } nearest[] = {{{5, 1, 0.5f}, {5, 0, 2.5f}}, {{60, 0, 3}, {14.5f, 0, 3}}, {{-3, 25, 2}, {-3, 0, 2}}};
    for (const auto& n : nearest) {
        ASSERT_TRUE(agent.SetDestination(n.target));
        EXPECT_LT(Flat(agent.destination(), n.expected), 0.3f) << n.target.x << "," << n.target.z;
    }
}

TEST(NavMeshAgent, AnUnreachableDestinationLeavesItStandingWithoutAPath) {
    NavScene s;
    // A closed pen in the north-east corner.
    s.Wall(8, 4, 8, 1);
    // The four walls overlap at their corners and close the square from 4 to 12 on both axes. A
    // gap would make (8, 8) reachable.
    s.Wall(8, 12, 8, 1);
    s.Wall(4, 8, 1, 8);
    s.Wall(12, 8, 1, 8);
    EXPECT_TRUE(s.nav().Bake());
    NavMeshAgent& agent = s.Agent({-8, 0, -8});
    s.Frames(1);
    agent.SetDestination({8, 0, 8});
    for (int i = 0; i < 60; ++i) {
        s.Frames(1);
        ASSERT_TRUE(nav_test::Finite(agent.transform().position()));
    }
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    // It stays near its start instead of walking up to the pen as far as it can get.
    EXPECT_LT(Flat(agent.transform().position(), {-8, 0, -8}), 1.0f);

    // Points that are no points at all are refused outright.
    const float nan = std::nanf("");
    EXPECT_FALSE(agent.SetDestination({nan, 0, 0}));
    EXPECT_FALSE(agent.Warp({0, nan, 0}));
    // Nor do broken settings reach the object.
    agent.radius = nan;
    agent.speed = std::numeric_limits<float>::infinity();
    agent.angularSpeed = nan;
    // A valid destination gives the agent a reason to move, so the broken radius and speeds are
    // really put to use.
    ASSERT_TRUE(agent.SetDestination({-8, 0, 8}));
    for (int i = 0; i < 30; ++i) {
        s.Frames(1);
        ASSERT_TRUE(nav_test::Finite(agent.transform().position()));
        ASSERT_TRUE(std::isfinite(agent.transform().rotation().w));
    }
}

TEST(NavMeshAgent, WaitsForTheBakeAndJoinsWhereItStands) {
    NavScene s;
    // The agent exists before any mesh does, so requests are refused and frames leave it in place.
    NavMeshAgent& agent = s.Agent({3, 0, 3});
    EXPECT_FALSE(agent.SetDestination({-3, 0, -3}));
    EXPECT_FALSE(agent.Warp({0, 0, 0}));
    s.Frames(10);
    EXPECT_EQ(agent.transform().position(), (Vector3{3, 0, 3}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);

    ASSERT_TRUE(s.nav().Bake());
    // No frame runs between the bake and this request, so the agent has to be usable at once.
    ASSERT_TRUE(agent.SetDestination({-3, 0, -3}));
    EXPECT_GT(s.WalkUntilArrived(agent, 10), 0);
    EXPECT_LT(Flat(agent.transform().position(), {-3, 0, -3}), 0.3f);
}

TEST(NavMeshAgent, WarpAndOutsideMovesStartFromTheNewPlace) {
    NavScene s;
    EXPECT_TRUE(s.nav().Bake());
    NavMeshAgent& agent = s.Agent({0, 0, 0});
    s.Frames(1);
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    s.Frames(10);
    ASSERT_TRUE(agent.Warp({-10, 0, 5}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(Flat(agent.transform().position(), {-10, 0, 5}), 0.01f);
    s.Frames(5);
    // A few frames later the crowd must not have pulled it back to where it was walking.
    EXPECT_LT(Flat(agent.transform().position(), {-10, 0, 5}), 0.05f);
    EXPECT_FALSE(agent.Warp({100, 0, 100}));  // far off the mesh

    // Someone else moves the object: the agent carries on from there, not from where it was.
    ASSERT_TRUE(agent.SetDestination({10, 0, -10}));
    s.Frames(5);
    // The transform is set directly, without Warp, while a path is being walked.
    agent.transform().SetPosition({8, 0, -8});
    s.Frames(2);
    EXPECT_LT(Flat(agent.transform().position(), {8, 0, -8}), 0.5f);
    // The destination was set before the move and is not given again, so the path has to survive
    // it.
    EXPECT_GT(s.WalkUntilArrived(agent, 10), 0);
    EXPECT_LT(Flat(agent.transform().position(), {10, 0, -10}), 0.3f);
}

}  // namespace
