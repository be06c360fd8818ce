/*
 * Builds the campfire, its delivery zone and its deposit zone from code, as prefabs whose builder
 * functions fill an empty root object. The campfire builder makes three level looks, each a
 * stone-and-log mesh with its own flames, and registers them with the manager. PlaceCampfireSite
 * instantiates the three prefabs as separate objects and only then links them, since the links
 * need all of them to exist. Component types and child names used there must match what the
 * builders create.
 */
#include "Level/campfire/CampfirePrefabs.h"

#include <cmath>
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshBuilder.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/campfire/CampfireTriggerZone.h"
#include "Scripts/campfire/CampfireUpgradeZone.h"

namespace game {
namespace {

const eng::Color kStone{0x8C / 255.0f, 0x8F / 255.0f, 0x96 / 255.0f};
const eng::Color kLog{0xA6 / 255.0f, 0x6A / 255.0f, 0x3A / 255.0f};
const eng::Color kFireHot{1.0f, 0xB2 / 255.0f, 0x3F / 255.0f};
const eng::Color kFireDeep{1.0f, 0x6A / 255.0f, 0x1A / 255.0f};
const eng::Color kSnowShadow{0xC9 / 255.0f, 0xD8 / 255.0f, 0xE6 / 255.0f};
const eng::Color kAccent{1.0f, 0x8A / 255.0f, 0x2A / 255.0f};
const eng::Color kGem{0x3F / 255.0f, 0xD6 / 255.0f, 0xE0 / 255.0f};

// Requests a material on every call, unlike the shared mesh pointer it is given. The white base
// leaves the mesh's vertex colours untinted.
void AddMesh(eng::GameObject& go, std::shared_ptr<const eng::Mesh> mesh,
             eng::ShaderKind shader = eng::ShaderKind::Lit) {
    go.AddComponent<eng::MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<eng::MeshRenderer>().SetSharedMaterial(
        eng::Material::Create(shader, eng::Color::white()));
}

// A ring of stones with crossed logs; both grow with the level.
std::shared_ptr<const eng::Mesh> CampfireLook(int level) {
    // Levels 1, 2 and 3 scale by 1.0, 1.25 and 1.5, so the stone ring's radius goes 0.8, 1.0, 1.2.
    // The stone count goes 8, 9, 10 and the log count 3, 4, 5.
    const float grow = 1.0f + 0.25f * static_cast<float>(level - 1);
    eng::MeshBuilder builder;
    const int stones = 7 + level;
    for (int i = 0; i < stones; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(stones);
        const eng::Vector3 at{std::cos(angle) * 0.8f * grow, 0.12f, std::sin(angle) * 0.8f * grow};
        builder.AddSphere(0.18f * grow, 0, kStone, {at});
    }
    const int logs = 2 + level;
    for (int i = 0; i < logs; ++i) {
        // Half a turn is enough because a log looks the same from both ends: three logs lie at 0,
        // 60 and 120 degrees. The 90 degree pitch lays the upright cylinder flat.
        const float yaw = 180.0f * static_cast<float>(i) / static_cast<float>(logs);
        builder.AddCylinder(0.09f * grow, 1.1f * grow, 6, kLog,
                            {{0.0f, 0.15f, 0.0f}, eng::Quaternion::Euler(90.0f, yaw, 0.0f)});
    }
    return builder.Build("CampfireLevel" + std::to_string(level));
}

void AddFlames(eng::GameObject& look, int level) {
    eng::GameObject& flames = look.scene().CreateGameObject("Flames", &look.transform());
    flames.transform().SetLocalPosition({0.0f, 0.25f, 0.0f});
    flames.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone points up
    auto& ps = flames.AddComponent<eng::ParticleSystem>();
    // The campfire decides when the flames burn: they never start by themselves.
    ps.main.playOnAwake = false;
    ps.main.loop = true;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = {0.5f, 0.9f};
    ps.main.startSpeed = {0.8f, 1.6f};
    ps.main.startSize = {0.25f + 0.08f * static_cast<float>(level), 0.45f + 0.1f * static_cast<float>(level)};
    ps.main.startColor = {kFireHot, kFireDeep};
    // The cap stays above what the emission rate can keep alive. At level 3 that is 55 particles a
    // second for at most 0.9 s, about 50 against a cap of 120; raising the rate or the lifetime
    // needs this checked again.
    ps.main.maxParticles = 60 + 20 * level;
    ps.emission.rateOverTime = 25.0f + 10.0f * static_cast<float>(level);
    ps.shape.shapeType = eng::ParticleSystemShapeType::Cone;
    ps.shape.radius = 0.3f + 0.1f * static_cast<float>(level);
    ps.shape.angle = 12.0f;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.end = 0.2f;
    ps.render.blend = eng::ParticleBlend::Additive;
}

void BuildCampfire(eng::GameObject& root) {
    auto& campfire = root.AddComponent<CampfireManager>();
    // Each pair is a level and its wood per minute.
    campfire.levelSettings = {{1, 3}, {2, 5}, {3, 8}};
    eng::GameObject& center = root.scene().CreateGameObject("CampfireCenter", &root.transform());
    center.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
    for (int level = 1; level <= 3; ++level) {
        eng::GameObject& look =
            root.scene().CreateGameObject("CampfireLevel" + std::to_string(level), &root.transform());
        AddMesh(look, CampfireLook(level));
        AddFlames(look, level);
        // Just the first look starts active, so the three do not overlap at the same spot.
        look.SetActive(level == 1);
        // The order of insertion matters: index 0 holds level 1, index 1 level 2 and index 2 level
        // 3.
        campfire.campfireLevelObjects.push_back(&look);
    }
    // The effect sits on the "Flames" child, so the search has to go below the look itself.
    campfire.fireEffect = campfire.campfireLevelObjects[0]->GetComponentInChildren<eng::ParticleSystem>(true);
}

void BuildDeliveryZone(eng::GameObject& root) {
    auto& zone = root.AddComponent<CampfireTriggerZone>();
    eng::GameObject& ring = root.scene().CreateGameObject("Ring", &root.transform());
    ring.transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    // The ring's radius is read from the zone component, so the component must be added first. The
    // mesh is built once here; changing activationDistance on a placed zone does not resize it.
    AddMesh(ring, eng::MeshBuilder()
                      .AddTorus(zone.activationDistance, 0.05f, 32, 4, kSnowShadow)
                      .Build("DeliveryRing"));
}

void BuildDepositZone(eng::GameObject& root) {
    root.AddComponent<CampfireUpgradeZone>();
    auto& volume = root.AddComponent<eng::BoxCollider>();
    volume.isTrigger = true;
    // The box is 2.2 wide to match the pad's disc of radius 1.1, so change both together. Raising
    // the centre by 1.0, half the height, makes the volume stand on the ground instead of sinking
    // into it.
    volume.size = {2.2f, 2.0f, 2.2f};
    volume.center = {0.0f, 1.0f, 0.0f};
    eng::GameObject& pad = root.scene().CreateGameObject("Pad", &root.transform());
    pad.transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    AddMesh(pad, eng::MeshBuilder()
                     .AddDisc(1.1f, 24, kAccent)
                     .AddOctahedron(0.25f, kGem, {{0.0f, 0.6f, 0.0f}})
                     .Build("DepositPad"));
}

}  // namespace

const eng::Prefab& CampfirePrefab() {
    // Static, because callers receive a reference and Instantiate is given its address. The recipe
    // is created on the first call and reused afterwards.
    static const eng::Prefab prefab{"Campfire", BuildCampfire};
    return prefab;
}

const eng::Prefab& CampfireDeliveryZonePrefab() {
    static const eng::Prefab prefab{"CampfireDeliveryZone", BuildDeliveryZone};
    return prefab;
}

const eng::Prefab& CampfireDepositZonePrefab() {
    static const eng::Prefab prefab{"CampfireDepositZone", BuildDepositZone};
    return prefab;
}

CampfireSite PlaceCampfireSite(eng::Scene& scene, const eng::Vector3& position,
                               const eng::Vector3& depositOffset) {
    CampfireSite site;
    const eng::Quaternion identity = eng::Quaternion::identity();
    eng::GameObject* campfireGo = scene.Instantiate(&CampfirePrefab(), position, identity);
    eng::GameObject* deliveryGo = scene.Instantiate(&CampfireDeliveryZonePrefab(), position, identity);
    // With the default offset, a site at (10, 0, 5) gets its deposit zone at (13.5, 0, 5).
    eng::GameObject* depositGo =
        scene.Instantiate(&CampfireDepositZonePrefab(), position + depositOffset, identity);
    site.campfire = campfireGo->GetComponent<CampfireManager>();
    site.delivery = deliveryGo->GetComponent<CampfireTriggerZone>();
    site.deposit = depositGo->GetComponent<CampfireUpgradeZone>();
    // The name must equal the one given to the child in BuildCampfire. Both zones measure from
    // this point rather than from the root.
    site.center = campfireGo->transform().Find("CampfireCenter");

    site.campfire->upgradeZoneGO = depositGo;
    site.delivery->campfire = site.campfire;
    site.delivery->campfireCenter = site.center;
    site.deposit->campfireCenter = site.center;
    // The site holds plain pointers into the scene and owns nothing; they are valid while those
    // objects exist.
    return site;
}

}  // namespace game
