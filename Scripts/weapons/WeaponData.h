#pragma once
// One weapon of the catalogue: how the player fights with it, what it costs to unlock and how the
// equipment list rates it. Weapons are shared, read-only assets: the catalogue, the manager, the
// player and the screens all hold the same WeaponDataPtr, so identity is the pointer.
#include <memory>
#include <string>

#include "Engine/Math/Vector3.h"
#include "Engine/UI/Sprite.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/common/WeaponType.h"

namespace eng {
class AnimatorController;
class Prefab;
}  // namespace eng

namespace game {

struct WeaponData {
    WeaponType type = WeaponType::Axe;
    std::string weaponName;
    eng::Sprite weaponIcon;
    float damage = 1.0f;                   // base damage of one hit
    float attackRange = 2.0f;              // hit-sphere radius at the attack point
    float detectionRange = 3.0f;           // radius of the monster-detection sphere while equipped
    float knockbackForceToMonster = 5.0f;  // distance a hit monster is pushed
    float knockbackForceToPlayer = 0.0f;   // recoil of the player per hit; 0 = none
    std::shared_ptr<const eng::AnimatorController> animatorController;  // null = keep the current set
    std::string weaponObjectName;  // model under the player's hand to show
    const eng::Prefab* hitEffectPrefab = nullptr;
    eng::Vector3 effectOffset;
    float baseAttackAnimSpeed = 1.0f;
    std::string hitEffectPoolTag;
    int attackMultiplier = 1;       // attack stars
    int attackSpeedMultiplier = 1;  // speed stars
    int requiredLevel = 0;          // player level needed to unlock
    ResourceType costResource = ResourceType::None;
    int costAmount = 0;  // 0 or less = free

    int AttackStars() const { return attackMultiplier; }
    int SpeedStars() const { return attackSpeedMultiplier; }

    // Real-valued multiplier -> 1..3 stars.
    static int ValueToStars_Attack(float v);  // 1 up to 1.0, 2 up to 1.2, else 3
    static int ValueToStars_Speed(float v);   // 1 up to 0.8, 2 up to 1.0, else 3
};

using WeaponDataPtr = std::shared_ptr<const WeaponData>;

}  // namespace game
