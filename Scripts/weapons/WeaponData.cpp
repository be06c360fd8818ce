/*
 * Rates real-valued attack and speed multipliers as one to three stars, with inclusive upper
 * bounds.
 */
#include "Scripts/weapons/WeaponData.h"

namespace game {

int WeaponData::ValueToStars_Attack(float v) {
    if (v <= 1.0f) return 1;
    if (v <= 1.2f) return 2;
    return 3;
}

int WeaponData::ValueToStars_Speed(float v) {
    if (v <= 0.8f) return 1;
    if (v <= 1.0f) return 2;
    return 3;
}

}  // namespace game
