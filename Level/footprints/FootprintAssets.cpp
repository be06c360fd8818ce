#include "Level/footprints/FootprintAssets.h"

#include <cstdint>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshBuilder.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Level/LevelLayers.h"
#include "Scripts/world/FootprintStamp.h"
#include "Scripts/world/SmokeFx.h"

namespace game {

namespace {

// A shade deeper than the snow's blue shadows (#C9D8E6), half see-through: pressed snow.
const eng::Color kPrint = eng::Color::Hex(0xA9BDD1, 0.55f);
const eng::Color kSteam = eng::Color::Hex(0xFFFFFF, 0.8f);

// A sole and a heel, one unit long, standing upright and facing -z with the toes up (+y), the way
// a decal lies before the stamp lays it flat. The two ovals do not overlap, so no spot is blended twice.
std::shared_ptr<const eng::Mesh> PrintMesh() {
    const eng::Quaternion upright = eng::Quaternion::AngleAxis(-90.0f, eng::Vector3::right());
    return eng::MeshBuilder()
        .AddDisc(0.5f, 14, kPrint, {{0.0f, 0.12f, 0.0f}, upright, {0.5f, 1.0f, 0.62f}})
        .AddDisc(0.5f, 12, kPrint, {{0.0f, -0.4f, 0.0f}, upright, {0.36f, 1.0f, 0.36f}})
        .Build("Footprint");
}

std::shared_ptr<eng::Material> PrintMaterial(const char* name) {
    // White: the colour is in the mesh, and the stamp fades it through "_Color"'s alpha.
    return eng::Material::Create(eng::ShaderKind::Transparent, eng::Color::white(), name);
}

}  // namespace

FootprintAssets::FootprintAssets()
    : footLeft(PrintMaterial("FootprintLeft")),
      footRight(PrintMaterial("FootprintRight")),
      melt(eng::Material::Create(eng::ShaderKind::Particle, eng::Color::white(), "Steam")),
      printMesh(PrintMesh()),
      groundMask(static_cast<int>(LevelLayers::Mask(LevelLayers::Ground))) {
    stamp = eng::Prefab("Footprint", [this](eng::GameObject& root) {
        root.AddComponent<eng::MeshFilter>().SetSharedMesh(printMesh);
        auto& mr = root.AddComponent<eng::MeshRenderer>();
        mr.SetSharedMaterial(footLeft);
        mr.castShadows = false;
        root.AddComponent<FootprintStamp>();
    });

    smoke = eng::Prefab("SteamPuff", [this](eng::GameObject& root) {
        root.AddComponent<SmokeFx>();
        eng::GameObject& steam = root.scene().CreateGameObject("Steam", &root.transform());
        // The cone opens along +z: turned to rise.
        steam.transform().SetLocalRotation(eng::Quaternion::AngleAxis(-90.0f, eng::Vector3::right()));
        auto& ps = steam.AddComponent<eng::ParticleSystem>();
        ps.main.duration = 0.25f;
        ps.main.loop = false;
        ps.main.playOnAwake = false;
        ps.main.startLifetime = {0.7f, 1.1f};
        ps.main.startSpeed = {0.25f, 0.6f};
        ps.main.startSize = {0.12f, 0.22f};
        ps.main.startColor = kSteam;
        ps.main.gravityModifier = -0.03f;  // warm air drifts up
        ps.main.simulationSpace = eng::ParticleSystemSimulationSpace::World;
        ps.main.maxParticles = 8;
        ps.emission.rateOverTime = 0.0f;
        ps.emission.bursts = {{0.0f, 4}};
        ps.shape.shapeType = eng::ParticleSystemShapeType::Cone;
        ps.shape.radius = 0.12f;
        ps.shape.angle = 20.0f;
        ps.colorOverLifetime.enabled = true;
        ps.colorOverLifetime.start = eng::Color::white();
        ps.colorOverLifetime.end = {1.0f, 1.0f, 1.0f, 0.0f};
        ps.sizeOverLifetime.enabled = true;
        ps.sizeOverLifetime.start = 0.6f;
        ps.sizeOverLifetime.end = 1.8f;
        ps.render.material = melt;
    });
}

FootprintAssets::~FootprintAssets() = default;

}  // namespace game
