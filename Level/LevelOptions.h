#pragma once
// How the default level is assembled beyond its data: where the designer tables live and whether the
// bot steers.
#include <string>

namespace game {

struct LevelOptions {
    std::string dataDir = "Data";  // holds stats.csv, rankup.csv and level.json
    bool autoplay = false;
};

}  // namespace game
