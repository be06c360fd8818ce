#pragma once
// The aggregate save document: player, campfire and world blocks with the defaults of a new game. The
// game's features keep their own records; this document only gathers such state where a caller puts it.
#include <string>
#include <vector>

namespace game {

struct GameSaveData {
    struct PlayerStats {
        int maxHp = 10;
        int attack = 1;
        float moveSpeed = 3.5f;
        int defense = 0;
    };
    struct PlayerBlock {
        int level = 1;
        int exp = 0;
        int rank = 0;
        int invWood = 0;  // banked
        int invMeat = 0;
        int invGem = 0;
        int backpackWood = 0;  // carried
        int backpackMeat = 0;
        int backpackGem = 0;
        PlayerStats stats;
    };
    struct CampfireBlock {
        int level = 1;
        bool isLit = false;
        float currentFuel = 0;
        std::vector<bool> zoneOpenFlags;  // entry i: whether zone i is open
    };
    struct BossState {
        std::string id;
        bool spawned = false;
    };
    struct CompanionState {
        std::string id;
        bool unlocked = false;
    };
    struct WorldBlock {
        std::vector<BossState> bosses;
        std::vector<CompanionState> companions;
    };

    int version = 1;
    std::string lastSavedUtcIso8601;
    PlayerBlock player;
    CampfireBlock campfire;
    WorldBlock world;
};

}  // namespace game
