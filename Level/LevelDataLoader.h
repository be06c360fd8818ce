#pragma once
// Reads and checks Data/level.json. Either the whole level is accepted, or nothing is: the first fault is
// reported as one line naming the file and the entry ("level.json: trees[12].position: expected 3
// numbers"), so a broken file never yields a half-built scene.
#include <string>
#include <string_view>

namespace game {

struct LevelData;

class LevelDataLoader {
public:
    // Parses `text`; `source` names it in the error (usually the file name). On failure `out` is left
    // untouched and `error` holds the message.
    static bool Parse(std::string_view text, LevelData& out, std::string& error,
                      std::string_view source = "level.json");
    // Reads the file at `path` and parses it; a missing or unreadable file is an error too.
    static bool Load(const std::string& path, LevelData& out, std::string& error);
};

}  // namespace game
