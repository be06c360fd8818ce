#pragma once
// The templates the companion roster summons from: the woodcutter (red coat, axe, logs stacked on a
// frame on its back), the hunter (green coat, spear) and the ice block that stands in for a working
// companion while the campfire is out. Each companion has a capsule mover and an animator with its
// swing's or strike's events, on the companions' layer; the woodcutter also has a navigation agent and
// a carving obstacle (the hunter steers its capsule mover itself).
namespace eng {
class Prefab;
}

namespace game {

// Root "Woodcutter" with WoodcutterCompanion; children "Model", "WeaponHolder"/"GatheringAxe",
// "AttackPoint" and "BackStack" (where the logs pile up). Its logs come from the "Piece_Wood" ring, or
// from logPrefab when the ring is missing; the template is made once, with the first call's logPrefab.
const eng::Prefab& WoodcutterPrefab(const eng::Prefab* logPrefab);
// Root "Hunter" with HunterCompanion; children "Model", "WeaponHolder"/"Spear" and "AttackPoint".
const eng::Prefab& HunterPrefab();
// Root "CompanionIce": a translucent block with a frozen figure inside, a trigger box and a kinematic
// body without gravity.
const eng::Prefab& CompanionIcePrefab();

}  // namespace game
