// Baking the mesh from the scene's colliders, and the queries on it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Tests/Engine/Navigation/NavTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace {

using eng::NavMeshHit;
using eng::Vector3;
using nav_test::NavScene;

// Builds small scenes, bakes a walkable mesh from their colliders, and checks what position
// samples, paths and rays return on it. A mesh exists only after a successful Bake, so each test
// bakes first, or checks what the queries give when baking fails. Later collider changes show up
// only after RebakeTile. OnMesh is the common probe: its search distance is just 5 cm, so it says
// yes only where the mesh lies practically at the point, not merely near it. The last test adds a
// cache folder, which is the one thing its scenes share.
bool OnMesh(NavScene& s, Vector3 p) {
    NavMeshHit hit;
    return s.nav().SamplePosition(p, 0.05f, hit);
}

TEST(NavigationWorld, BakesTheGroundAndLeavesOutWhatIsNotLevelGeometry) {
    NavScene s(20);
    s.Wall(-5, 0, 2, 2);  // solid
    auto& trunk = s.scene->CreateGameObject("Tree").AddComponent<eng::CapsuleCollider>();
    trunk.transform().SetPosition({5, 0, 0});
    trunk.center = {0, 1.5f, 0};
    trunk.height = 3;
    trunk.radius = 0.5f;
    eng::BoxCollider& trigger = s.Wall(0, 5, 2, 2, "Zone");
    trigger.isTrigger = true;
    eng::BoxCollider& moving = s.Wall(0, -5, 2, 2, "Crate");
    // The body is kinematic, yet the ground under the crate must still count as walkable: having a
    // Rigidbody is enough to leave a collider out.
    moving.gameObject().AddComponent<eng::Rigidbody>().isKinematic = true;
    eng::BoxCollider& hidden = s.Wall(5, 5, 2, 2, "Hidden");
    hidden.gameObject().SetActive(false);
    eng::BoxCollider& otherLayer = s.Wall(-5, 5, 2, 2, "Decor");
    otherLayer.gameObject().layer = 9;
    eng::NavMeshBakeSettings settings;
    // Clears bit 9 alone, so the decor is skipped while layer 0, with the ground and the solid
    // box, still takes part.
    settings.layerMask = ~(1 << 9);
    ASSERT_TRUE(s.nav().Bake(settings));
    EXPECT_TRUE(s.nav().baked());

    // The solid box is centred at z = 0 and 2 m deep, so its face is at z = 1: the probe at 1.2 is
    // 0.2 m away and blocked, the one at 2.0 is 1 m away and free. The ground ends at z = 10,
    // which leaves 9.95 inside the margin kept along its edge.
    const struct {
        Vector3 p;
        bool walkable;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, true, "open ground"},
        {{-5, 0, 0}, false, "inside a solid box"},
        {{-5, 0, 1.2f}, false, "within the agent radius of a box"},
        {{-5, 0, 2.0f}, true, "clear of the box"},
        {{5, 0, 0}, false, "a tree trunk"},
        {{0, 0, 5}, true, "a trigger volume"},
        {{0, 0, -5}, true, "a body's collider"},
        {{5, 0, 5}, true, "an inactive object"},
        {{-5, 0, 5}, true, "a layer left out"},
        {{-5, 2, 0}, false, "the top of a box"},
        {{0, 0, 9.95f}, false, "the ground's very edge"},
        {{0, 0, 12}, false, "beyond the ground"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OnMesh(s, c.p), c.walkable) << c.what;
}

TEST(NavigationWorld, WithoutGroundThereIsNoMeshAndQueriesFindNothing) {
    test::LogCapture log;
    test::TestWorld world;
    auto scene = world.NewScene();
    // A box alone is not walkable ground, so the bake has an obstacle but no surface and must
    // fail.
    scene->CreateGameObject("Rock").AddComponent<eng::BoxCollider>();
    EXPECT_FALSE(scene->navigation().Bake());
    EXPECT_EQ(log.Count("[NavigationWorld] Nothing to bake"), 1);
    NavMeshHit hit;
    EXPECT_FALSE(scene->navigation().SamplePosition({0, 0, 0}, 10, hit));
    // Starts with a stale point, so the emptiness check below proves that a failed CalculatePath
    // clears its output.
    std::vector<Vector3> corners{{1, 2, 3}};
    EXPECT_EQ(scene->navigation().CalculatePath({0, 0, 0}, {1, 0, 1}, corners),
              eng::NavMeshPathStatus::Invalid);
    EXPECT_TRUE(corners.empty());
    EXPECT_FALSE(scene->navigation().RebakeTile({0, 0, 0}));
    // Nothing is checked afterwards: the step only has to get through a scene whose bake failed.
    scene->Step(1.0f / 30);
}

TEST(NavigationWorld, BrokenSettingsBakeWithTheDefaults) {
    NavScene s(20);
    eng::NavMeshBakeSettings settings;
    // Each field is bad in its own way: not a number, negative, huge and zero. NaN compares false
    // with every limit, so a plain "less than" test would let it through.
    settings.agentRadius = std::nanf("");
    settings.cellSize = -1;
    settings.tileSize = 100000;
    settings.maxAgents = 0;
    ASSERT_TRUE(s.nav().Bake(settings));
    // Also fails if the NaN was kept, as NaN equals nothing. The other fields are not read back;
    // the walk below shows that mesh and agent still work.
    EXPECT_EQ(s.nav().settings().agentRadius, eng::NavMeshBakeSettings{}.agentRadius);
    eng::NavMeshAgent& agent = s.Agent({-5, 0, 0});
    s.Frames(1);
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    // WalkUntilArrived gives -1 when time runs out, so a positive value means the path was
    // finished within 10 s.
    EXPECT_GT(s.WalkUntilArrived(agent, 10), 0);
}

TEST(NavigationWorld, PathsRaycastsAndSamples) {
    NavScene s(30);
    s.Wall(0, 0, 1, 20);  // a wall along z, open 5 m at either end
    ASSERT_TRUE(s.nav().Bake());

    std::vector<Vector3> corners;
    ASSERT_EQ(s.nav().CalculatePath({-5, 0, 0}, {5, 0, 0}, corners), eng::NavMeshPathStatus::Complete);
    ASSERT_GE(corners.size(), 3u);  // round an end of the wall
    EXPECT_NEAR(corners.front().x, -5, 0.01f);
    EXPECT_NEAR(corners.back().x, 5, 0.01f);
    // The first bend must lie past the wall's end at z = 10 or -10. Both ways round are equally
    // long, so the sign is left open.
    EXPECT_GT(std::fabs(corners[1].z), 10.0f);

    NavMeshHit hit;
    EXPECT_TRUE(s.nav().Raycast({-5, 0, 0}, {5, 0, 0}, hit));
    EXPECT_NEAR(hit.position.x, -0.5f - 0.5f, 0.15f);  // the wall's face less the clearance
    EXPECT_LT(hit.normal.x, -0.9f);
    // The ray at z = 13 passes 3 m beyond the wall's end. False means nothing blocked it, and the
    // hit still carries the full 10 m travelled.
    EXPECT_FALSE(s.nav().Raycast({-5, 0, 13}, {5, 0, 13}, hit));
    EXPECT_NEAR(hit.distance, 10, 0.01f);

    // The nearest mesh is 1 m to the side and 3 m down, about 3.2 m in a straight line. The call
    // must succeed with a limit of 2 all the same.
    ASSERT_TRUE(s.nav().SamplePosition({0, 3, 0}, 2, hit));
    EXPECT_NEAR(std::fabs(hit.position.x), 1.0f, 0.15f);
    EXPECT_FALSE(s.nav().SamplePosition({40, 0, 0}, 2, hit));
}

TEST(NavigationWorld, RebakingATileTakesInWhatChangedThere) {
    NavScene s(40);
    eng::BoxCollider& rock = s.Wall(3, 3, 2, 2);
    s.Block(-10, -10, 2, 2);  // a cut elsewhere stays cut
    ASSERT_TRUE(s.nav().Bake());
    EXPECT_FALSE(OnMesh(s, {3, 0, 3}));
    EXPECT_FALSE(OnMesh(s, {-10, 0, -10}));

    rock.gameObject().SetActive(false);
    s.Wall(-3, 3, 2, 2);
    EXPECT_FALSE(OnMesh(s, {3, 0, 3}));  // nothing changes until asked
    // The point only picks the tile; the whole tile is baked again. That is why the new wall at x
    // = -3 appears too, and a tile size that put x = 3 and x = -3 in different tiles would break
    // the check on it.
    ASSERT_TRUE(s.nav().RebakeTile({3, 0, 3}));
    EXPECT_TRUE(OnMesh(s, {3, 0, 3}));
    EXPECT_EQ(OnMesh(s, {-3, 0, 3}), false);  // the same tile
    EXPECT_FALSE(OnMesh(s, {-10, 0, -10}));
    EXPECT_FALSE(s.nav().RebakeTile({300, 0, 0}));
}

}  // namespace

namespace {

// A bake kept in the cache folder serves the next scene of the same level: the same mesh, without
// baking again; a damaged file is baked afresh and written anew; another level has a file of its own.
TEST(NavigationWorld, ABakeKeptOnDiskServesTheNextStartOfTheSameLevel) {
    // The process id keeps runs at the same time apart, and the removal below clears leftovers
    // that would upset the file counts.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("wc-navcache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    auto files = [&] {
        std::vector<std::filesystem::path> found;
        // Iterating over a missing folder throws, so a folder not yet created counts as empty.
        if (std::filesystem::exists(folder))
            for (const auto& e : std::filesystem::directory_iterator(folder))
                found.push_back(e.path());
        return found;
    };
    const Vector3 a{-8, 0, -8}, b{8, 0, 8};
    // Each call builds a new scene, so only the folder carries over from one bake to the next. The
    // path length stands in for the mesh: the wall blocks the straight line from a to b, and the
    // detour round its end changes with wallX.
    auto bake = [&](float wallX) {
        eng::SceneOptions options;
        options.navigationCacheFolder = folder.string();
        NavScene s(options);
        s.Wall(wallX, 0, 1, 12);
        EXPECT_TRUE(s.nav().Bake());
        return s.PathLength(a, b);
    };
    const float fresh = bake(0);
    // PathLength gives -1 for an incomplete path, and two failures would compare equal in every
    // check below.
    ASSERT_GT(fresh, 0);
    ASSERT_EQ(files().size(), 1u);
    const auto kept = files()[0];
    const auto written = std::filesystem::last_write_time(kept);
    EXPECT_EQ(bake(0), fresh);
    EXPECT_EQ(std::filesystem::last_write_time(kept), written);  // read, not written again

    // A damaged file: the bake is done afresh, gives the same mesh, and mends the file.
    std::string bytes;
    {
        std::ifstream in(kept, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 100u);
    // Changing one byte keeps the file's size, so the length alone cannot reveal the damage.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the next bake reads them.
    std::ofstream(kept, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(bake(0), fresh);
    std::string mended;
    {
        std::ifstream in(kept, std::ios::binary);
        mended.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Compared with the damaged bytes, since the flip was made in place; the bake after it shows
    // that the mended file serves too.
    EXPECT_NE(mended, bytes);
    EXPECT_EQ(bake(0), fresh);

    // Another level (the wall elsewhere) bakes its own mesh, kept in a file of its own.
    EXPECT_NE(bake(4), fresh);
    // Two, not three: the damaged file was mended under its own name, and the second level did not
    // replace the first.
    EXPECT_EQ(files().size(), 2u);
    std::filesystem::remove_all(folder);
}

}  // namespace
