// One decal's life (full, fading, released into its pool), the colour it fades, the pool growing
// when every decal is in use, and the ground-fitted turn on slopes.
#include <gtest/gtest.h>

#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Rendering/Material.h"
#include "Tests/Scripts/Footprints/FootprintScene.h"

namespace {

using fp_test::Alpha;
using fp_test::FootprintScene;

TEST(FootprintStamp, StaysFadesAndReturnsToItsPool) {
    FootprintScene s;
    auto& spawner = s.Spawner({1, 0, 1}, [&](game::FootprintSpawner& sp) {
        sp.stampPrefab = &s.straightStamp;
        sp.poolSize = 1;
    });
    spawner.OnFootstepL();  // no foot set: below the walker itself
    auto shown = s.Shown();
    ASSERT_EQ(shown.size(), 1u);
    game::FootprintStamp& print = *shown[0];
    EXPECT_NEAR(print.transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(print.transform().position().y, 0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(Alpha(print), 1.0f);

    s.Frames(144);  // 4.8 s
    EXPECT_NEAR(Alpha(print), 1.0f, 1e-4f);
    s.Frames(18);  // 5.4 s
    EXPECT_NEAR(Alpha(print), 0.5f, 1e-3f);
    s.Frames(17);  // 5.97 s
    EXPECT_TRUE(print.gameObject().activeSelf());
    s.Frames(2);  // 6.03 s
    EXPECT_FALSE(print.gameObject().activeSelf());
    EXPECT_FALSE(print.isShown());
    EXPECT_EQ(print.transform().parent(), spawner.poolRoot.get());
    EXPECT_EQ(spawner.idleStampCount(), 1);

    // The next footstep takes the same decal again, fresh.
    spawner.OnFootstepR();
    EXPECT_TRUE(print.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Alpha(print), 1.0f);
    EXPECT_EQ(spawner.stampCount(), 1);
}

TEST(FootprintStamp, FadesThroughItsBlockLeavingTheSharedMaterialAlone) {
    struct Case {
        const char* name;
        bool baseColor;
        const char* property;
        eng::Color rgb;
    };
    const eng::Color tint{0.6f, 0.7f, 0.8f, 1.0f};
    for (const Case& c : {Case{"plain", false, "_Color", eng::Color::white()},
                          Case{"base colour", true, "_BaseColor", tint}}) {
        FootprintScene s;
        auto mat = eng::Material::Create(eng::ShaderKind::Transparent, eng::Color::white());
        if (c.baseColor) mat->SetColor("_BaseColor", tint);
        auto& spawner = s.Spawner({0, 0, 0}, [&](game::FootprintSpawner& sp) {
            sp.stampPrefab = &s.straightStamp;
            sp.matFootL = mat;
        });
        spawner.SpawnFootprint(true);
        game::FootprintStamp& print = *s.Shown().at(0);
        s.Frames(162);  // 5.4 s
        eng::MaterialPropertyBlock block;
        print.GetComponent<eng::MeshRenderer>()->GetPropertyBlock(block);
        const eng::Color faded = block.GetColor(c.property);
        EXPECT_NEAR(faded.a, 0.5f, 1e-3f) << c.name;
        EXPECT_NEAR(faded.r, c.rgb.r, 1e-5f) << c.name;
        EXPECT_NEAR(faded.b, c.rgb.b, 1e-5f) << c.name;
        EXPECT_EQ(print.GetComponent<eng::MeshRenderer>()->sharedMaterial(), mat) << c.name;
        EXPECT_FLOAT_EQ(mat->color().a, 1.0f) << c.name;
    }
}

TEST(FootprintStamp, OneMoreDecalIsMadeWhenAllAreInUse) {
    FootprintScene s;
    auto& spawner =
        s.Spawner({0, 0, 0}, [&](game::FootprintSpawner& sp) { sp.stampPrefab = &s.assets.stamp; });
    EXPECT_EQ(spawner.stampCount(), 48);
    for (int i = 0; i < 49; ++i)
        spawner.SpawnFootprint(i % 2 == 0);
    EXPECT_EQ(s.Shown().size(), 49u);
    EXPECT_EQ(spawner.stampCount(), 49);
    EXPECT_EQ(spawner.idleStampCount(), 0);
    s.RunFor(6.1f);
    EXPECT_EQ(spawner.idleStampCount(), 49);  // the extra one stays in the pool
}

// A walker at pos turned by facing, over ground tilted by pitch degrees about x.
struct SlopeCase {
    const char* name;
    float pitch;
    eng::Vector3 facing;  // Euler degrees of the walker
    eng::Vector3 toes;    // where the print's toes must point
};

TEST(FootprintStamp, LiesOnTheSlopeAndPointsWhereTheWalkerGoes) {
    const eng::Quaternion uphill = eng::Quaternion::Euler(-20.0f, 0.0f, 0.0f);
    const eng::Vector3 slopeUp = uphill * eng::Vector3::forward();
    const eng::Vector3 across = eng::Vector3::ProjectOnPlane(
        eng::Quaternion::Euler(0, 30, 0) * eng::Vector3::forward(), uphill * eng::Vector3::up());
    for (const SlopeCase& c : {SlopeCase{"up the slope", -20.0f, {0, 0, 0}, slopeUp},
                               SlopeCase{"across the slope", -20.0f, {0, 30, 0}, across.normalized()},
                               // Facing straight down into flat snow: nothing to point along.
                               SlopeCase{"into the ground", 0.0f, {90, 0, 0}, eng::Vector3::forward()}}) {
        FootprintScene s;
        s.ground.SetActive(false);
        eng::GameObject& hill = s.scene->CreateGameObject("Hill");
        hill.layer = game::LevelLayers::Ground;
        hill.transform().SetRotation(eng::Quaternion::Euler(c.pitch, 0, 0));
        auto& box = hill.AddComponent<eng::BoxCollider>();
        box.size = {20, 1, 20};
        box.center = {0, -0.5f, 0};           // the top face through the origin
        s.scene->physics().SyncTransforms();  // the edited box, before the first physics step
        auto& spawner = s.Spawner({0, 0.1f, 0}, [&](game::FootprintSpawner& sp) {
            sp.stampPrefab = &s.straightStamp;
            sp.transform().SetEulerAngles(c.facing);
        });
        spawner.SpawnFootprint(false);
        auto shown = s.Shown();
        ASSERT_EQ(shown.size(), 1u) << c.name;
        const eng::Transform& t = shown[0]->transform();
        const eng::Vector3 normal = hill.transform().up();
        EXPECT_LT(eng::Vector3::Angle(-t.forward(), normal), 0.05f) << c.name;
        EXPECT_LT(eng::Vector3::Angle(t.up(), c.toes), 0.05f) << c.name;
        EXPECT_LT(eng::Vector3::Angle(shown[0]->groundNormal(), normal), 0.05f) << c.name;
        // Lifted off the surface along its normal.
        EXPECT_NEAR(eng::Vector3::Dot(t.position(), normal), 0.01f, 1e-4f) << c.name;
    }
}

}  // namespace
