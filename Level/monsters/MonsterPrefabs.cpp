/*
 * Builds the monsters, their loot and their effects as prefabs in code, and places the zones that
 * spawn them. MakeMonsterPrefab combines a stats row, a mesh and an animator controller; its
 * lambda turns them into a configured Monster each time an instance is made. The shared prefabs
 * live in function-local statics, so pools and zones can hold plain pointers to them. A zone
 * refers to its monsters by pool tag as well, so AddMonsterPools and PlaceMonsterZone must use the
 * same tag functions. Zone numbers pass through ClampZone before they index the three-entry
 * arrays.
 */
#include "Level/monsters/MonsterPrefabs.h"

#include <algorithm>

#include <fmt/format.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshBuilder.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Level/LevelLayers.h"
#include "Scripts/camera/BillboardUI.h"
#include "Scripts/monsters/AnimEventRelay.h"
#include "Scripts/monsters/DeathPuff.h"
#include "Scripts/monsters/ZoneManager.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Scripts/world/Wood.h"

namespace game {
namespace {

const eng::Color kEye = eng::Color::Hex(0x1D2B3A);
const eng::Color kWhite = eng::Color::Hex(0xFFFFFF);
const eng::Color kBeak = eng::Color::Hex(0xFF8A2A);
const eng::Color kGold = eng::Color::Hex(0xFFC83D);
const eng::Color kHorn = eng::Color::Hex(0xF2E6D0);
const eng::Color kMeat = eng::Color::Hex(0xE0566B);
const eng::Color kBone = eng::Color::Hex(0xF4EEE4);
const eng::Color kGem = eng::Color::Hex(0x3FD6E0);
const eng::Color kTrack = eng::Color::Hex(0xC9D8E6);
const eng::Color kHealth = eng::Color::Hex(0xFF3B30);

// Any number maps to a zone that exists: 0 gives 1 and 7 gives 3. The array lookups below subtract
// 1 from the result, so they depend on this range.
int ClampZone(int zone) {
    return std::clamp(zone, 1, 3);
}

eng::Color ZoneColor(int zone) {
    switch (ClampZone(zone)) {
        case 1:
            return eng::Color::Hex(0x7EC8F2);  // sky blue
        case 2:
            return eng::Color::Hex(0x8E6BD8);  // violet
        default:
            return eng::Color::Hex(0xC8283C);  // crimson
    }
}

// The mesh is shared between instances, not copied. Its parts already carry their colours from
// MeshBuilder, so the material stays white and leaves them unchanged.
void AddMesh(eng::GameObject& go, std::shared_ptr<const eng::Mesh> mesh) {
    go.AddComponent<eng::MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<eng::MeshRenderer>().SetSharedMaterial(
        eng::Material::Create(eng::ShaderKind::Lit, kWhite));
}

void AddEyes(eng::MeshBuilder& b, float y, float z, float spread, float size) {
    b.AddSphere(size, 0, kEye, {{-spread, y, z}});
    b.AddSphere(size, 0, kEye, {{spread, y, z}});
}

// Spaces five points evenly around the band: 360 / 5 = 72 degrees apart, on a circle of 0.17 that
// lies inside the band's radius of 0.22.
void AddCrown(eng::MeshBuilder& b, float y) {
    b.AddCylinder(0.22f, 0.1f, 10, kGold, {{0.0f, y, 0.0f}});
    for (int i = 0; i < 5; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 5.0f;
        b.AddCone(0.06f, 0.16f, 5, kGold, {{std::cos(a) * 0.17f, y + 0.13f, std::sin(a) * 0.17f}});
    }
}

// The opposite signs of the spread and of the 30-degree tilt mirror the two horns, so both lean
// outwards.
void AddHorns(eng::MeshBuilder& b, float y, float spread) {
    b.AddCone(0.07f, 0.3f, 6, kHorn, {{-spread, y, 0.05f}, eng::Quaternion::Euler(0.0f, 0.0f, 30.0f)});
    b.AddCone(0.07f, 0.3f, 6, kHorn, {{spread, y, 0.05f}, eng::Quaternion::Euler(0.0f, 0.0f, -30.0f)});
}

// Faces +z; stands on y 0; about 1 m tall before the template's scale.
std::shared_ptr<const eng::Mesh> MonsterLook(int zone, bool boss) {
    const eng::Color body = ZoneColor(zone);
    eng::MeshBuilder b;
    // The height of the head, where a boss gets its crown or horns; a new case must set it too.
    float top = 0.0f;
    switch (ClampZone(zone)) {
        case 1:  // slime
            // Flattened to 0.72, the sphere has a half-height of 0.5 x 0.72 = 0.36. Its centre is
            // at 0.36 too, so it rests on the ground and ends at 0.72, the value of `top`.
            b.AddSphere(0.5f, 1, body,
                        {{0.0f, 0.36f, 0.0f}, eng::Quaternion::identity(), {1.0f, 0.72f, 1.0f}});
            AddEyes(b, 0.45f, 0.4f, 0.16f, 0.07f);
            top = 0.72f;
            break;
        case 2:  // duck
            b.AddSphere(0.42f, 1, body,
                        {{0.0f, 0.45f, -0.05f}, eng::Quaternion::identity(), {1.0f, 0.9f, 1.2f}});
            b.AddSphere(0.24f, 1, body, {{0.0f, 0.92f, 0.25f}});
            b.AddCone(0.09f, 0.22f, 6, kBeak,
                      {{0.0f, 0.88f, 0.52f}, eng::Quaternion::Euler(90.0f, 0.0f, 0.0f)});
            b.AddBox({0.14f, 0.04f, 0.2f}, kBeak, {{-0.15f, 0.02f, 0.05f}});
            b.AddBox({0.14f, 0.04f, 0.2f}, kBeak, {{0.15f, 0.02f, 0.05f}});
            AddEyes(b, 0.98f, 0.44f, 0.1f, 0.045f);
            top = 1.16f;
            break;
        default:  // rabbit
            b.AddSphere(0.4f, 1, body, {{0.0f, 0.42f, 0.0f}});
            b.AddSphere(0.26f, 1, body, {{0.0f, 0.86f, 0.18f}});
            // The ears are not counted in `top`, so a boss's horns start at the head and not at
            // the ear tips.
            b.AddCapsule(0.07f, 0.5f, 6, body,
                         {{-0.1f, 1.25f, 0.12f}, eng::Quaternion::Euler(0.0f, 0.0f, 10.0f)});
            b.AddCapsule(0.07f, 0.5f, 6, body,
                         {{0.1f, 1.25f, 0.12f}, eng::Quaternion::Euler(0.0f, 0.0f, -10.0f)});
            b.AddSphere(0.1f, 0, kWhite, {{0.0f, 0.4f, -0.4f}});
            AddEyes(b, 0.92f, 0.4f, 0.1f, 0.045f);
            top = 1.1f;
            break;
    }
    if (boss) {
        if (ClampZone(zone) == 1)
            AddCrown(b, top + 0.02f);
        else
            AddHorns(b, top - 0.05f, 0.16f);
    }
    return b.Build(fmt::format("{}Z{}", boss ? "Boss" : "Monster", ClampZone(zone)));
}

// A world-space bar above the head, facing the camera; hidden by the monster while at full health.
void AddHpBar(Monster& m, eng::GameObject& root, float height) {
    // The tree is HPBar (canvas and billboard), then Track (background and slider), then Fill. The
    // monster gets the root to show or hide and the slider to set.
    eng::Scene& scene = root.scene();
    eng::GameObject& bar = scene.CreateGameObject("HPBar", &root.transform());
    // Local to the root, so the monster's scale applies: 1.05 on a boss of scale 1.7 puts the bar
    // at about 1.79 m and makes it 1.7 m wide.
    bar.transform().SetLocalPosition({0.0f, height, 0.0f});
    bar.transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 100 canvas units = 1 m
    eng::Canvas& canvas = bar.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::RenderMode::WorldSpace;
    eng::RectTransform::Of(bar).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 14.0f});
    bar.AddComponent<BillboardUI>();

    eng::GameObject& track = scene.CreateGameObject("Track", &bar.transform());
    eng::RectTransform::Of(track).Stretch();
    eng::Image& trackImage = track.AddComponent<eng::Image>();
    trackImage.sprite = eng::Sprite::MakeRoundedRect(7.0f);
    trackImage.color = kTrack;
    trackImage.raycastTarget = false;
    eng::GameObject& fill = scene.CreateGameObject("Fill", &track.transform());
    eng::RectTransform::Of(fill).Stretch();
    eng::Image& fillImage = fill.AddComponent<eng::Image>();
    fillImage.sprite = eng::Sprite::MakeRoundedRect(7.0f);
    fillImage.color = kHealth;
    fillImage.raycastTarget = false;
    eng::Slider& slider = track.AddComponent<eng::Slider>();
    slider.interactable = false;
    slider.fillRect = eng::RectTransform::Of(fill);

    m.hpBarRoot = &bar;
    m.hpSlider = &slider;
}

// One material for all monsters, made on first use. A change to it would show on each monster that
// flashes.
const std::shared_ptr<eng::Material>& HitFlashMaterial() {
    static const std::shared_ptr<eng::Material> flash =
        eng::Material::Create(eng::ShaderKind::Unlit, kWhite, "MonsterHitFlash");
    return flash;
}

// A puff of snow and colour that ends itself once it has faded.
eng::Prefab MakeDeathPuff(int zone) {
    return eng::Prefab(fmt::format("MonsterPuff_Z{}", zone), [zone](eng::GameObject& root) {
        auto& ps = root.AddComponent<eng::ParticleSystem>();
        ps.main.loop = false;
        ps.main.duration = 0.4f;
        ps.main.startLifetime = {0.35f, 0.6f};
        ps.main.startSpeed = {1.5f, 3.0f};
        ps.main.startSize = {0.2f, 0.4f};
        ps.main.startColor = {kWhite, ZoneColor(zone)};
        ps.main.gravityModifier = 0.3f;
        ps.main.maxParticles = 24;
        // No steady stream: the 18 particles come from the burst at time 0 and stay below the cap
        // of 24.
        ps.emission.rateOverTime = 0.0f;
        ps.emission.bursts.push_back({0.0f, 18, 1, 0.01f});
        ps.shape.shapeType = eng::ParticleSystemShapeType::Sphere;
        ps.shape.radius = 0.3f;
        ps.sizeOverLifetime.enabled = true;
        ps.sizeOverLifetime.end = 0.1f;
        // Must be longer than the slowest particle: the longest one lives 0.6 s, so by 1.0 s none
        // is left.
        root.AddComponent<DeathPuff>().lifetime = 1.0f;  // then back to the monsters' pool of puffs
    });
}

const eng::Prefab& DeathPuffPrefab(int zone) {
    // All three are built on the first call and keep their addresses, which matters because
    // Monster stores a pointer to one.
    static const eng::Prefab list[3] = {MakeDeathPuff(1), MakeDeathPuff(2), MakeDeathPuff(3)};
    return list[ClampZone(zone) - 1];
}

eng::Prefab LootPiece(const char* name, ResourceType type, int value, std::shared_ptr<const eng::Mesh> mesh,
                      float radius) {
    // Wood serves meat and gems too; pieceType tells them apart. The mesh pointer is captured, so
    // the pieces made from one prefab share a mesh.
    eng::Prefab p(name, [type, value, mesh, radius](eng::GameObject& root) {
        Wood& w = root.AddComponent<Wood>();
        w.pieceType = type;
        w.amountPerPiece = value;
        auto& c = root.AddComponent<eng::SphereCollider>();
        c.isTrigger = true;
        c.radius = radius;
        AddMesh(root, mesh);
    });
    p.layer = LevelLayers::Piece;
    return p;
}

// Each dimension is a multiple of `size`, so the three pieces keep the same proportions. The bone
// is turned 90 degrees to lie along x and is set off to one side; at size 0.14 it is 0.224 long.
std::shared_ptr<const eng::Mesh> MeatLook(float size) {
    return eng::MeshBuilder()
        .AddSphere(size, 0, kMeat, {{0.0f, 0.0f, 0.0f}, eng::Quaternion::identity(), {1.2f, 0.9f, 1.0f}})
        .AddCylinder(size * 0.22f, size * 1.6f, 5, kBone,
                     {{size * 0.9f, 0.0f, 0.0f}, eng::Quaternion::Euler(0.0f, 0.0f, 90.0f)})
        .Build("MonsterMeat");
}

}  // namespace

// State times are in seconds and event times are fractions of the cycle. Events and parameters are
// plain strings, so they must match the names used by the code that handles or sets them. Each
// style adds a state called Move, which the transitions below rely on.
std::shared_ptr<const eng::AnimatorController> MakeMonsterAnimator(Monster::MoveStyle style) {
    auto c = std::make_shared<eng::AnimatorController>("Monster");
    c->AddBool("isMoving");
    c->AddTrigger("attack");
    c->AddTrigger("hit");
    c->AddState("Idle", 1.0f);
    switch (style) {
        case Monster::MoveStyle::DuckStepEvents:
            // Two steps a cycle: 0.28 m each, about 1.9 m/s.
            c->AddState("Move", 0.3f).Event(0.25f, "AnimEvent_Step").Event(0.75f, "AnimEvent_Step");
            break;
        case Monster::MoveStyle::RabbitHopEvents:
            // One hop a cycle: 0.9 m, about 2 m/s.
            c->AddState("Move", 0.45f).Event(0.1f, "AnimEvent_Hop");
            break;
        case Monster::MoveStyle::Continuous:
            c->AddState("Move", 0.6f);
            break;
    }
    // The blow lands at 0.5 x 0.8 = 0.4 s and EndAttack comes at 0.76 s. That is before the exit
    // at 0.8 s, so the event is reached before the state is left.
    c->AddState("Attack", 0.8f).Loop(false).Event(0.5f, "AnimEvent_AttackHit").Event(0.95f, "EndAttack");
    c->AddState("Hit", 0.25f).Loop(false);
    using enum eng::AnimatorConditionMode;
    // These start from any state, so an attack or a hit need not wait for Idle or Move. A hit can
    // also cut into a running attack.
    c->AddAnyStateTransition("Attack").WhenTrigger("attack").Duration(0.05f);
    c->AddAnyStateTransition("Hit").WhenTrigger("hit").Duration(0.05f);
    c->AddTransition("Idle", "Move").WhenTrue("isMoving").Duration(0.1f);
    c->AddTransition("Move", "Idle").WhenFalse("isMoving").Duration(0.1f);
    c->AddTransition("Attack", "Idle").ExitTime(1.0f).Duration(0.1f);
    c->AddTransition("Hit", "Idle").ExitTime(1.0f).Duration(0.1f);
    return c;
}

const eng::Prefab& MeatSmallPiecePrefab() {
    static const eng::Prefab p = LootPiece("MeatSmall", ResourceType::Meat, 1, MeatLook(0.14f), 0.3f);
    return p;
}
const eng::Prefab& MeatMediumPiecePrefab() {
    static const eng::Prefab p = LootPiece("MeatMedium", ResourceType::Meat, 3, MeatLook(0.2f), 0.35f);
    return p;
}
const eng::Prefab& MeatLargePiecePrefab() {
    static const eng::Prefab p = LootPiece("MeatLarge", ResourceType::Meat, 5, MeatLook(0.27f), 0.4f);
    return p;
}
const eng::Prefab& DiamondPiecePrefab() {
    static const eng::Prefab p =
        LootPiece("Diamond", ResourceType::Gem, 1,
                  eng::MeshBuilder().AddOctahedron(0.18f, kGem).Build("Diamond"), 0.3f);
    return p;
}

// The pointers go to function-local statics, so they stay valid for the rest of the run. Other
// templates passed to MakeMonsterPrefab must outlive its prefab in the same way, since it keeps
// only the pointers.
MonsterLootTemplates DefaultMonsterLoot() {
    return {&MeatSmallPiecePrefab(), &MeatMediumPiecePrefab(), &MeatLargePiecePrefab(),
            &DiamondPiecePrefab()};
}

// The values are positional and must follow the field order of MonsterStats.
MonsterStats NormalMonsterStats(int zone) {
    using S = Monster::MoveStyle;
    switch (ClampZone(zone)) {
        // One blow of the starting attack; 2 x 1 + 1 x 3 = 5 meat and 1 gem, as the prices assume.
        case 1:
            return {S::Continuous, 5, 2.0f, 2.0f, 5, 10, 2, 1, 0, 1, 1.0f};
        case 2:
            return {S::DuckStepEvents, 160, 2.2f, 2.0f, 38, 25, 2, 2, 0, 2, 1.05f};
        default:
            return {S::RabbitHopEvents, 500, 2.4f, 2.1f, 80, 60, 2, 2, 1, 3, 1.1f};
    }
}

MonsterStats BossMonsterStats(int zone) {
    using S = Monster::MoveStyle;
    switch (ClampZone(zone)) {
        // Meat per boss, small plus medium plus large: 4 + 6 + 5 = 15 here, 4 + 9 + 10 = 23 in
        // zone 2 and 5 + 12 + 20 = 37 in zone 3.
        case 1:
            return {S::Continuous, 80, 1.8f, 2.6f, 25, 80, 4, 2, 1, 3, 1.7f};
        case 2:
            return {S::DuckStepEvents, 700, 2.0f, 2.8f, 70, 220, 4, 3, 2, 5, 1.9f};
        default:
            return {S::RabbitHopEvents, 4500, 2.2f, 3.0f, 190, 550, 5, 4, 4, 8, 2.1f};
    }
}

eng::Prefab MakeMonsterPrefab(int zone, bool boss, const MonsterLootTemplates& loot) {
    const int z = ClampZone(zone);
    const MonsterStats stats = boss ? BossMonsterStats(z) : NormalMonsterStats(z);
    // Made once, outside the lambda, so the instances of this prefab share one mesh and one
    // controller.
    auto mesh = MonsterLook(z, boss);
    auto controller = MakeMonsterAnimator(stats.style);
    eng::Prefab p(fmt::format("{}_Z{}", boss ? "Boss" : "Monster", z),
                  [z, boss, stats, loot, mesh, controller](eng::GameObject& root) {
                      eng::Scene& scene = root.scene();
                      Monster& m = root.AddComponent<Monster>();
                      m.maxHp = stats.maxHp;
                      m.moveSpeed = stats.moveSpeed;
                      m.attackRange = stats.attackRange;
                      m.contactDamage = stats.contactDamage;
                      m.expReward = stats.expReward;
                      m.moveStyle = stats.style;
                      m.dropMeatSmallCount = stats.meatSmall;
                      m.dropMeatMediumCount = stats.meatMedium;
                      m.dropMeatLargeCount = stats.meatLarge;
                      m.dropDiamondCount = stats.diamonds;
                      m.meatSmallPrefab = loot.meatSmall;
                      m.meatMediumPrefab = loot.meatMedium;
                      m.meatLargePrefab = loot.meatLarge;
                      m.diamondPrefab = loot.diamond;
                      m.deathEffectPrefab = &DeathPuffPrefab(z);
                      m.hitOverlayMaterial = HitFlashMaterial();
                      // monsterLayer holds a bit mask, not a layer number.
                      m.monsterLayer = static_cast<int>(LevelLayers::Mask(LevelLayers::Monster));
                      m.dropScatterRadius = boss ? 2.0f : 1.2f;
                      m.zoneRadius = boss ? 3.0f : 5.0f;
                      m.pushRadius = boss ? 3.0f : 2.5f;
                      m.separationRadius = boss ? 1.8f : 1.0f;
                      if (stats.style == Monster::MoveStyle::RabbitHopEvents)
                          m.hopDistance = boss ? 1.2f : 0.9f;

                      // Radius and centre height are both 0.45, so the sphere just touches the
                      // ground at the monster's feet.
                      auto& collider = root.AddComponent<eng::SphereCollider>();
                      collider.radius = 0.45f;
                      collider.center = {0.0f, 0.45f, 0.0f};

                      eng::GameObject& model = scene.CreateGameObject("Model", &root.transform());
                      AddMesh(model, mesh);
                      model.AddComponent<eng::Animator>(controller);
                      model.AddComponent<AnimEventRelay>();
                      AddHpBar(m, root, boss ? 1.05f : 1.4f);
                  });
    p.layer = LevelLayers::Monster;
    p.scale = {stats.scale, stats.scale, stats.scale};
    return p;
}

const eng::Prefab& MonsterPrefab(int zone) {
    static const eng::Prefab list[3] = {MakeMonsterPrefab(1, false, DefaultMonsterLoot()),
                                        MakeMonsterPrefab(2, false, DefaultMonsterLoot()),
                                        MakeMonsterPrefab(3, false, DefaultMonsterLoot())};
    return list[ClampZone(zone) - 1];
}

const eng::Prefab& BossPrefab(int zone) {
    static const eng::Prefab list[3] = {MakeMonsterPrefab(1, true, DefaultMonsterLoot()),
                                        MakeMonsterPrefab(2, true, DefaultMonsterLoot()),
                                        MakeMonsterPrefab(3, true, DefaultMonsterLoot())};
    return list[ClampZone(zone) - 1];
}

// The tag is the link between a pool and its zone. Because it is clamped here as well, zone 5
// gives Monster_Normal_3, the same name the clamped zone uses.
std::string NormalMonsterPoolTag(int zone) {
    return fmt::format("Monster_Normal_{}", ClampZone(zone));
}
std::string BossMonsterPoolTag(int zone) {
    return fmt::format("Monster_Boss_{}", ClampZone(zone));
}

void AddMonsterPools(ObjectPoolManager& pools, int zone, int normalCount, int bossCount) {
    auto add = [&pools](std::string tag, const eng::Prefab* prefab, int size) {
        // The first entry for a tag wins. The drop tags are common to all zones, so calling this
        // for three zones leaves one pool of 24 small pieces, not 72, and a repeated call for a
        // zone does not change its counts.
        for (const auto& p : pools.pools)
            if (p.tag == tag) return;
        pools.pools.push_back({std::move(tag), prefab, size});
    };
    add(NormalMonsterPoolTag(zone), &MonsterPrefab(zone), normalCount);
    add(BossMonsterPoolTag(zone), &BossPrefab(zone), bossCount);
    add("Drop_Meat_S", &MeatSmallPiecePrefab(), 24);
    add("Drop_Meat_M", &MeatMediumPiecePrefab(), 12);
    add("Drop_Meat_L", &MeatLargePiecePrefab(), 8);
    add("Drop_Diamond", &DiamondPiecePrefab(), 24);
}

ZoneManager& PlaceMonsterZone(eng::Scene& scene, const MonsterZoneSetup& setup, eng::Transform* parent) {
    const int z = ClampZone(setup.zone);
    eng::GameObject& root = scene.CreateGameObject(fmt::format("MonsterZone{}", z), parent);
    // Placed before its slots exist: moving it afterwards would carry the children along and shift
    // their world positions.
    root.transform().SetPosition(setup.center);
    ZoneManager& zone = root.AddComponent<ZoneManager>();
    zone.monsterPrefab = &MonsterPrefab(z);
    zone.bossPrefab = &BossPrefab(z);
    zone.bossSaveId = setup.saveId;
    zone.normalPoolTag = NormalMonsterPoolTag(z);
    zone.bossPoolTag = BossMonsterPoolTag(z);
    zone.bossRespawnDelay = 60.0f * static_cast<float>(z + 1);  // 2, 3 and 4 minutes

    // `at` is a world position. The slot keeps a pointer to the point's transform, which is a
    // child of the zone. A boss slot gets a radius of 0.5, whatever setup.slotRadius says.
    auto addSlot = [&](const eng::Vector3& at, bool boss, int index) {
        eng::GameObject& point =
            scene.CreateGameObject(fmt::format("{}{}", boss ? "BossSlot" : "Slot", index), &root.transform());
        point.transform().SetPosition(at);
        ZoneManager::SpawnSlot slot;
        slot.point = &point.transform();
        slot.isBoss = boss;
        slot.radius = boss ? 0.5f : setup.slotRadius;
        zone.spawns.push_back(slot);
    };
    for (size_t i = 0; i < setup.normalSlots.size(); ++i)
        addSlot(setup.normalSlots[i], false, static_cast<int>(i));
    // Without a boss, neither the slot nor the timer is made, and both timer pointers keep their
    // defaults.
    if (setup.hasBoss) {
        addSlot(setup.bossSlot, true, 0);

        // The countdown hangs over the boss's spot while it is away.
        eng::GameObject& label = scene.CreateGameObject("BossTimer", &root.transform());
        label.transform().SetPosition(setup.bossSlot + eng::Vector3{0.0f, 2.6f, 0.0f});
        label.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        label.AddComponent<eng::Canvas>().renderMode = eng::RenderMode::WorldSpace;
        eng::RectTransform::Of(label).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 70.0f});
        label.AddComponent<BillboardUI>();
        eng::Text& text = label.AddComponent<eng::Text>();
        text.fontSize = 56.0f;
        text.bold = true;
        text.wrap = false;
        text.color = eng::Color::Hex(0x1D2B3A);
        text.outlineColor = eng::Color(1.0f, 1.0f, 1.0f, 0.9f);
        text.outlineWidth = 3.0f;
        // The zone gets both the object, to show or hide, and the text component; no countdown
        // string is set here.
        zone.bossTimerUI = &label;
        zone.bossTimerTMP = &text;
    }
    return zone;
}

}  // namespace game
