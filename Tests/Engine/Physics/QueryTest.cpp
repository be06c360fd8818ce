// Sphere overlaps and rays: layer masks, the trigger option, stable order, the shapes' geometry, bad input.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/GroundCollider.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/SphereCollider.h"
#include "Tests/Engine/Physics/PhysicsTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace {

using eng::Collider;
using eng::QueryTriggerInteraction;
using eng::Vector3;
using physics_test::PhysicsScene;

// Checks sphere overlaps, rays and trigger contacts against colliders at known places. Each test
// places its shapes, runs one frame so that the physics world takes them in, then queries and
// compares. Names turns hits into object names without sorting them, so comparing its result
// checks order as well as content. Overlaps must come back in creation order and RaycastAll hits
// from near to far, so the scenes are created in an order that disagrees with position.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders)
        out.push_back(c->gameObject().name);
    return out;
}

// The usual probe is a sphere of radius 1.5 at the origin. It touches the first four colliders,
// while Outside, at x = 9, shows that distance counts.
class QueryTest : public testing::Test {
protected:
    void SetUp() override {
        eng::LayerMask::SetLayerName(8, "Player");
        eng::LayerMask::SetLayerName(9, "Monster");
        // Created out of position order, so creation order is what the results must follow.
        p.Add<eng::SphereCollider>("MonsterFar", {1.5f, 0, 0}, 9);
        p.Add<eng::SphereCollider>("Player", {0, 0, 0}, 8);
        p.Add<eng::BoxCollider>("MonsterNear", {-1, 0, 0}, 9);
        p.Add<eng::SphereCollider>("Zone", {0, 0, 1}, 0).isTrigger = true;
        p.Add<eng::SphereCollider>("Outside", {9, 0, 0}, 0);
        p.Frames(1);
    }
    PhysicsScene p;
};

TEST_F(QueryTest, OverlapSphereHonoursLayerMaskAndTriggerOption) {
    const int monsters = eng::LayerMask::GetMask({"Monster"});
    const int both = eng::LayerMask::GetMask({"Player", "Monster"});
    EXPECT_EQ(monsters, 1 << 9);
    EXPECT_EQ(both, (1 << 8) | (1 << 9));
    // An unknown name adds no bit. The resulting mask 0 matches no layer, as the last case below
    // shows.
    EXPECT_EQ(eng::LayerMask::GetMask({"NoSuchLayer"}), 0);
    EXPECT_EQ(eng::LayerMask::NameToLayer("Monster"), 9);
    EXPECT_EQ(eng::LayerMask::NameToLayer("Default"), 0);

    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    // Mask 1 is bit 0, the default layer, which holds Zone and Outside; only Zone is in reach, so
    // ignoring triggers leaves nothing. The first case finds Zone through UseGlobal, so hitting
    // triggers must be the world's initial setting.
    const Case cases[] = {
        {eng::AllLayers, QueryTriggerInteraction::UseGlobal, {"MonsterFar", "Player", "MonsterNear", "Zone"}},
        {eng::AllLayers, QueryTriggerInteraction::Ignore, {"MonsterFar", "Player", "MonsterNear"}},
        {monsters, QueryTriggerInteraction::Collide, {"MonsterFar", "MonsterNear"}},
        {both, QueryTriggerInteraction::Collide, {"MonsterFar", "Player", "MonsterNear"}},
        {1, QueryTriggerInteraction::Collide, {"Zone"}},
        {1, QueryTriggerInteraction::Ignore, {}},
        {0, QueryTriggerInteraction::Collide, {}},
    };
    // Shared by all cases, so the query must clear it first: the case expecting nothing right
    // after the one that finds Zone would otherwise fail.
    std::vector<Collider*> found;
    for (const Case& c : cases) {
        p.scene->physics().OverlapSphereNonAlloc({0, 0, 0}, 1.5f, found, c.mask, c.triggers);
        EXPECT_EQ(Names(found), c.expected) << "mask " << c.mask;
    }
    // The call below passes no trigger option and so follows this setting, which now drops Zone.
    p.scene->physics().queriesHitTriggers = false;
    EXPECT_EQ(Names(p.scene->physics().OverlapSphere({0, 0, 0}, 1.5f)),
              (std::vector<std::string>{"MonsterFar", "Player", "MonsterNear"}));
}

TEST_F(QueryTest, FixedBufferTakesTheFirstInCreationOrder) {
    Collider* buffer[2] = {nullptr, nullptr};
    // Four colliders touch the sphere but only two fit, and the result is the number written.
    // Player sits at the very centre yet comes second, so the cut goes by creation and not by
    // nearness.
    ASSERT_EQ(p.scene->physics().OverlapSphereNonAlloc({0, 0, 0}, 1.5f, buffer, 2), 2);
    EXPECT_EQ(buffer[0]->gameObject().name, "MonsterFar");
    EXPECT_EQ(buffer[1]->gameObject().name, "Player");
}

TEST_F(QueryTest, MovedAndDisabledCollidersAreSeenAfterTheNextStep) {
    auto& physics = p.scene->physics();
    // Uses at(0) so that an empty result throws instead of being read out of bounds.
    Collider* outside = physics.OverlapSphere({9, 0, 0}, 0.1f).at(0);
    outside->transform().SetPosition({0, 0, -1});
    p.Frames(1);
    EXPECT_TRUE(physics.OverlapSphere({9, 0, 0}, 0.1f).empty());
    // The probe is 1.2 m from Player's centre, more than the radii 0.5 + 0.1, so only the moved
    // sphere can answer.
    EXPECT_EQ(Names(physics.OverlapSphere({0, 0, -1.2f}, 0.1f)), std::vector<std::string>{"Outside"});

    // No frame is run from here on: unlike the move above, switching a collider or its object off
    // must show in the very next query.
    outside->SetEnabled(false);
    EXPECT_TRUE(physics.OverlapSphere({0, 0, -1.2f}, 0.1f).empty());
    // Enabled again first, so that only the inactive object can hide the collider in the last
    // check.
    outside->SetEnabled(true);
    outside->gameObject().SetActive(false);
    EXPECT_TRUE(physics.OverlapSphere({0, 0, -1.2f}, 0.1f).empty());
}

// A crowd over many cells, some colliders spanning several, thinned and refilled the way pools do
// (disabled and enabled again, destroyed and replaced): every hit once, in creation order.
TEST(CrowdQuery, HitsStayInCreationOrderThroughPoolingAndChurn) {
    PhysicsScene p;
    std::vector<eng::SphereCollider*> crowd;
    for (int i = 0; i < 600; ++i) {
        // Placed against creation order along x, so cell order and creation order disagree.
        const float x = static_cast<float>((i * 37) % 40) * 0.5f - 10.0f;
        // Both formulas repeat every 40 steps, so the 600 spheres share 40 spots, 15 on each.
        // Position cannot settle the order among those, only creation can.
        const float z = static_cast<float>((i * 11) % 20) * 0.5f - 5.0f;
        auto& c = p.Add<eng::SphereCollider>("M" + std::to_string(i), {x, 0, z});
        c.radius = i % 7 == 0 ? 3.0f : 0.4f;  // some span several cells
        crowd.push_back(&c);
    }
    p.Frames(1);
    // The reference answer, found by testing every sphere: two spheres touch when their centres
    // are no further apart than the sum of their radii. Names come out in the order of crowd, so
    // crowd must stay sorted by creation.
    auto expected = [&](Vector3 centre, float radius) {
        std::vector<std::string> names;
        for (eng::SphereCollider* c : crowd)
            if (c->enabled() && (c->transform().position() - centre).magnitude() <= radius + c->radius)
                names.push_back(c->gameObject().name);
        return names;
    };
    auto& physics = p.scene->physics();
    const Vector3 probes[] = {{0, 0, 0}, {-6, 0, 2}, {7, 0, -3}};
    // The round number shifts which third is spared: round 0 keeps 0, 3, 6 and so on, round 1
    // keeps 2, 5, 8. Only even entries are switched back on, so the odd ones thin out; number 3
    // survives round 0 and goes in round 1. From then on each round ends with just the even ones
    // enabled.
    for (int round = 0; round < 3; ++round) {
        for (const Vector3& probe : probes)
            EXPECT_EQ(Names(physics.OverlapSphere(probe, 4.5f)), expected(probe, 4.5f)) << "round " << round;
        // Away and back, as pooled monsters are; many away at once squeezes the bookkeeping.
        for (size_t i = 0; i < crowd.size(); ++i)
            if ((i + static_cast<size_t>(round)) % 3 != 0) crowd[i]->SetEnabled(false);
        // Asked without a frame in between, so disabled spheres must already be gone from the
        // results.
        for (const Vector3& probe : probes)
            EXPECT_EQ(Names(physics.OverlapSphere(probe, 4.5f)), expected(probe, 4.5f)) << "round " << round;
        for (size_t i = 0; i < crowd.size(); i += 2)
            crowd[i]->SetEnabled(true);
    }
    // Replacements are newer than everyone, wherever they take a freed slot.
    for (int i = 0; i < 50; ++i) {
        p.scene->Destroy(crowd[static_cast<size_t>(i)]->gameObject());
        // The old pointer is overwritten at once, so expected never reads a destroyed collider.
        crowd[static_cast<size_t>(i)] =
            &p.Add<eng::SphereCollider>("N" + std::to_string(i), {static_cast<float>(i % 10) - 5.0f, 0, 0});
    }
    p.Frames(1);
    // The 50 newest spheres sit in the first 50 slots. Rotating them to the back gives M50 to M599
    // and then N0 to N49, which is creation order again, as expected requires.
    std::rotate(crowd.begin(), crowd.begin() + 50, crowd.end());
    for (const Vector3& probe : probes)
        EXPECT_EQ(Names(physics.OverlapSphere(probe, 4.5f)), expected(probe, 4.5f));
}

// Every shape against a probe sphere, just inside and just outside its surface.
TEST(ShapeOverlap, ProbeSphereTouchesEachShapeAtItsSurface) {
    PhysicsScene p;
    auto& capsule = p.Add<eng::CapsuleCollider>("Capsule", {0, 0, 0});
    capsule.direction = 2;  // along z: ends at z = +-1
    auto& box = p.Add<eng::BoxCollider>("Box", {10, 0, 0});
    box.size = {2, 2, 4};
    // The quarter turn lays the 4 m side along x, so the box spans x = 8 to 12 and z = -1 to 1.
    box.transform().SetRotation(eng::Quaternion::Euler(0, 90, 0));  // long side now along x
    auto& sphere = p.Add<eng::SphereCollider>("Sphere", {20, 0, 0});
    sphere.transform().SetLocalScale({1, 3, 1});  // radius scales by the largest axis: 1.5
    auto& ground = p.Add<eng::GroundCollider>("Ground", {30, -5, 0});
    // Spans x = 28 to 32 at height -5, so the probe at x = 33 is 1 m past the edge.
    ground.size = {4, 4};
    p.Frames(1);

    struct Case {
        Vector3 probe;
        bool hits;
        const char* what;
    };
    // The probe's radius is 0.1, so it hits when its centre is less than that from the surface. At
    // the capsule's end, z = 1, a probe at 1.05 leaves a gap of 0.05 and hits, while one at 1.15
    // leaves 0.15 and misses. The other pairs work the same way.
    const Case cases[] = {
        {{0, 0, 1.05f}, true, "capsule end cap"},          {{0, 0, 1.15f}, false, "beyond the capsule end"},
        {{0, 0.65f, 0}, false, "beside the capsule"},      {{0, 0.45f, 0.5f}, true, "capsule side"},
        {{12.05f, 0, 0}, true, "rotated box long end"},    {{12.2f, 0, 0}, false, "beyond the box end"},
        {{10, 0, 1.05f}, true, "rotated box narrow side"}, {{10, 0, 1.2f}, false, "beyond the narrow side"},
        {{21.55f, 0, 0}, true, "scaled sphere"},           {{21.7f, 0, 0}, false, "beyond the scaled sphere"},
        {{30, -4.95f, 0}, true, "above the ground"},       {{30, -4.8f, 0}, false, "high above the ground"},
        {{33, -6, 0}, false, "past the ground's edge"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!p.scene->physics().OverlapSphere(c.probe, 0.1f).empty(), c.hits) << c.what;
    }
    EXPECT_EQ(box.ClosestPoint({15, 0, 0}), (Vector3{12, 0, 0}));
    EXPECT_EQ(capsule.ClosestPoint({0, 3, 0}), (Vector3{0, 0.5f, 0}));
    // Bounds follow the world axes, so the turn swaps the x and z sizes of the box.
    EXPECT_EQ(box.bounds().size(), (Vector3{4, 2, 2}));
}

TEST(ShapeOverlap, SolidShapesPairWithEachOtherThroughTriggers) {
    // A trigger box against each kind of solid, just touching and just apart.
    struct Case {
        const char* solid;
        Vector3 position;
        bool touches;
    };
    // The trigger's face is at x = 0.5. A solid reaching 0.5 towards it from 0.95 gets to 0.45 and
    // overlaps; from 1.05 it stops at 0.55. The tilted box reaches 0.707, so from 1.15 it gets to
    // 0.443, and from 1.25 only to 0.543.
    const Case cases[] = {
        {"box", {0.95f, 0, 0}, true},       {"box", {1.05f, 0, 0}, false},
        {"capsule", {0.95f, 0, 0}, true},   {"capsule", {1.05f, 0, 0}, false},
        {"tiltedbox", {1.15f, 0, 0}, true}, {"tiltedbox", {1.25f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so the log holds only this pair's events.
        PhysicsScene p;
        auto& trigger = p.Add<eng::BoxCollider>("Trigger", {0, 0, 0});
        trigger.isTrigger = true;
        auto& log = trigger.gameObject().AddComponent<physics_test::EventLog>();
        const std::string kind = c.solid;
        if (kind == "capsule") {
            p.Add<eng::CapsuleCollider>("Solid", c.position);
        } else {
            auto& box = p.Add<eng::BoxCollider>("Solid", c.position);
            // Turned 45 degrees about y: its corner reaches sqrt(2)/2 = 0.707 towards the trigger.
            if (kind == "tiltedbox") box.transform().SetRotation(eng::Quaternion::Euler(0, 45, 0));
        }
        p.Frames(1);
        // One frame must give exactly one Enter for a touching pair, and none for a pair that is
        // apart.
        EXPECT_EQ(log.Count("Enter:Solid"), c.touches ? 1 : 0) << c.solid << " at " << c.position.x;
    }
}

TEST(Raycast, HitsTheNearestColliderWithPointNormalAndDistance) {
    PhysicsScene p;
    // Created from far to near, so returning the first collider created would give the wrong
    // answer.
    p.Add<eng::BoxCollider>("Wall", {0, 1, 10});
    p.Add<eng::SphereCollider>("Ball", {0, 1, 5});
    p.Add<eng::SphereCollider>("Mist", {0, 1, 2}).isTrigger = true;
    p.Add<eng::GroundCollider>("Ground", {0, 0, 0});
    p.Frames(1);
    auto& physics = p.scene->physics();

    eng::RaycastHit hit;
    ASSERT_TRUE(
        physics.Raycast({0, 1, 0}, {0, 0, 1}, &hit, 100, eng::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Ball");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_EQ(hit.point, (Vector3{0, 1, 4.5f}));
    EXPECT_EQ(hit.normal, (Vector3{0, 0, -1}));
    EXPECT_EQ(hit.transform(), &hit.collider->transform());

    // With the default options the trigger counts, and Mist's surface at z = 1.5 comes before the
    // ball's at 4.5. The next ray stops at 1 m, short of both.
    ASSERT_TRUE(physics.Raycast({0, 1, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Mist");
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 1}, &hit, 1.0f));

    // Straight down onto the terrain, the way footprints find the ground.
    ASSERT_TRUE(physics.Raycast({3, 0.25f, 3}, Vector3::down(), &hit, 1.2f));
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    EXPECT_EQ(hit.normal, Vector3::up());
    EXPECT_NEAR(hit.distance, 0.25f, 1e-5f);

    // Started inside the ball: the ball is not hit, the wall behind it is.
    ASSERT_TRUE(physics.Raycast({0, 1, 5}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    std::vector<eng::RaycastHit> all;
    // From z = -1 the ray meets Mist at 2.5 m, the ball at 5.5 and the wall at 10.5. It runs level
    // 1 m above the ground, so the ground is not among the three.
    EXPECT_EQ(physics.RaycastAll({0, 1, -1}, {0, 0, 1}, all, 50), 3);
    EXPECT_EQ(all[0].collider->gameObject().name, "Mist");
    EXPECT_EQ(all[2].collider->gameObject().name, "Wall");
}

TEST(Raycast, CrossesManyCellsToFarColliders) {
    PhysicsScene p;
    // Small cells make the ray long in steps: its 65 m along x and 70 m along z cross more than 30
    // cells each way.
    p.scene->physics().SetCellSize(2);
    for (int i = 0; i < 20; ++i)
        p.Add<eng::SphereCollider>("Pillar" + std::to_string(i), {i * 5.0f, 0, 40.0f});
    p.Frames(1);
    eng::RaycastHit hit;
    // Diagonal ray from far outside the filled cells, aimed at pillar 7.
    const Vector3 origin{-30, 0, -30};
    // The direction is passed at its full length of about 95 m, not normalised. The neighbouring
    // pillars stand over 3 m to the side of the ray, so only number 7 can be hit.
    ASSERT_TRUE(p.scene->physics().Raycast(origin, Vector3{35, 0, 40} - origin, &hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Pillar7");
    // Points away from every pillar with no maximum distance given, so the search has to end by
    // itself and report a miss.
    EXPECT_FALSE(p.scene->physics().Raycast(origin, {0, 0, -1}, &hit));
}

TEST(BadQueries, ZeroDirectionAndNegativeRadiusFindNothingWithOneWarning) {
    PhysicsScene p;
    p.Add<eng::SphereCollider>("Ball", {0, 0, 0});
    p.Frames(1);
    test::LogCapture log;
    auto& physics = p.scene->physics();
    eng::RaycastHit hit;
    // Holds one stale entry, so the emptiness check shows that a refused query still clears its
    // output.
    std::vector<Collider*> found{nullptr};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(physics.Raycast({0, 0, -5}, Vector3::zero(), &hit));
        EXPECT_EQ(physics.OverlapSphereNonAlloc({0, 0, 0}, -1.0f, found), 0);
        EXPECT_TRUE(found.empty());
        EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, std::nanf("")).empty());
        EXPECT_FALSE(physics.Raycast({0, 0, -5}, {0, 0, 1}, &hit, -1.0f));
    }
    // Three rounds of four bad calls make twelve, covering a zero direction, a negative radius, a
    // NaN radius and a negative distance. Together they may log just one warning, so a caller that
    // errs every frame cannot flood the log.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(physics.Raycast({0, 0, -5}, {0, 0, 1}, &hit));  // good input still works
}

}  // namespace
