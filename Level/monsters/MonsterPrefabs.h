#pragma once
// Recipes for the monsters of the three zones, their loot pieces and their animators, and a helper
// that puts a zone's spawner into a scene. Zone 1 holds sky-blue slimes that slide, zone 2 violet
// ducks that waddle on their walk clip's steps, zone 3 crimson rabbits that hop on their walk clip's
// hops; each zone's boss is a larger one of its kind with a crown (zone 1) or horns (zones 2, 3).
// Strength, experience and loot rise by zone; a zone-1 monster drops 5 meat and 1 gem.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Prefab.h"
#include "Engine/Math/Vector3.h"
#include "Scripts/monsters/Monster.h"

namespace eng {
class AnimatorController;
class Scene;
class Transform;
}  // namespace eng

namespace game {

class ObjectPoolManager;
class ZoneManager;

// The animator of a monster: bool "isMoving", triggers "attack" and "hit"; states "Idle", "Move"
// (the walk clip: two "AnimEvent_Step" for ducks, one "AnimEvent_Hop" for rabbits, none for
// sliders), "Attack" ("AnimEvent_AttackHit" at its middle, "EndAttack" at its end) and "Hit".
std::shared_ptr<const eng::AnimatorController> MakeMonsterAnimator(Monster::MoveStyle style);

// Loot pieces (a Wood piece component on the Piece layer; the monster sets value and resource).
struct MonsterLootTemplates {
    const eng::Prefab* meatSmall = nullptr;
    const eng::Prefab* meatMedium = nullptr;
    const eng::Prefab* meatLarge = nullptr;
    const eng::Prefab* diamond = nullptr;
};
const eng::Prefab& MeatSmallPiecePrefab();
const eng::Prefab& MeatMediumPiecePrefab();
const eng::Prefab& MeatLargePiecePrefab();
const eng::Prefab& DiamondPiecePrefab();
MonsterLootTemplates DefaultMonsterLoot();  // the four above

// The tuning of one monster template.
struct MonsterStats {
    Monster::MoveStyle style = Monster::MoveStyle::Continuous;
    int maxHp = 5;
    float moveSpeed = 2.0f;
    float attackRange = 2.0f;
    int contactDamage = 5;
    int expReward = 10;
    int meatSmall = 0, meatMedium = 0, meatLarge = 0, diamonds = 0;  // pieces dropped
    float scale = 1.0f;
};
MonsterStats NormalMonsterStats(int zone);  // zone 1..3 (clamped)
MonsterStats BossMonsterStats(int zone);

// Root "Monster_Z<zone>" / "Boss_Z<zone>" on layer Monster: Monster, a solid sphere collider, a
// child "Model" (mesh, animator, AnimEventRelay) and a child "HPBar" (world-space canvas with a
// slider, hidden while full). The loot templates are taken as given (null: that kind is not dropped).
eng::Prefab MakeMonsterPrefab(int zone, bool boss, const MonsterLootTemplates& loot);
// The same with DefaultMonsterLoot, made once.
const eng::Prefab& MonsterPrefab(int zone);
const eng::Prefab& BossPrefab(int zone);

// Pool tags of a zone's monsters: each zone has its own rings, as their templates differ.
std::string NormalMonsterPoolTag(int zone);  // "Monster_Normal_<zone>"
std::string BossMonsterPoolTag(int zone);    // "Monster_Boss_<zone>"
// Rings for a zone's monsters and for the loot pieces (added once per tag).
void AddMonsterPools(ObjectPoolManager& pools, int zone, int normalCount, int bossCount);

struct MonsterZoneSetup {
    int zone = 1;                           // 1..3: which templates
    std::string saveId = "zone_1";          // bossSaveId
    eng::Vector3 center;                    // where the zone object stands (the countdown label above it)
    std::vector<eng::Vector3> normalSlots;  // one normal slot (capacity 1) at each point
    bool hasBoss = true;
    eng::Vector3 bossSlot;
    float slotRadius = 2.0f;
};
// A zone object with its ZoneManager, slot points, templates, pool tags and the boss countdown
// label (a world-space canvas "BossTimer" with a Text), built inside scene building (before Start).
ZoneManager& PlaceMonsterZone(eng::Scene& scene, const MonsterZoneSetup& setup,
                              eng::Transform* parent = nullptr);

}  // namespace game
