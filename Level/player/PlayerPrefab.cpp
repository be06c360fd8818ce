/*
 * Builds the player's object tree in code and offers it as one shared prefab. PlayerPrefab pairs
 * the BuildPlayer recipe with a tag and a layer; the recipe puts the mover, animator and
 * PlayerController on the root, then hangs the model, held weapons, reach volumes and effects
 * below it. PlayerController has to exist before those children, because the triggers keep its
 * address and its own fields are filled with pointers to the children as they are made. Body mesh,
 * flash material and prefab are function-local statics, made on first use and shared from then on.
 */
#include "Level/player/PlayerPrefab.h"

#include <memory>
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshBuilder.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Level/LevelLayers.h"
#include "Scripts/common/WeaponType.h"
#include "Scripts/companions/FrozenCompanion.h"
#include "Scripts/companions/PlayerCarrier.h"
#include "Scripts/monsters/MonsterAttackRangeTrigger.h"
#include "Scripts/player/AttackRangeTrigger.h"
#include "Scripts/player/PlayerAnimator.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/player/TreeHarvestRangeTrigger.h"

namespace game {
namespace {

// These colours are handed to the mesh parts, the flash material and the particles. Several serve
// twice: kTrunk colours the grips and also the whole head of the "GatheringAxe".
const eng::Color kCoat = eng::Color::Hex(0x3B6FB6);
const eng::Color kScarf = eng::Color::Hex(0xFF8A2A);
const eng::Color kFace = eng::Color::Hex(0xF2D2B6);
const eng::Color kEye = eng::Color::Hex(0x1D2B3A);
const eng::Color kPack = eng::Color::Hex(0x7A5230);
const eng::Color kTrunk = eng::Color::Hex(0x6B4A2E);
const eng::Color kSteel = eng::Color::Hex(0xB8C2CC);
const eng::Color kDark = eng::Color::Hex(0x3A3F47);
const eng::Color kHitTint = eng::Color::Hex(0xFF6F6F);
const eng::Color kHealMint = eng::Color::Hex(0x4FD67A);
const eng::Color kHealWarm = eng::Color::Hex(0xFFE08A);
const eng::Color kGold = eng::Color::Hex(0xFFD24A);
const eng::Color kGoldPale = eng::Color::Hex(0xFFF3B0);

// The part colours are already given to the mesh builder, so the material stays plain white and
// does not tint them.
void Attach(eng::GameObject& go, std::shared_ptr<const eng::Mesh> mesh) {
    go.AddComponent<eng::MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<eng::MeshRenderer>().SetSharedMaterial(
        eng::Material::Create(eng::ShaderKind::Lit, eng::Color::white()));
}

// The new object goes into the parent's own scene, and localPos is measured from the parent, so
// moving a parent carries its children along.
eng::GameObject& Child(eng::GameObject& parent, const std::string& name, const eng::Vector3& localPos) {
    eng::GameObject& go = parent.scene().CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(localPos);
    return go;
}

// Feet stand at y = 0 and the face looks along +z, the same forward side on which BuildPlayer puts
// the attack point. The eyes at z = 0.44 sit about on the surface of the face sphere, half sunk
// into it; moving the face means moving them too.
std::shared_ptr<const eng::Mesh> BodyMesh() {
    static const std::shared_ptr<const eng::Mesh> mesh =
        eng::MeshBuilder()
            .AddCapsule(0.4f, 1.5f, 10, kCoat, {{0.0f, 0.75f, 0.0f}})
            .AddSphere(0.27f, 1, kFace, {{0.0f, 1.22f, 0.2f}})
            .AddSphere(0.05f, 0, kEye, {{-0.1f, 1.28f, 0.44f}})
            .AddSphere(0.05f, 0, kEye, {{0.1f, 1.28f, 0.44f}})
            .AddTorus(0.36f, 0.08f, 12, 5, kScarf, {{0.0f, 1.0f, 0.0f}})
            .AddBox({0.14f, 0.45f, 0.06f}, kScarf,
                    {{0.15f, 0.8f, 0.38f}, eng::Quaternion::Euler(10.0f, 0.0f, 8.0f)})
            .AddBox({0.55f, 0.6f, 0.3f}, kPack, {{0.0f, 0.85f, -0.45f}})
            .Build("PlayerBody");
    return mesh;
}

// Hand-held models, held along +z from the hand.
std::shared_ptr<const eng::Mesh> WeaponMesh(const std::string& name) {
    eng::MeshBuilder b;
    // A quarter turn about x lays the cylinder's long axis along z. The 0.9 long barrel centred at
    // 0.35 then runs from -0.1 behind the hand to 0.8 in front of it.
    const eng::Quaternion along = eng::Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // The shape is chosen by name alone. A name that matches none of those tested here or below
    // still gets a model: a grip with the small steel head.
    if (name == "Shotgun" || name == "Bazooka") {
        const float r = name == "Bazooka" ? 0.14f : 0.05f;
        b.AddCylinder(r, 0.9f, 8, kDark, {{0.0f, 0.0f, 0.35f}, along});
        b.AddBox({0.1f, 0.18f, 0.3f}, kTrunk, {{0.0f, -0.1f, -0.05f}});
    } else {
        b.AddCylinder(0.04f, 0.8f, 6, kTrunk, {{0.0f, 0.0f, 0.3f}, along});
        const bool hammer = name == "Hammer";
        // The head's centre at z = 0.68 lies near the grip's far end at 0.7. A hammer head is
        // centred on the grip, while the axe-like heads sit 0.1 higher, so that the blade stands
        // off to one side.
        const eng::Vector3 head = name == "BattleAxe" ? eng::Vector3{0.06f, 0.45f, 0.3f}
                                  : hammer            ? eng::Vector3{0.22f, 0.22f, 0.35f}
                                                      : eng::Vector3{0.05f, 0.28f, 0.2f};
        b.AddBox(head, name == "GatheringAxe" ? kTrunk : kSteel, {{0.0f, hammer ? 0.0f : 0.1f, 0.68f}});
    }
    return b.Build("Weapon_" + name);
}

// The flash every renderer of the player shows for a moment when a blow lands: a flat warm red.
const std::shared_ptr<eng::Material>& HitFlashMaterial() {
    // One material serves all players built from this recipe, so changing its colour at run time
    // would change the flash for each of them.
    static const std::shared_ptr<eng::Material> material =
        eng::Material::Create(eng::ShaderKind::Unlit, kHitTint, "PlayerHitFlash");
    return material;
}

// An effect under the player that the player starts and stops itself.
eng::ParticleSystem& Effect(eng::GameObject& root, const char* name, const eng::Vector3& localPos) {
    eng::GameObject& go = Child(root, name, localPos);
    go.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // cones and hemispheres open upwards
    auto& ps = go.AddComponent<eng::ParticleSystem>();
    // Nothing may show when the player appears; the effect waits until it is played through the
    // pointer kept in PlayerController.
    ps.main.playOnAwake = false;
    // In world space the particles already born stay where they are while the player runs on,
    // instead of being dragged along.
    ps.main.simulationSpace = eng::ParticleSystemSimulationSpace::World;
    ps.render.blend = eng::ParticleBlend::Alpha;  // added light would vanish against the snow
    // This only switches the size curve on; the callers set the end value that makes their
    // particles shrink.
    ps.sizeOverLifetime.enabled = true;
    return ps;
}

// Mint and warm sparkles rising around the body while the camp heals the player.
eng::ParticleSystem& HealEffect(eng::GameObject& root) {
    eng::ParticleSystem& ps = Effect(root, "HealEffect", {0.0f, 0.1f, 0.0f});
    // It loops until stopped, so whoever starts it must also stop it.
    ps.main.loop = true;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = {0.6f, 1.0f};
    ps.main.startSpeed = {1.2f, 2.2f};
    ps.main.startSize = {0.25f, 0.45f};
    ps.main.startColor = {kHealMint, kHealWarm};
    // The cap leaves headroom: 45 particles a second living at most 1 second give about 45 at
    // once. Raise it together with the rate or the lifetime, or emission will be cut short.
    ps.main.maxParticles = 60;
    ps.emission.rateOverTime = 45.0f;
    ps.shape.shapeType = eng::ParticleSystemShapeType::Cone;
    ps.shape.radius = 0.55f;
    ps.shape.angle = 8.0f;
    ps.sizeOverLifetime.end = 0.2f;
    return ps;
}

// A golden burst from the chest at every level gained, with a short glitter after it.
eng::ParticleSystem& LevelUpEffect(eng::GameObject& root) {
    eng::ParticleSystem& ps = Effect(root, "LevelUpEffect", {0.0f, 0.9f, 0.0f});
    // As it loops, the burst at time 0 comes again with each 1.5 second pass until the effect is
    // stopped.
    ps.main.loop = true;
    ps.main.duration = 1.5f;
    ps.main.startLifetime = {0.5f, 0.9f};
    ps.main.startSpeed = {3.0f, 6.0f};
    ps.main.startSize = {0.35f, 0.7f};
    ps.main.startColor = {kGold, kGoldPale};
    ps.main.gravityModifier = 0.35f;
    // 50 from the burst plus about 11 from the trickle (12 a second, 0.9 seconds at most) stay
    // below this cap. The earlier burst has died out before the next pass begins.
    ps.main.maxParticles = 90;
    ps.emission.rateOverTime = 12.0f;
    ps.emission.bursts.push_back({0.0f, 50, 1, 0.01f});
    ps.shape.shapeType = eng::ParticleSystemShapeType::Hemisphere;
    ps.shape.radius = 0.35f;
    ps.sizeOverLifetime.end = 0.1f;
    return ps;
}

void BuildPlayer(eng::GameObject& root) {
    auto& mover = root.AddComponent<eng::CharacterController>();
    mover.radius = 0.4f;
    mover.height = 1.6f;
    // The centre lies at half the height, which puts the bottom of the capsule at the root's
    // origin. The root position is thus the point where the player stands.
    mover.center = {0.0f, 0.8f, 0.0f};
    root.AddComponent<eng::Animator>(DefaultPlayerAnimator());
    auto& player = root.AddComponent<PlayerController>();

    eng::GameObject& model = Child(root, "Model", {});
    Attach(model, BodyMesh());

    // The holder hangs under the model, not the root, so the weapons follow whatever moves the
    // model.
    eng::GameObject& holder = Child(model, "WeaponHolder", {0.42f, 0.8f, 0.15f});
    player.weaponHolder = &holder.transform();
    // The harvest tool's name is read from the component, so the child and the field that names it
    // cannot drift apart.
    std::vector<std::string> names{player.harvestWeaponObjectName};
    for (WeaponType type : kAllWeaponTypes)
        names.emplace_back(WeaponTypeName(type));
    for (const std::string& name : names) {
        eng::GameObject& weapon = Child(holder, name, {});
        Attach(weapon, WeaponMesh(name));
        // All held models start hidden, stacked at the same spot; one shows only after it has been
        // activated.
        weapon.SetActive(false);
    }

    player.attackPoint = &Child(root, "AttackPoint", {0.0f, 0.8f, 1.0f}).transform();
    // A rescued ice block rides here, on the same object as the capsule that walks into it.
    root.AddComponent<PlayerCarrier>().carryAnchor =
        &Child(root, "CarryAnchor", {0.0f, 1.25f, -0.55f}).transform();

    // Trees are reached around the body and, a little further, in front of it.
    eng::GameObject& around = Child(root, "TreeHarvestRange", {0.0f, 0.8f, 0.0f});
    auto& aroundVolume = around.AddComponent<eng::SphereCollider>();
    aroundVolume.isTrigger = true;
    aroundVolume.radius = 1.4f;
    around.AddComponent<TreeHarvestRangeTrigger>().playerController = &player;

    eng::GameObject& ahead = Child(root, "AttackRange", {0.0f, 0.8f, 1.1f});
    auto& aheadVolume = ahead.AddComponent<eng::BoxCollider>();
    aheadVolume.isTrigger = true;
    // Centred 1.1 ahead, the box covers z from 0.4 to 1.8: from the body's surface to 0.4 beyond
    // the sphere's reach of 1.4. Triggers do not block movement.
    aheadVolume.size = {1.4f, 1.6f, 1.4f};
    ahead.AddComponent<AttackRangeTrigger>().playerController = &player;

    eng::GameObject& detection = Child(root, "MonsterDetection", {0.0f, 0.8f, 0.0f});
    auto& sphere = detection.AddComponent<eng::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 3.0f;
    detection.AddComponent<MonsterAttackRangeTrigger>().playerController = &player;
    // The player gets the sphere itself besides the tracker's link back, so both refer to the same
    // 3.0 radius volume.
    player.monsterDetectionCollider = &sphere;
    // Despite its name the field receives a layer mask, not a layer index.
    player.monsterLayer = static_cast<int>(LevelLayers::Mask(LevelLayers::Monster));

    player.hitOverlayMaterial = HitFlashMaterial();
    player.healEffectPS = &HealEffect(root);
    player.levelUpEffectPS = &LevelUpEffect(root);
}

}  // namespace

const eng::Prefab& PlayerPrefab() {
    // BuildPlayer is handed over as a function and not run here; the lambda lets tag and layer be
    // set before the prefab becomes const.
    static const eng::Prefab prefab = [] {
        eng::Prefab p{"Player", BuildPlayer};
        p.tag = "Player";
        p.layer = LevelLayers::Player;
        return p;
    }();
    return prefab;
}

}  // namespace game
