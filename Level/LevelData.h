#pragma once
// The designer data of one level (Data/level.json), as read and checked by LevelDataLoader. Positions are
// world metres (y up); the camp stands at the centre; yaw is in degrees (0 faces +z).
#include <string>
#include <vector>

#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace game {

struct LevelData {
    struct Camp {
        eng::Vector3 campfire;
        float deliveryZoneRadius = 2.0f;
        eng::Vector3 gemDeposit;  // the campfire's upgrade (gem deposit) zone
        float gemDepositRadius = 1.25f;
        eng::Vector3 rescueStation;             // the place of the rescue station (behind the fire)
        std::vector<eng::Vector3> rescueSlots;  // where delivered ice blocks thaw, one block each
        std::vector<eng::Vector3>
            parkingPoints;          // where working companions wait as ice while the fire is out
        eng::Vector3 respawnPoint;  // in front of the fire
        eng::Vector3 playerStart;
        // Wood the fire burns each minute at levels 1, 2, ...; empty keeps the campfire's own counts.
        std::vector<int> woodPerMinute;
        // The player level each campfire upgrade asks for (to level 2, to level 3); empty keeps the fire's
        // own.
        std::vector<int> upgradePlayerLevels;
    };

    struct Tree {
        eng::Vector3 position;
        float yaw = 0;
        float scale = 1;
        int zone = 0;  // 0 = the camp's groves, else the id of the zone it stands in
    };

    // An ice block with a frozen companion inside, waiting in the field to be carried to the station.
    struct Companion {
        std::string id;    // the block's identity, unique in the level; the roster's ownership key
        std::string type;  // "Woodcutter" or "Hunter"
        eng::Vector3 position;
        float yaw = 0;
        int zone = 0;              // 0 = near the camp, else the id of the zone it stands in
        float rescueSeconds = 20;  // thawing time at the station
    };

    struct Zone {
        int id = 0;  // 1, 2, 3
        std::string name;
        int opensAtCampfireLevel = 1;  // 1 = the first ignition
        eng::Vector3 center;           // where the camera looks when the zone opens
        float radius = 0;
        std::vector<eng::Vector3> barrier;             // polyline of ice blocks, gone once open
        std::vector<std::vector<eng::Vector3>> walls;  // polylines of rock that always stand
        std::vector<eng::Vector3> spawnSlots;          // normal monsters
        eng::Vector3 bossSlot;
    };

    struct Pool {
        std::string tag;
        int size = 0;
    };

    std::string name;
    eng::Vector2 mapSize{120, 120};  // x by z, centred on the origin
    Camp camp;
    std::vector<Tree> trees;
    std::vector<Companion> companions;
    std::vector<Zone> zones;
    std::vector<Pool> pools;

    // Null when the level has no zone of that id.
    const Zone* FindZone(int id) const;
    // The designed size of a pool, or fallback when the level names no such pool.
    int PoolSize(const std::string& tag, int fallback = 0) const;
};

}  // namespace game
