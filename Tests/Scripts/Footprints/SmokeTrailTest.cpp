// The steam trail: one puff per quarter metre however far a frame goes, none without ground (the
// test repeats until there is), none without its material, template or switch; a puff's own life
// from its particles, its replay, and its return to the pool; the steps that skip themselves.
#include <gtest/gtest.h>

#include "Engine/Rendering/ParticleSystem.h"
#include "Tests/Scripts/Footprints/FootprintScene.h"

namespace {

using fp_test::FootprintScene;

int PuffsInUse(const game::FootprintSpawner& sp) {
    return sp.smokeCount() - sp.idleSmokeCount();
}

TEST(SmokeTrail, LaysOnePuffPerQuarterMetreOfTravel) {
    struct Step {
        float dz;
        int puffs;  // in use after this frame
    };
    struct Case {
        const char* name;
        bool melt, smoke, trail, spawnSmoke;
        Step steps[3];
    };
    for (const Case& c : {
             Case{"a metre in one frame", true, true, true, true, {{1.0f, 1}, {0.0f, 1}, {0.2f, 1}}},
             Case{"short steps add up", true, true, true, true, {{0.2f, 0}, {0.2f, 1}, {0.2f, 1}}},
             Case{"no steam material", false, true, true, true, {{1.0f, 0}, {1.0f, 0}, {1.0f, 0}}},
             Case{"no steam template", true, false, true, true, {{1.0f, 0}, {1.0f, 0}, {1.0f, 0}}},
             Case{"trail switched off", true, true, false, true, {{1.0f, 0}, {1.0f, 0}, {1.0f, 0}}},
             Case{"trail lays no puffs", true, true, true, false, {{1.0f, 0}, {1.0f, 0}, {1.0f, 0}}},
         }) {
        FootprintScene s;
        auto& spawner = s.Spawner({0, 0, 0}, [&](game::FootprintSpawner& sp) {
            if (c.melt) sp.matMelt = s.assets.melt;
            if (c.smoke) sp.smokePrefab = &s.plainPuff;
            sp.autoMeltTrail = c.trail;
            sp.spawnSmokeForMelt = c.spawnSmoke;
        });
        for (const Step& st : c.steps) {
            spawner.transform().Translate({0, 0, st.dz});
            s.Frames(1);
            EXPECT_EQ(PuffsInUse(spawner), st.puffs) << c.name;
        }
        EXPECT_EQ(spawner.stampCount(), 0) << c.name;  // no decal template: no decals made
    }
}

TEST(SmokeTrail, WaitsForGroundAndThenLaysAtOnce) {
    FootprintScene s;
    s.ground.GetComponent<eng::GroundCollider>()->size = {4, 4};  // snow from -2 to 2
    auto& spawner = s.Spawner({0, 0, 0}, [&](game::FootprintSpawner& sp) {
        sp.matMelt = s.assets.melt;
        sp.smokePrefab = &s.plainPuff;
    });
    spawner.transform().SetPosition({0, 0, 3});  // over the edge
    s.Frames(2);
    EXPECT_EQ(PuffsInUse(spawner), 0);
    spawner.SpawnFootprint(true);  // no ground: no decal either, and none made
    EXPECT_TRUE(s.Shown().empty());
    // Back on the snow only 0.1 m from where it stood: the distance still counts from the last puff.
    spawner.transform().SetPosition({0, 0, 0.1f});
    s.Frames(1);
    EXPECT_EQ(PuffsInUse(spawner), 0);
    spawner.transform().SetPosition({0, 0, 1.5f});
    s.Frames(1);
    EXPECT_EQ(PuffsInUse(spawner), 1);
}

TEST(SmokeFx, PlaysItsParticlesAndGoesBackWhenTheyAreDone) {
    FootprintScene s;
    auto& spawner = s.Spawner({0, 0, 0}, [&](game::FootprintSpawner& sp) {
        sp.matMelt = s.assets.melt;
        sp.smokePrefab = &s.assets.smoke;
        sp.smokePoolSize = 2;
    });
    spawner.transform().SetPosition({0, 0, 1});
    s.Frames(1);
    auto puffs = s.Puffs();
    ASSERT_EQ(puffs.size(), 1u);
    game::SmokeFx& puff = *puffs[0];
    // The burst's 0.25 s and the longest particle's 1.1 s, and a little more.
    EXPECT_NEAR(puff.playLifetime(), 1.55f, 1e-5f);
    auto* steam = puff.GetComponentInChildren<eng::ParticleSystem>();
    ASSERT_NE(steam, nullptr);
    s.Frames(1);
    EXPECT_TRUE(steam->isPlaying());
    EXPECT_EQ(steam->particleCount(), 4);
    s.RunFor(1.4f);  // 1.43 s after it was laid
    EXPECT_TRUE(puff.gameObject().activeSelf());
    s.Frames(5);  // 1.6 s
    EXPECT_FALSE(puff.gameObject().activeSelf());
    EXPECT_EQ(puff.transform().parent(), spawner.poolRoot.get());
    EXPECT_EQ(spawner.idleSmokeCount(), 2);
}

TEST(SmokeFx, ReplayingAPlayingPuffStartsItOver) {
    FootprintScene s;
    auto* go = s.scene->Instantiate(&s.plainPuff, {0, 0, 0}, eng::Quaternion::identity());
    auto& puff = *go->GetComponent<game::SmokeFx>();
    int released = 0;
    puff.rotationOffsetEuler = {0, 90, 0};
    puff.Play({1, 0, 1}, eng::Vector3::up(), eng::Quaternion::identity(), 2.0f, 0.05f,
              [&](game::SmokeFx&) { ++released; });
    EXPECT_NEAR(puff.transform().position().y, 0.05f, 1e-6f);
    EXPECT_LT(eng::Vector3::Angle(puff.transform().forward(), eng::Vector3::right()), 0.01f);
    EXPECT_FLOAT_EQ(puff.transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(puff.playLifetime(), 2.0f);  // no particles: the fallback
    s.RunFor(1.0f);
    puff.Play({2, 0, 2}, eng::Vector3::up(), eng::Quaternion::identity(), 1.0f, 0.05f,
              [&](game::SmokeFx&) { ++released; });
    s.RunFor(1.9f);  // 2.9 s after the first play
    EXPECT_TRUE(puff.isPlaying());
    EXPECT_EQ(released, 0);
    s.RunFor(0.2f);
    EXPECT_FALSE(puff.gameObject().activeSelf());
    EXPECT_EQ(released, 1);
}

TEST(FootprintSpawner, StepsWithMissingPiecesSkipThemselves) {
    FootprintScene s;
    // No decal template: footsteps lay nothing and make nothing.
    auto& bare = s.Spawner({0, 0, 0}, [](game::FootprintSpawner&) {});
    bare.OnFootstepL();
    bare.OnFootstepR();
    EXPECT_TRUE(s.Shown().empty());
    EXPECT_EQ(bare.stampCount(), 0);
    EXPECT_EQ(bare.poolRoot->childCount(), 0);
    ASSERT_TRUE(bare.worldRoot);
    EXPECT_EQ(bare.poolRoot->gameObject().name, "FootprintPoolRoot");
    EXPECT_EQ(bare.worldRoot->gameObject().name, "FootprintWorldRoot");

    // A foot too high above the snow for the ray: nothing under that foot; the other still prints.
    auto& high = s.Spawner({5, 0, 0}, [&](game::FootprintSpawner& sp) {
        sp.stampPrefab = &s.straightStamp;
        sp.poolSize = 2;
        auto& left = s.scene->CreateGameObject("FootL", &sp.transform());
        left.transform().SetLocalPosition({-0.15f, 2.0f, 0});
        auto& right = s.scene->CreateGameObject("FootR", &sp.transform());
        right.transform().SetLocalPosition({0.15f, 0.05f, 0});
        sp.footL = &left.transform();
        sp.footR = &right.transform();
    });
    high.OnFootstepL();
    EXPECT_TRUE(s.Shown().empty());
    high.OnFootstepR();
    ASSERT_EQ(s.Shown().size(), 1u);
    EXPECT_NEAR(s.Shown()[0]->transform().position().x, 5.15f, 1e-5f);

    // A plain template without the decal component still gives a decal that fades.
    const eng::Prefab plain("Plain", [](eng::GameObject&) {});
    auto& odd = s.Spawner({-5, 0, 0}, [&](game::FootprintSpawner& sp) {
        sp.stampPrefab = &plain;
        sp.poolSize = 1;
    });
    odd.SpawnFootprint(true);
    ASSERT_EQ(s.Shown().size(), 2u);
    game::FootprintStamp& made = *s.Shown()[1];
    EXPECT_NE(made.GetComponent<eng::MeshFilter>(), nullptr);
    s.RunFor(5.4f);
    EXPECT_NEAR(fp_test::Alpha(made), 0.5f, 0.02f);
}

}  // namespace
