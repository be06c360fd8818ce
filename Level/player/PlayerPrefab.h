#pragma once
// The player's template: a rounded capsule with a scarf and a backpack, the capsule mover, the
// animator with the default animation set, the hand-held models under "WeaponHolder" (one per
// weapon type name plus "GatheringAxe"), the attack point, the two tree-reach volumes, the monster
// detection sphere with its tracker, and the "CarryAnchor" on the back.
namespace eng {
class Prefab;
}

namespace game {

// Root "Player" (tag "Player", layer LevelLayers::Player) with CharacterController, Animator and
// PlayerController; its references to its own children are set. Scene references (joystick,
// camera, drop templates, overlay material, effects) are the level's to set.
const eng::Prefab& PlayerPrefab();

}  // namespace game
