#include "Level/DefaultLevel.h"

#include "Engine/Physics/PhysicsWorld.h"

#include <fmt/format.h>
#include <cmath>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Navigation/NavMeshBakeSettings.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/GroundCollider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/VirtualJoystick.h"
#include "Level/Autoplay.h"
#include "Level/JoystickRig.h"
#include "Level/KillTally.h"
#include "Level/LevelAtmosphere.h"
#include "Level/LevelData.h"
#include "Level/LevelLayers.h"
#include "Level/LevelOptions.h"
#include "Level/LevelVisuals.h"
#include "Level/PlayTally.h"
#include "Level/campfire/CampfirePrefabs.h"
#include "Level/companions/CompanionPrefabs.h"
#include "Level/companions/RescueSite.h"
#include "Level/equipment/EquipmentScreenPrefabs.h"
#include "Level/footprints/FootprintAssets.h"
#include "Level/footprints/FootprintRig.h"
#include "Level/hud/BackpackDisplay.h"
#include "Level/hud/BankDisplay.h"
#include "Level/hud/CampfireGauge.h"
#include "Level/hud/CompanionPopup.h"
#include "Level/hud/LanguageToggle.h"
#include "Level/hud/LevelBadgePulse.h"
#include "Level/hud/ObjectiveGuideDisplay.h"
#include "Level/hud/SaveFailureDisplay.h"
#include "Level/hud/SoundToggle.h"
#include "Level/interface/InterfacePrefabs.h"
#include "Level/monsters/MonsterPrefabs.h"
#include "Level/player/PlayerPrefab.h"
#include "Level/upgrade/UpgradeScreenPrefabs.h"
#include "Level/world/TreeTopFade.h"
#include "Level/world/WorldPrefabs.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/audio/GameSounds.h"
#include "Scripts/audio/VibrationManager.h"
#include "Scripts/camera/CameraFollow.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/campfire/CampfireTriggerZone.h"
#include "Scripts/campfire/CampfireUpgradeZone.h"
#include "Scripts/common/TextFile.h"
#include "Scripts/companions/CampfireRescueStation.h"
#include "Scripts/companions/CompanionManager.h"
#include "Scripts/companions/CompanionPopupUI.h"
#include "Scripts/companions/FrozenCompanion.h"
#include "Scripts/interface/DamageTextManager.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/monsters/ZoneManager.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/progression/StatsCsvLoader.h"
#include "Scripts/save/SaveGameRunner.h"
#include "Scripts/texts/GameTexts.h"
#include "Scripts/texts/TextTable.h"
#include "Scripts/texts/TextTableLoader.h"
#include "Scripts/weapons/WeaponCatalogue.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Scripts/world/Wood.h"

namespace game {
namespace {

// What the assembly steps hand each other while the scene is being built.
struct Build {
    Build(eng::Scene& s, const LevelData& d, const LevelOptions& o)
        : scene(s), data(d), options(o), visuals(d.mapSize.x, d.mapSize.y) {}

    eng::Scene& scene;
    const LevelData& data;
    const LevelOptions& options;
    LevelVisuals visuals;
    std::string statsCsv;
    std::string rankUpCsv;
    std::shared_ptr<const TextTable> texts;

    GameManager* gameManager = nullptr;
    PlayerInventory* inventory = nullptr;
    eng::Transform* respawnPoint = nullptr;
    CampfireRescueStation* rescueStation = nullptr;
    CompanionPopupUI* companionPopup = nullptr;
    std::vector<AutoplayRescue::Block> frozenCompanions;  // each with the campfire flag that opens its zone
    CampfireSite campfire;
    Hud hud;
    eng::VirtualJoystick* joystick = nullptr;
    ObjectPoolManager* pools = nullptr;
    WeaponManager* weapons = nullptr;
    PlayerController* player = nullptr;
    Backpack* backpack = nullptr;
    CameraFollow* camera = nullptr;
    std::vector<std::pair<ZoneManager*, int>> zones;  // spawner and the campfire flag that opens it
    std::vector<ObjectiveGuide::Zone> guideZones;
    std::vector<eng::GameObject*> screens;  // the full screens over the HUD
};

// The world templates are shared by every scene the process builds and never change once made.
const WorldPrefabs& World() {
    static const WorldPrefabs prefabs;
    return prefabs;
}

// The footprint and steam looks, shared like the world templates.
const FootprintAssets& Footprints() {
    static const FootprintAssets assets;
    return assets;
}

eng::Quaternion Yaw(float degrees) {
    return eng::Quaternion::Euler(0, degrees, 0);
}

eng::GameObject& Place(Build& b, const std::string& name, const eng::Vector3& position,
                       eng::Transform* parent, int layer = LevelLayers::Default) {
    eng::GameObject& go = b.scene.CreateGameObject(name, parent);
    go.transform().SetPosition(position);
    go.layer = layer;
    return go;
}

void BuildSingletons(Build& b) {
    eng::GameObject& managers = b.scene.CreateGameObject("Managers");
    auto& texts = managers.AddComponent<GameTexts>();
    texts.table = b.texts;
    texts.deviceLanguage = b.options.deviceLanguage;
    texts.forcedLanguage = b.options.language;
    b.gameManager = &managers.AddComponent<GameManager>();
    auto& loader = managers.AddComponent<StatsCsvLoader>();
    loader.statsCsv = b.statsCsv;
    loader.rankUpCsv = b.rankUpCsv;
    loader.targetGameManager = eng::Ref<GameManager>(b.gameManager);
    loader.autoLoadOnStart = true;
    loader.logVerbose = false;
    b.inventory = &managers.AddComponent<PlayerInventory>();
    b.weapons = &managers.AddComponent<WeaponManager>();
    b.weapons->weaponDataList = DefaultWeaponCatalogue();

    // Every ring named by the level data whose template exists; the monster rings are per zone (their
    // templates differ), so "Monster_Normal" and "Monster_Boss" give the size of each zone's rings.
    b.pools = &managers.AddComponent<ObjectPoolManager>();
    for (const LevelData::Pool& pool : b.data.pools) {
        if (const eng::Prefab* prefab = World().ForPoolTag(pool.tag))
            b.pools->pools.push_back({pool.tag, prefab, pool.size});
    }
    for (const LevelData::Zone& zone : b.data.zones)
        AddMonsterPools(*b.pools, zone.id,
                        b.data.PoolSize("Monster_Normal", static_cast<int>(zone.spawnSlots.size())),
                        b.data.PoolSize("Monster_Boss", 1));
}

void BuildGround(Build& b) {
    eng::GameObject& ground = Place(b, "Ground", {0, 0, 0}, nullptr, LevelLayers::Ground);
    LevelVisuals::Attach(ground, b.visuals.ground, b.visuals.lit);
    ground.AddComponent<eng::GroundCollider>().size = b.data.mapSize;

    // Invisible walls along the map's edge keep everyone on the snow.
    eng::GameObject& edge = Place(b, "MapEdge", {0, 0, 0}, nullptr, LevelLayers::Obstacle);
    const float hx = b.data.mapSize.x * 0.5f;
    const float hz = b.data.mapSize.y * 0.5f;
    const struct {
        eng::Vector3 center, size;
    } sides[] = {{{0, 2, hz + 0.5f}, {2 * hx + 2, 4, 1}},
                 {{0, 2, -hz - 0.5f}, {2 * hx + 2, 4, 1}},
                 {{hx + 0.5f, 2, 0}, {1, 4, 2 * hz + 2}},
                 {{-hx - 0.5f, 2, 0}, {1, 4, 2 * hz + 2}}};
    for (const auto& side : sides) {
        auto& box = edge.AddComponent<eng::BoxCollider>();
        box.center = side.center;
        box.size = side.size;
    }
}

// Blocks of `mesh` along a polyline, `width` apart, each facing along its segment.
void Wall(Build& b, eng::Transform& parent, const std::vector<eng::Vector3>& line, float width,
          const std::shared_ptr<const eng::Mesh>& mesh, const std::shared_ptr<eng::Material>& material,
          const std::string& name, bool carving = false) {
    int index = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const eng::Vector3 a = line[i];
        const eng::Vector3 d = line[i + 1] - a;
        const float length = std::sqrt(d.x * d.x + d.z * d.z);
        if (length < 1e-3f) continue;
        const int count = std::max(1, static_cast<int>(std::ceil(length / width)));
        const float yaw = std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg + 90.0f;
        for (int k = 0; k < count; ++k) {
            const float t = (k + 0.5f) / count;
            eng::GameObject& block =
                Place(b, fmt::format("{}{}", name, index++), a + d * t, &parent, LevelLayers::Obstacle);
            block.transform().SetRotation(Yaw(yaw));
            LevelVisuals::Attach(block, mesh, material);
            auto& box = block.AddComponent<eng::BoxCollider>();
            box.size = {width, 1.8f, 1.0f};
            box.center = {0, 0.9f, 0};
            if (carving) {
                // Cut out of the walkable area while it stands, so the way opens when the barrier goes.
                auto& obstacle = block.AddComponent<eng::NavMeshObstacle>();
                obstacle.shape = eng::NavMeshObstacleShape::Box;
                obstacle.size = box.size;
                obstacle.center = box.center;
                obstacle.carving = true;
            }
        }
    }
}

void BuildCamp(Build& b) {
    const LevelData::Camp& c = b.data.camp;
    b.campfire = PlaceCampfireSite(b.scene, c.campfire, c.gemDeposit - c.campfire);
    b.campfire.delivery->activationDistance = c.deliveryZoneRadius;
    if (!c.woodPerMinute.empty()) {
        b.campfire.campfire->levelSettings.clear();
        for (size_t i = 0; i < c.woodPerMinute.size(); ++i)
            b.campfire.campfire->levelSettings.push_back({static_cast<int>(i) + 1, c.woodPerMinute[i]});
    }
    if (c.upgradePlayerLevels.size() > 0)
        b.campfire.campfire->requirePlayerLevelFor2 = c.upgradePlayerLevels[0];
    if (c.upgradePlayerLevels.size() > 1)
        b.campfire.campfire->requirePlayerLevelFor3 = c.upgradePlayerLevels[1];
    // What a delivery sends flying into the fire, and the gem each payment throws.
    b.campfire.delivery->woodPiecePrefab = &World().pieceWood;
    b.campfire.delivery->meatPiecePrefab = &World().pieceMeat;
    b.campfire.delivery->gemPiecePrefab = &World().pieceGem;
    b.campfire.deposit->gemPiecePrefab = &World().pieceGem;
    if (auto* pad = b.campfire.deposit->GetComponent<eng::BoxCollider>())
        pad->size = {2 * c.gemDepositRadius, pad->size.y, 2 * c.gemDepositRadius};

    eng::GameObject& camp = Place(b, "Camp", c.campfire, nullptr);
    eng::GameObject& respawn = Place(b, "RespawnPoint", c.respawnPoint, &camp.transform());
    b.respawnPoint = &respawn.transform();
    b.gameManager->respawnPoint = eng::Ref<eng::Transform>(b.respawnPoint);
    b.rescueStation = &PlaceRescueStation(b.scene, c, &camp.transform());
}

void BuildTrees(Build& b) {
    eng::GameObject& root = b.scene.CreateGameObject("Trees");
    for (size_t i = 0; i < b.data.trees.size(); ++i) {
        const LevelData::Tree& t = b.data.trees[i];
        eng::GameObject* tree = b.scene.Instantiate(&World().tree, t.position, Yaw(t.yaw), &root.transform());
        if (!tree) continue;
        tree->name = fmt::format("Pine{}", i);
        tree->transform().SetLocalScale({t.scale, t.scale, t.scale});
    }
}

// Ice shards bursting from the middle of a zone's barrier as it opens. It lives beside the barrier,
// not in it, as the barrier is switched off while the shards still fly.
eng::ParticleSystem& BarrierBreak(Build& b, eng::Transform& barrier, const std::vector<eng::Vector3>& line) {
    eng::Vector3 middle = barrier.position();
    if (!line.empty()) middle = (line.front() + line.back()) * 0.5f;
    eng::GameObject& go = Place(b, "BarrierBreak", middle + eng::Vector3(0.0f, 0.8f, 0.0f), barrier.parent());
    go.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the hemisphere opens upwards
    auto& ps = go.AddComponent<eng::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = false;
    ps.main.duration = 1.2f;
    ps.main.startLifetime = {0.8f, 1.4f};
    ps.main.startSpeed = {4.0f, 8.0f};
    ps.main.startSize = {0.25f, 0.55f};
    ps.main.startColor = {eng::Color::Hex(0xA8E4FF), eng::Color::white()};
    ps.main.gravityModifier = 0.9f;
    ps.main.simulationSpace = eng::ParticleSystemSimulationSpace::World;
    ps.main.maxParticles = 120;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts.push_back({0.0f, 70, 1, 0.01f});
    ps.emission.bursts.push_back({0.25f, 40, 1, 0.01f});
    ps.shape.shapeType = eng::ParticleSystemShapeType::Hemisphere;
    ps.shape.radius = 2.5f;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.end = 0.3f;
    return ps;
}

void BuildZones(Build& b) {
    for (const LevelData::Zone& zone : b.data.zones) {
        eng::GameObject& root = Place(b, fmt::format("Zone{}", zone.id), zone.center, nullptr);
        eng::GameObject& barrier = Place(b, "Barrier", zone.center, &root.transform());
        Wall(b, barrier.transform(), zone.barrier, LevelVisuals::kIceBlockWidth, b.visuals.iceBlock,
             b.visuals.ice, "Ice", true);
        eng::GameObject& walls = Place(b, "Walls", zone.center, &root.transform());
        for (const auto& wall : zone.walls)
            Wall(b, walls.transform(), wall, LevelVisuals::kRockWidth, b.visuals.rock, b.visuals.lit, "Rock");
        eng::Transform& focus = Place(b, "Focus", zone.center, &root.transform()).transform();
        eng::ParticleSystem& breaking = BarrierBreak(b, barrier.transform(), zone.barrier);

        MonsterZoneSetup setup;
        setup.zone = zone.id;
        setup.saveId = fmt::format("zone_{}", zone.id);
        setup.center = zone.center;
        setup.normalSlots = zone.spawnSlots;
        setup.bossSlot = zone.bossSlot;
        b.zones.emplace_back(&PlaceMonsterZone(b.scene, setup, &root.transform()), zone.opensAtCampfireLevel);
        b.guideZones.push_back({&focus, zone.opensAtCampfireLevel, zone.radius});

        CampfireManager* fire = b.campfire.campfire;
        switch (zone.opensAtCampfireLevel) {
            case 1:
                fire->zone1Blocker = &barrier;
                fire->zone1Focus = &focus;
                fire->zone1OpenFX = &breaking;
                break;
            case 2:
                fire->zone2Blocker = &barrier;
                fire->zone2Focus = &focus;
                fire->zone2OpenFX = &breaking;
                break;
            default:
                fire->zone3Blocker = &barrier;
                fire->zone3Focus = &focus;
                fire->zone3OpenFX = &breaking;
                break;
        }
    }
}

// After the campfire, so the roster's first look at the fire comes after the fire restored its record.
void BuildCompanions(Build& b) {
    eng::GameObject& root = b.scene.CreateGameObject("Companions");
    root.SetActive(false);  // wakes once its references are set
    // Between the fire and the station: new companions step out beside the pads they were thawed on.
    eng::GameObject& spawn = Place(
        b, "CompanionSpawn", (b.data.camp.campfire + b.data.camp.rescueStation) * 0.5f, &root.transform());
    spawn.transform().SetRotation(Yaw(180.0f));
    auto& roster = root.AddComponent<CompanionManager>();
    roster.spawnAnchor = &spawn.transform();
    roster.woodcutterPrefab = &WoodcutterPrefab(&World().pieceWood);
    roster.hunterPrefab = &HunterPrefab();
    roster.companionIcePrefab = &CompanionIcePrefab();
    roster.freezeStationOverride = b.rescueStation;
    root.SetActive(true);

    eng::GameObject& blocks = b.scene.CreateGameObject("FrozenCompanions");
    for (const LevelData::Companion& entry : b.data.companions) {
        FrozenCompanion& block = PlaceFrozenCompanion(b.scene, entry, b.data.mapSize, &blocks.transform());
        const LevelData::Zone* zone = b.data.FindZone(entry.zone);
        b.frozenCompanions.push_back(
            {eng::Ref<FrozenCompanion>(block), zone ? zone->opensAtCampfireLevel : 0});
    }
}

void BuildPlayer(Build& b) {
    eng::GameObject* go =
        b.scene.Instantiate(&PlayerPrefab(), b.data.camp.playerStart, eng::Quaternion::identity());
    b.player = go->GetComponent<PlayerController>();
    AttachFootprints(*go, Footprints());
    b.player->joystick = b.joystick;
    b.player->woodDropPrefab = &World().dropWood;
    b.player->meatDropPrefab = &World().dropMeat;
    b.player->gemDropPrefab = &World().dropGem;
    b.backpack = &b.scene.CreateGameObject("Backpack", &go->transform()).AddComponent<Backpack>();
    b.gameManager->player = b.player;
    b.gameManager->backpack = b.backpack;

    eng::GameObject& rig = b.scene.CreateGameObject("CameraRig");
    b.camera = &rig.AddComponent<CameraFollow>();
    b.camera->target = &go->transform();
    b.camera->joystick = b.joystick;
    rig.transform().SetPositionAndRotation(b.data.camp.playerStart + b.camera->baseOffset,
                                           b.camera->RigRotation());
    eng::GameObject& cam = b.scene.CreateGameObject("Main Camera", &rig.transform());
    cam.tag = "MainCamera";
    // From 39 m away a narrower lens frames the player and a grove or two, as a phone screen wants.
    cam.AddComponent<eng::Camera>().fieldOfView = 42.0f;
    b.player->cameraFollow = b.camera;
    b.campfire.campfire->cameraFollow = b.camera;
    if (b.hud.damageNumbers) b.hud.damageNumbers->worldCam = cam.GetComponent<eng::Camera>();
    // Paid gems fly from the pack on the player's back.
    b.campfire.deposit->playerVFXOrigin = go->transform().Find("CarryAnchor");

    // Pines between the lens and the player turn see-through, so the player never vanishes under them.
    static const std::shared_ptr<eng::Material> seeThrough = eng::Material::Create(
        eng::ShaderKind::Transparent, eng::Color(1.0f, 1.0f, 1.0f, 0.3f), "TreeSeeThrough");
    auto& fade = rig.AddComponent<TreeTopFade>();
    fade.player = &go->transform();
    fade.cameraRig = &cam.transform();
    fade.faded = seeThrough;
    fade.treeLayerMask =
        static_cast<int>(LevelLayers::Mask(LevelLayers::Default) | LevelLayers::Mask(LevelLayers::Tree));
}

void BuildAutoplay(Build& b) {
    eng::GameObject& go = b.scene.CreateGameObject("Autoplay");
    auto& bot = go.AddComponent<Autoplay>();
    bot.campfire = b.campfire.campfire;
    bot.deliveryPoint = b.campfire.center;
    if (b.campfire.deposit) bot.depositPoint = &b.campfire.deposit->transform();
    for (const auto& [manager, number] : b.zones)
        bot.zones.push_back({eng::Ref<ZoneManager>(manager), number});
    bot.rescue.blocks = b.frozenCompanions;
    bot.rescue.station = b.rescueStation;
}

void BuildInterface(Build& b) {
    b.hud = BuildHud(b.scene);
    b.gameManager->damageTextManager = b.hud.damageNumbers;
    if (!b.hud.canvas) return;
    eng::Canvas& canvas = *b.hud.canvas;
    BuildCampfireGauge(canvas, b.campfire.campfire,
                       b.campfire.deposit ? &b.campfire.deposit->transform() : nullptr);
    BuildBackpackDisplay(canvas);
    if (b.inventory) BuildBankDisplay(canvas, *b.inventory);
    if (eng::Transform* badge = canvas.transform().Find("LevelBadge"))
        badge->gameObject().AddComponent<LevelBadgePulse>();
    BuildSoundToggle(canvas);
    BuildLanguageToggle(canvas);
    b.companionPopup = &BuildCompanionPopup(canvas);
    b.joystick = &BuildJoystick(canvas);
    // The death popup covers every other piece of the HUD, the stick included.
    if (b.hud.deathPopup) b.hud.deathPopup->transform().SetAsLastSibling();
}

// Clips are synthesised once per process and shared by every scene. A scene without a sound device
// plays nothing, so it takes the silent clips, which time the effects alike but need no synthesis.
const GameSounds& Sounds(bool heard) {
    if (!heard) {
        static const GameSounds silent = GameSounds::Build(true);
        return silent;
    }
    static const GameSounds sounds = GameSounds::Build();
    return sounds;
}

void BuildAudio(Build& b) {
    eng::GameObject& go = b.scene.CreateGameObject("Audio");
    auto& audio = go.AddComponent<AudioManager>();
    audio.bgmSource = &go.AddComponent<eng::AudioSource>();
    audio.sfxSource = &go.AddComponent<eng::AudioSource>();
    audio.manualSfxSource = &go.AddComponent<eng::AudioSource>();
    const GameSounds& sounds = Sounds(b.scene.options().audio != nullptr);
    audio.bgmClips = sounds.bgmClips;
    audio.sfxClips = sounds.sfxClips;
    go.AddComponent<VibrationManager>();
}

void BuildScreens(Build& b) {
    b.screens.push_back(BuildUpgradeScreen(b.scene, b.hud.upgradeButton).panel);
    b.screens.push_back(BuildEquipmentScreen(b.scene, b.hud.equipmentButton, b.weapons).panel);
}

void BuildGuide(Build& b) {
    if (!b.hud.canvas) return;
    ObjectiveGuideSetup setup;
    setup.player = b.player;
    setup.campfire = b.campfire.campfire;
    setup.deliveryPoint = &b.campfire.delivery->transform();
    setup.deliveryRadius = b.campfire.delivery->activationDistance;
    if (b.campfire.deposit) setup.depositPoint = &b.campfire.deposit->transform();
    if (b.rescueStation) setup.rescueStation = &b.rescueStation->transform();
    setup.zones = b.guideZones;
    setup.screens = b.screens;
    // The trees stand on the default layer; the tree layer is there for when they move to it.
    setup.treeLayerMask =
        static_cast<int>(LevelLayers::Mask(LevelLayers::Default) | LevelLayers::Mask(LevelLayers::Tree));
    // Ice blocks are found wherever they stand, but never among the piles of pieces.
    setup.iceLayerMask =
        static_cast<int>(~(LevelLayers::Mask(LevelLayers::Piece) | LevelLayers::Mask(LevelLayers::Ground)));
    BuildObjectiveGuide(*b.hud.canvas, setup);
    BuildSaveFailureLine(*b.hud.canvas);
    // The companion card, then the death popup, stay over the guide's line and the save line.
    if (b.companionPopup) b.companionPopup->transform().SetAsLastSibling();
    if (b.hud.deathPopup) b.hud.deathPopup->transform().SetAsLastSibling();
}

void BakeNavigation(eng::Scene& scene) {
    scene.navigation().Bake(LevelNavMeshSettings());
}

}  // namespace

eng::NavMeshBakeSettings LevelNavMeshSettings() {
    eng::NavMeshBakeSettings settings;
    settings.agentRadius = 0.35f;  // the companions' capsule
    // 6 m tiles: a woodcutter switches its carving around every swing, and each switch rebuilds the
    // tiles under it within the frame; at this size that costs about 0.1 ms instead of 0.3 ms.
    settings.tileSize = 24;
    settings.layerMask =
        static_cast<int>(LevelLayers::Mask(LevelLayers::Ground) | LevelLayers::Mask(LevelLayers::Obstacle) |
                         LevelLayers::Mask(LevelLayers::Tree) | LevelLayers::Mask(LevelLayers::Default));
    return settings;
}

bool BuildDefaultLevel(eng::Scene& scene, const LevelData& data, const LevelOptions& options,
                       std::string* error) {
    Build b(scene, data, options);
    b.statsCsv = TextFile::Read(options.dataDir + "/stats.csv");
    b.rankUpCsv = TextFile::Read(options.dataDir + "/rankup.csv");
    if (b.statsCsv.empty() || b.rankUpCsv.empty()) {
        if (error)
            *error =
                fmt::format("{}: the stat tables stats.csv and rankup.csv cannot be read", options.dataDir);
        return false;
    }
    b.texts = options.texts;
    if (!b.texts) {
        auto texts = std::make_shared<TextTable>();
        std::string textsError;
        if (!TextTableLoader::Load(options.dataDir + "/texts.json", *texts, textsError)) {
            if (error) *error = textsError;
            return false;
        }
        b.texts = std::move(texts);
    }
    // Pieces lying in piles hear no trigger events (with each other, the ground or anyone): only
    // sweeps look for them, by query.
    for (int layer = 0; layer < 32; ++layer)
        scene.physics().IgnoreLayerCollision(LevelLayers::Piece, layer);
    // The save document loads once the scene is up, and autosaves from then on.
    SaveGameRunner::Install(scene);
    // Meat lying in the world, or handed out later, freezes with every extinction of this scene's fire.
    Wood::FollowCampfireNotifications();
    scene.Load([&](eng::Scene&) {
        BuildSingletons(b);
        BuildGround(b);
        BuildCamp(b);
        BuildTrees(b);
        BuildZones(b);
        BuildCompanions(b);
        BuildAudio(b);
        BuildInterface(b);
        BuildScreens(b);
        BuildPlayer(b);
        BuildGuide(b);
        BuildAtmosphere(b.scene, b.campfire.campfire, &b.camera->transform());
        b.scene.CreateGameObject("KillTally").AddComponent<KillTally>();
        b.scene.CreateGameObject("PlayTally").AddComponent<PlayTally>().campfire = b.campfire.campfire;
        if (b.options.autoplay) BuildAutoplay(b);
    });
    BakeNavigation(scene);
    return true;
}

}  // namespace game
