// The assembled default level: every reference the components expect is set, before the first frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Storage/MemoryKeyValueStore.h"
#include "Engine/UI/VirtualJoystick.h"
#include "Level/GameSession.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/camera/CameraFollow.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/campfire/CampfireTriggerZone.h"
#include "Scripts/interface/DamageTextManager.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/monsters/ZoneManager.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Scripts/world/Tree.h"
#include "Tests/Support/LogCapture.h"

namespace {

// WC_SOURCE_DIR, when set, selects the source tree's Data folder; otherwise the session's own
// default applies.
std::string DataDir() {
    const char* root = std::getenv("WC_SOURCE_DIR");
    return root ? std::string(root) + "/Data" : game::GameSession::DefaultDataDir();
}

// A session started on an empty in-memory store, so no earlier progress can open zones or change
// what the tests count.
struct Level {
    game::GameSession session;
    Level() {
        game::GameSession::Config config;
        config.level.dataDir = DataDir();
        config.store = std::make_shared<eng::MemoryKeyValueStore>();
        std::string error;
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor. A failed start is therefore recorded while the test body still runs.
        EXPECT_TRUE(session.Start(config, error)) << error;
    }
    eng::Scene& scene() { return session.scene(); }
};

// The references are checked after Start and before any Step, so wiring that only a first frame
// would complete counts as missing.
TEST(DefaultLevel, EveryPartIsThereAndWiredBeforeTheFirstFrame) {
    // Declared before the level so that it also captures what is logged while the level is being
    // built.
    test::LogCapture log;
    Level level;
    eng::Scene& scene = level.scene();
    const game::LevelData& data = level.session.data();

    game::GameManager* gm = game::GameManager::Instance;
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->ranks.empty()) << "the stat tables are loaded";
    EXPECT_TRUE(gm->player && gm->backpack && gm->respawnPoint && gm->damageTextManager);
    // Compared with the loaded level data, not a fixed number, so moving the respawn point in
    // level.json does not break the test.
    EXPECT_EQ(gm->respawnPoint->position().z, data.camp.respawnPoint.z);
    EXPECT_NE(game::WeaponManager::Instance, nullptr);
    EXPECT_NE(game::AudioManager::Instance, nullptr);

    game::PlayerController* player = scene.FindWithTag("Player")->GetComponent<game::PlayerController>();
    EXPECT_TRUE(player->joystick && player->cameraFollow && player->woodDropPrefab &&
                player->meatDropPrefab && player->gemDropPrefab);
    game::CameraFollow* camera = scene.FindObjectOfType<game::CameraFollow>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->target.get(), &player->transform());
    // Camera and player must share the very same joystick object; two separate ones would fail
    // here.
    EXPECT_EQ(camera->joystick.get(), player->joystick.get());

    game::CampfireManager* fire = scene.FindObjectOfType<game::CampfireManager>();
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->upgradeZoneGO && fire->cameraFollow);
    EXPECT_TRUE(fire->zone1Blocker && fire->zone2Blocker && fire->zone3Blocker);
    EXPECT_TRUE(fire->zone1Focus && fire->zone2Focus && fire->zone3Focus);
    // Follows from the empty store: no saved campfire state exists that could have opened a zone.
    EXPECT_TRUE(fire->zone1Blocker->activeSelf() && fire->zone2Blocker->activeSelf() &&
                fire->zone3Blocker->activeSelf())
        << "a new game starts with every zone closed";
    auto* delivery = scene.FindObjectOfType<game::CampfireTriggerZone>();
    ASSERT_NE(delivery, nullptr);
    EXPECT_EQ(delivery->activationDistance, data.camp.deliveryZoneRadius);
    EXPECT_TRUE(delivery->campfire && delivery->campfireCenter);

    int trees = 0;
    for (game::Tree* tree : scene.FindObjectsOfType<game::Tree>()) {
        ++trees;
        EXPECT_EQ(tree->gameObject().tag, "Tree");
    }
    // Every tree in the data must become exactly one Tree component, so both a skipped and a
    // doubled tree fail.
    EXPECT_EQ(trees, static_cast<int>(data.trees.size()));

    const auto zones = scene.FindObjectsOfType<game::ZoneManager>();
    ASSERT_EQ(zones.size(), data.zones.size());
    for (const game::ZoneManager* zone : zones) {
        // Counted anew for each zone, so a zone with too few slots cannot be hidden by another
        // with plenty.
        int normal = 0, boss = 0;
        for (const auto& slot : zone->spawns)
            (slot.isBoss ? boss : normal)++;
        // A zone may have more than four normal slots, but it must have exactly one boss slot.
        EXPECT_GE(normal, 4);
        EXPECT_EQ(boss, 1);
        EXPECT_TRUE(zone->monsterPrefab && zone->bossPrefab);
    }

    game::ObjectPoolManager* pools = game::ObjectPoolManager::Instance;
    ASSERT_NE(pools, nullptr);
    // Each tag's pool must have the size the level data gives for it; the tag is printed on a
    // mismatch.
    for (const char* tag : {"Drop_Wood", "Drop_Meat", "Drop_Gem", "Drop_Meat_S", "Drop_Meat_M", "Drop_Meat_L",
                            "Drop_Diamond", "Tree_Fragment", "Piece_Wood", "Piece_Meat", "Piece_Gem"})
        EXPECT_EQ(pools->RingSize(tag), data.PoolSize(tag)) << tag;

    // The first frame runs before the log is read, so the count covers errors from both the build
    // and that frame.
    level.session.Step();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// A file that parses as JSON but lacks a required section must be refused with a message naming
// the file and the section, and must leave the session not started.
TEST(DefaultLevel, BrokenDataBuildsNothing) {
    const auto dir = std::filesystem::temp_directory_path() / "wintercamp-level-test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Start reads it. The map section is present, which makes the missing camp the first error
    // reported.
    std::ofstream(dir / "level.json") << R"({"version": 1, "map": {"size": [120, 120]}})";
    game::GameSession session;
    game::GameSession::Config config;
    config.level.dataDir = dir.string();
    std::string error;
    EXPECT_FALSE(session.Start(config, error));
    EXPECT_EQ(error, "level.json: camp: missing");
    EXPECT_FALSE(session.started());
    std::filesystem::remove_all(dir);
}

}  // namespace
