// How the default level looks from the player's camera: the top-down view, the light and air, the
// campfire's glow on the snow and the frozen world while the fire is out, and the pines that let the
// player be seen under them.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Level/world/TreeTopFade.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/campfire/CampfireWorldMood.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/world/Tree.h"
#include "Tests/Level/LevelFixture.h"

namespace {

using level_test::Level;

float GroundDistance(eng::Vector3 a, eng::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

struct Look {
    Level level;
    eng::Camera* camera = nullptr;
    eng::Vector3 player;
    eng::Vector3 campfire;
    game::CampfireWorldMood* mood = nullptr;

    Look() {
        level.Frames(1);
        camera = eng::Camera::main(level.scene());
        player = level.scene().FindWithTag("Player")->transform().position();
        campfire = level.scene().FindObjectOfType<game::CampfireManager>()->transform().position();
        mood = level.scene().FindObjectOfType<game::CampfireWorldMood>();
    }
};

TEST(LevelLook, TheCameraLooksDownAtThePlayerFiftyDegreesFromAboveWithTheFogBeyondHim) {
    Look look;
    ASSERT_NE(look.camera, nullptr);
    const eng::Transform& eye = look.camera->transform();
    const eng::Vector3 forward = eye.forward();
    EXPECT_NEAR(std::asin(-forward.y) * eng::Mathf::Rad2Deg, 50.0f, 0.5f);
    // Where the view's centre meets the snow.
    const float along = eye.position().y / -forward.y;
    const eng::Vector3 looked = eye.position() + forward * along;
    EXPECT_LT(GroundDistance(looked, look.player), 1.5f);

    const eng::RenderSettings* air = eng::RenderSettings::Find(look.level.scene());
    ASSERT_NE(air, nullptr);
    EXPECT_TRUE(air->fog);
    EXPECT_GT(air->fogStartDistance, along + 3.0f) << "the player and the camp stand clear of the fog";
    EXPECT_GT(air->fogEndDistance, air->fogStartDistance + 30.0f) << "a gentle fade, not a wall";
    EXPECT_LT(air->fogEndDistance, 120.0f) << "the far edge of the view fades into the sky";
    ASSERT_NE(look.mood, nullptr);
    EXPECT_EQ(look.mood->warm.fog, look.mood->warm.sky) << "the fog melts into the sky";
}

TEST(LevelLook, TheSunShinesFromTheUpperLeftOfTheScreen) {
    Look look;
    const eng::Light* sun = look.mood ? look.mood->sun.get() : nullptr;
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->type, eng::LightType::Directional);
    EXPECT_TRUE(sun->castsShadows());
    const eng::Vector3 travel = sun->direction();
    const eng::Transform& eye = look.camera->transform();
    EXPECT_LT(travel.y, -0.5f) << "from high up";
    EXPECT_GT(eng::Vector3::Dot(travel, eye.right()), 0.3f) << "towards the right of the screen";
    EXPECT_LT(eng::Vector3::Dot(travel, eye.up()), 0.0f) << "towards the bottom of the screen";
}

TEST(LevelLook, TheBurningFireWarmsTheSnowAroundTheCampAndItsGoingOutFreezesTheWorld) {
    Look look;
    game::CampfireWorldMood& mood = *look.mood;
    ASSERT_TRUE(mood.fireGlow && mood.glowDecal && mood.snowfall && mood.renderSettings);
    const float delivery = 2.0f;

    const eng::Light& glow = *mood.fireGlow;
    EXPECT_EQ(glow.type, eng::LightType::Point);
    EXPECT_LT(GroundDistance(glow.transform().position(), look.campfire), 0.1f);
    EXPECT_GT(glow.range, delivery + 2.0f) << "reaches the snow past the delivery ring";
    EXPECT_EQ(glow.color, eng::Color::Hex(0xFFB23F));
    const eng::GameObject& decal = mood.glowDecal->gameObject();
    EXPECT_LT(GroundDistance(decal.transform().position(), look.campfire), 0.1f);
    const auto mesh = decal.GetComponent<eng::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->bounds().extents.x, delivery);
    EXPECT_LT(mesh->bounds().max().y, 0.05f) << "lies on the snow";

    // A new game: the fire is out, the world is frozen and it snows over the view.
    EXPECT_TRUE(mood.frozen());
    EXPECT_EQ(glow.intensity, 0.0f);
    EXPECT_EQ(mood.renderSettings->ambientLight, mood.cold.ambient);
    EXPECT_GT(mood.cold.ambient.b - mood.cold.ambient.r, mood.warm.ambient.b - mood.warm.ambient.r)
        << "colder means bluer";
    EXPECT_LT(mood.cold.ambient.grayscale(), mood.warm.ambient.grayscale());
    look.level.Seconds(6.0);
    const eng::ParticleSystem& snow = *mood.snowfall;
    EXPECT_GT(snow.particleCount(), 100);
    EXPECT_LT(snow.particleCount(), snow.main.maxParticles) << "light snow: the pool never runs dry";
    for (const eng::Particle& flake : snow.particles()) {
        const eng::Vector3 at = snow.WorldPosition(flake);
        ASSERT_LT(flake.velocity.y, 0.0f);
        ASSERT_LT(GroundDistance(at, look.player), 35.0f) << "around the view";
        ASSERT_GT(at.y, -1.0f) << "flakes end at the snow";
    }

    // A minute's wood in the bank: the fire lights and the world warms over a second.
    auto* fire = look.level.scene().FindObjectOfType<game::CampfireManager>();
    game::PlayerInventory::Instance->TryAdd(game::ResourceType::Wood, fire->GetRequiredWoodToRelight());
    look.level.Frames(2);
    ASSERT_TRUE(fire->IsBurning());
    look.level.Seconds(0.5);
    EXPECT_GT(mood.warmth(), 0.0f);
    EXPECT_LT(mood.warmth(), 1.0f);
    look.level.Seconds(0.6);
    EXPECT_EQ(mood.warmth(), 1.0f);
    EXPECT_EQ(glow.intensity, mood.fireGlowIntensity);
    EXPECT_EQ(mood.renderSettings->skyColor, mood.warm.sky);
    EXPECT_FALSE(snow.isEmitting());
}

// A pine between the camera and the player turns see-through, and gets its own look back once the
// player walks out from under it to its far side.
TEST(LevelLook, APineBetweenTheCameraAndThePlayerTurnsSeeThroughUntilThePlayerMovesOn) {
    Look look;
    eng::Scene& scene = look.level.scene();
    game::Tree* tree = scene.FindObjectOfType<game::Tree>();
    ASSERT_NE(tree, nullptr);
    auto* renderer = tree->GetComponent<eng::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto own = renderer->sharedMaterials();
    ASSERT_FALSE(own.front()->isTransparent());
    eng::Transform& player = scene.FindWithTag("Player")->transform();
    const eng::Vector3 trunk = tree->transform().position();
    // The camera looks from the south (-z): standing just north of the trunk, the player is under its top.
    player.SetPosition(trunk + eng::Vector3{0.0f, 0.0f, 1.8f});
    look.level.Frames(2);
    EXPECT_TRUE(renderer->sharedMaterials().front()->isTransparent());
    EXPECT_GE(scene.FindObjectOfType<game::TreeTopFade>()->FadedCount(), 1);

    player.SetPosition(trunk + eng::Vector3{0.0f, 0.0f, -3.0f});
    look.level.Frames(2);
    EXPECT_EQ(renderer->sharedMaterials(), own);
}

}  // namespace
