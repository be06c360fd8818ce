// level.json: any text is either a whole level or one message, never a crash.
#include <string>

#include "Level/LevelData.h"
#include "Level/LevelDataLoader.h"
#include "Tests/Fuzz/Targets/FuzzTargets.h"

namespace fuzz {

int LevelJson(const uint8_t* data, size_t size) {
    game::LevelData level;
    std::string error;
    const bool ok = game::LevelDataLoader::Parse(Text(data, size), level, error);
    Check(ok == error.empty(), "a refused level.json gives one message, an accepted one none");
    return 0;
}

}  // namespace fuzz
