#include "Level/LevelAtmosphere.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshBuilder.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/campfire/CampfireWorldMood.h"

namespace game {
namespace {

const eng::Color kFireHot = eng::Color::Hex(0xFFB23F);
const eng::Color kFireDeep = eng::Color::Hex(0xFF6A1A);

// Where the rig's camera looks: the snowfall hangs over it, a little ahead, so the flakes fill the view.
constexpr float kSnowHeight = 14.0f;
constexpr float kSnowAhead = 6.0f;
constexpr float kSnowRadius = 22.0f;

void BuildGlow(eng::Scene& scene, eng::Transform& root, CampfireManager& campfire, LevelAtmosphere& out) {
    const eng::Vector3 at = campfire.transform().position();
    eng::GameObject& glow = scene.CreateGameObject("CampfireGlow", &root);
    glow.transform().SetPosition(at + eng::Vector3{0.0f, 1.2f, 0.0f});
    out.fireGlow = &glow.AddComponent<eng::Light>();
    out.fireGlow->type = eng::LightType::Point;
    out.fireGlow->color = kFireHot;
    out.fireGlow->range = 6.5f;

    // Stacked discs fade from the fire outwards: a soft warm pool on the snow, under the delivery ring and
    // the deposit pad (both 2 cm up) so neither flickers where they overlap it.
    eng::GameObject& decal = scene.CreateGameObject("GlowDecal", &root);
    decal.transform().SetPosition(at);
    eng::MeshBuilder discs;
    discs.AddDisc(3.6f, 32, kFireDeep, {{0.0f, 0.004f, 0.0f}})
        .AddDisc(2.6f, 32, kFireDeep, {{0.0f, 0.007f, 0.0f}})
        .AddDisc(1.7f, 24, kFireHot, {{0.0f, 0.01f, 0.0f}});
    decal.AddComponent<eng::MeshFilter>().SetSharedMesh(discs.Build("CampfireGlow"));
    auto& renderer = decal.AddComponent<eng::MeshRenderer>();
    renderer.castShadows = false;
    renderer.SetSharedMaterial(
        eng::Material::Create(eng::ShaderKind::Transparent, eng::Color::white(), "Glow"));
    out.glowDecal = &renderer;
}

void BuildSnowfall(eng::Scene& scene, eng::Transform& rig, LevelAtmosphere& out) {
    // The rig looks down its forward; the flakes start over the ground point ahead of it.
    const eng::Vector3 eye = rig.position();
    eng::Vector3 ahead = rig.forward();
    ahead.y = 0.0f;
    const float along = eye.y > 0.0f && rig.forward().y < 0.0f ? eye.y / -rig.forward().y : 0.0f;
    const eng::Vector3 looked = eye + rig.forward() * along;
    eng::GameObject& go = scene.CreateGameObject("Snowfall", &rig);
    go.transform().SetPosition(looked + ahead.normalized() * kSnowAhead +
                               eng::Vector3{0.0f, kSnowHeight, 0.0f});
    go.transform().SetRotation(eng::Quaternion::Euler(90.0f, 0.0f, 0.0f));  // the cone points down
    auto& snow = go.AddComponent<eng::ParticleSystem>();
    snow.main.playOnAwake = false;  // the world mood starts it when the fire goes out
    snow.main.loop = true;
    snow.main.duration = 2.0f;
    snow.main.startLifetime = {8.5f, 10.0f};
    snow.main.startSpeed = {1.4f, 2.0f};
    snow.main.startSize = {0.1f, 0.22f};
    snow.main.startRotation = {0.0f, 360.0f};
    snow.main.startColor = {eng::Color(1.0f, 1.0f, 1.0f, 0.75f), eng::Color(1.0f, 1.0f, 1.0f, 0.95f)};
    // Flakes already falling stay where they are when the camera moves on.
    snow.main.simulationSpace = eng::ParticleSystemSimulationSpace::World;
    snow.main.maxParticles = 600;
    snow.emission.rateOverTime = 55.0f;
    snow.shape.shapeType = eng::ParticleSystemShapeType::Cone;
    snow.shape.radius = kSnowRadius;
    snow.shape.angle = 6.0f;
    snow.colorOverLifetime.enabled = true;
    snow.colorOverLifetime.end = eng::Color(1.0f, 1.0f, 1.0f, 0.4f);
    snow.render.blend = eng::ParticleBlend::Alpha;
    out.snowfall = &snow;
}

}  // namespace

LevelAtmosphere BuildAtmosphere(eng::Scene& scene, CampfireManager* campfire, eng::Transform* cameraRig) {
    LevelAtmosphere out;
    eng::GameObject& root = scene.CreateGameObject("Atmosphere");
    root.SetActive(false);
    out.settings = &root.AddComponent<eng::RenderSettings>();
    // The camera hangs about 39 m from the player: the fog starts past it and swallows the far edge.
    out.settings->fogStartDistance = 50.0f;
    out.settings->fogEndDistance = 115.0f;

    eng::GameObject& sun = scene.CreateGameObject("Sun", &root.transform());
    // From the upper left of the screen (the far left of the map), 50 degrees up.
    sun.transform().SetRotation(eng::Quaternion::Euler(50.0f, 135.0f, 0.0f));
    out.sun = &sun.AddComponent<eng::Light>();
    out.sun->shadows = eng::LightShadows::Soft;
    out.sun->shadowStrength = 0.45f;

    if (campfire) BuildGlow(scene, root.transform(), *campfire, out);
    if (cameraRig) BuildSnowfall(scene, *cameraRig, out);

    CampfireWorldMood& mood = root.AddComponent<CampfireWorldMood>();
    mood.campfire = campfire;
    mood.renderSettings = out.settings;
    mood.sun = out.sun;
    mood.snowfall = out.snowfall;
    mood.fireGlow = out.fireGlow;
    mood.glowDecal = out.glowDecal;
    out.mood = &mood;
    root.SetActive(true);
    return out;
}

}  // namespace game
