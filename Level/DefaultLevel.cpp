#include "Level/DefaultLevel.h"

#include <fmt/format.h>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Level/LevelData.h"
#include "Level/LevelLayers.h"
#include "Level/LevelOptions.h"
#include "Level/LevelVisuals.h"
#include "Scripts/common/TextFile.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/progression/StatsCsvLoader.h"
#include "Scripts/world/ObjectPoolManager.h"

namespace game {
namespace {

// What the assembly steps hand each other while the scene is being built.
struct Build {
    eng::Scene& scene;
    const LevelData& data;
    const LevelOptions& options;
    LevelVisuals visuals;
    std::string statsCsv;
    std::string rankUpCsv;

    GameManager* gameManager = nullptr;
    eng::Transform* respawnPoint = nullptr;
};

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
    b.gameManager = &managers.AddComponent<GameManager>();
    auto& loader = managers.AddComponent<StatsCsvLoader>();
    loader.statsCsv = b.statsCsv;
    loader.rankUpCsv = b.rankUpCsv;
    loader.targetGameManager = eng::Ref<GameManager>(b.gameManager);
    loader.autoLoadOnStart = true;
    loader.logVerbose = false;
    managers.AddComponent<PlayerInventory>();

    // Pools whose template has not landed yet are left out: their users create fresh copies instead.
    auto& pools = managers.AddComponent<ObjectPoolManager>();
    (void)pools;
}

void BuildGround(Build& b) {
    eng::GameObject& ground = Place(b, "Ground", {0, 0, 0}, nullptr, LevelLayers::Ground);
    LevelVisuals::Attach(ground, b.visuals.ground, b.visuals.lit);
}

// Blocks of `mesh` along a polyline, `width` apart, each facing along its segment.
void Wall(Build& b, eng::Transform& parent, const std::vector<eng::Vector3>& line, float width,
          const std::shared_ptr<const eng::Mesh>& mesh, const std::shared_ptr<eng::Material>& material,
          const std::string& name) {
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
        }
    }
}

void BuildCamp(Build& b) {
    const LevelData::Camp& c = b.data.camp;
    eng::GameObject& camp = Place(b, "Camp", c.campfire, nullptr);
    // A ring of stones around the fire pit.
    for (int i = 0; i < 9; ++i) {
        const float a = i * (360.0f / 9) * eng::Mathf::Deg2Rad;
        eng::GameObject& stone = Place(b, fmt::format("Stone{}", i),
                                       c.campfire + eng::Vector3{std::sin(a) * 0.95f, 0, std::cos(a) * 0.95f},
                                       &camp.transform(), LevelLayers::Obstacle);
        stone.transform().SetRotation(Yaw(i * 47.0f));
        LevelVisuals::Attach(stone, b.visuals.campStone, b.visuals.lit);
    }
    eng::GameObject& respawn = Place(b, "RespawnPoint", c.respawnPoint, &camp.transform());
    b.respawnPoint = &respawn.transform();
    b.gameManager->respawnPoint = eng::Ref<eng::Transform>(b.respawnPoint);

    Place(b, "RescueStation", c.rescueStation, &camp.transform());
}

void BuildTrees(Build& b) {
    eng::GameObject& root = b.scene.CreateGameObject("Trees");
    for (size_t i = 0; i < b.data.trees.size(); ++i) {
        const LevelData::Tree& t = b.data.trees[i];
        eng::GameObject& tree =
            Place(b, fmt::format("Pine{}", i), t.position, &root.transform(), LevelLayers::Tree);
        tree.transform().SetRotation(Yaw(t.yaw));
        tree.transform().SetLocalScale({t.scale, t.scale, t.scale});
        LevelVisuals::Attach(tree, b.visuals.pine, b.visuals.lit);
    }
}

void BuildZones(Build& b) {
    for (const LevelData::Zone& zone : b.data.zones) {
        eng::GameObject& root = Place(b, fmt::format("Zone{}", zone.id), zone.center, nullptr);
        eng::GameObject& barrier = Place(b, "Barrier", zone.center, &root.transform());
        Wall(b, barrier.transform(), zone.barrier, LevelVisuals::kIceBlockWidth, b.visuals.iceBlock,
             b.visuals.ice, "Ice");
        eng::GameObject& walls = Place(b, "Walls", zone.center, &root.transform());
        for (const auto& wall : zone.walls)
            Wall(b, walls.transform(), wall, LevelVisuals::kRockWidth, b.visuals.rock, b.visuals.lit, "Rock");
        Place(b, "Focus", zone.center, &root.transform());
    }
}

}  // namespace

bool BuildDefaultLevel(eng::Scene& scene, const LevelData& data, const LevelOptions& options,
                       std::string* error) {
    Build b{scene, data, options, LevelVisuals(data.mapSize.x, data.mapSize.y), {}, {}};
    b.statsCsv = TextFile::Read(options.dataDir + "/stats.csv");
    b.rankUpCsv = TextFile::Read(options.dataDir + "/rankup.csv");
    if (b.statsCsv.empty() || b.rankUpCsv.empty()) {
        if (error)
            *error =
                fmt::format("{}: the stat tables stats.csv and rankup.csv cannot be read", options.dataDir);
        return false;
    }
    scene.Load([&](eng::Scene&) {
        BuildSingletons(b);
        BuildGround(b);
        BuildCamp(b);
        BuildTrees(b);
        BuildZones(b);
    });
    return true;
}

}  // namespace game
