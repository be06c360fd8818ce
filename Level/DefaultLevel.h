#pragma once
// Assembles the default level into a scene, inside Scene::Load: the singletons, the ground, the camp,
// the trees, the zones behind their barriers, the player, the camera, the light and air that follow
// the campfire, and the interface with its fuel gauge, backpack display, mute and language buttons, every
// reference set. Returns false (and builds nothing) when the stat tables or the text table cannot be
// read; `error` then holds the one message.
#include <string>

namespace eng {
class Scene;
struct NavMeshBakeSettings;
}  // namespace eng

namespace game {

struct LevelData;
struct LevelOptions;

// The walkable snow for the companions, baked once the level stands: trees, rocks, the camp's stones
// and the map's edge are solid; the zone barriers carve it while they stand and open with their zones.
// Moving things (the player, monsters, companions, pieces) stay out.
eng::NavMeshBakeSettings LevelNavMeshSettings();

bool BuildDefaultLevel(eng::Scene& scene, const LevelData& data, const LevelOptions& options,
                       std::string* error = nullptr);

}  // namespace game
