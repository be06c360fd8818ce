#pragma once
// Recipes for the camp's campfire pieces: the campfire with its three level looks and their flames, the
// delivery zone around it and the gem deposit zone beside it. PlaceCampfireSite puts all three into a
// scene and wires them to each other; the level and the tests use it.
#include "Engine/Math/Vector3.h"

namespace eng {
class Prefab;
class Scene;
class Transform;
}  // namespace eng

namespace game {

class CampfireManager;
class CampfireTriggerZone;
class CampfireUpgradeZone;

// Root "Campfire" with CampfireManager; children "CampfireCenter" and "CampfireLevel1".."CampfireLevel3"
// (stones and logs growing with the level), each with a child "Flames" particle effect that does not
// play by itself. Wood per minute: 3, 5 and 8 at levels 1 to 3.
const eng::Prefab& CampfirePrefab();
// Root "CampfireDeliveryZone" with CampfireTriggerZone and a ring on the snow of its reach (2 m). The zone
// measures its reach itself (activationDistance); it has no collider.
const eng::Prefab& CampfireDeliveryZonePrefab();
// Root "CampfireDepositZone" with CampfireUpgradeZone, a trigger box (2.2 x 2 x 2.2 m) and a pad on
// the snow.
const eng::Prefab& CampfireDepositZonePrefab();

struct CampfireSite {
    CampfireManager* campfire = nullptr;
    CampfireTriggerZone* delivery = nullptr;
    CampfireUpgradeZone* deposit = nullptr;
    eng::Transform* center = nullptr;  // where pieces land and woodcutters deliver
};

// The campfire at `position`, its delivery zone on it and its deposit zone `depositOffset` away,
// with every reference between them set.
CampfireSite PlaceCampfireSite(eng::Scene& scene, const eng::Vector3& position,
                               const eng::Vector3& depositOffset = {3.5f, 0.0f, 0.0f});

}  // namespace game
