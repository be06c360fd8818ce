/*
 * Finds zones and pools by a linear scan; FindZone's pointer can go stale when the zones vector
 * changes.
 */
#include "Level/LevelData.h"

namespace game {

const LevelData::Zone* LevelData::FindZone(int id) const {
    for (const Zone& zone : zones)
        if (zone.id == id) return &zone;
    return nullptr;
}

int LevelData::PoolSize(const std::string& tag, int fallback) const {
    for (const Pool& pool : pools)
        if (pool.tag == tag) return pool.size;
    return fallback;
}

}  // namespace game
