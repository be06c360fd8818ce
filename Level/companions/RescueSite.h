#pragma once
// The rescue side of the level: the station behind the campfire with a stone-ringed pad per rescue slot
// and a small pad per parking point, and the ice blocks of the level's frozen companions, each with its
// figure inside, its countdown label and its ready marker.
#include <vector>

#include "Level/LevelData.h"

namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace game {

class CampfireRescueStation;
class FrozenCompanion;

// The station at camp.rescueStation under `parent`. Its walk-in volume (a trigger box over the slots) is
// on the default layer, which the blocks' taps do not test, so a tap on a block at a slot reaches it.
CampfireRescueStation& PlaceRescueStation(eng::Scene& scene, const LevelData::Camp& camp,
                                          eng::Transform* parent);

// One block where the level puts it, on LevelLayers::IceBlock: a trigger box, a kinematic body without
// gravity, and the id, type and countdown of the entry. A saved place outside the map of mapSize (x by
// z, centred on the origin) is not restored.
FrozenCompanion& PlaceFrozenCompanion(eng::Scene& scene, const LevelData::Companion& entry,
                                      const eng::Vector2& mapSize, eng::Transform* parent);

}  // namespace game
