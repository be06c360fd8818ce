#pragma once
// The designed weapon catalogue: five weapons, one per WeaponType, in equipment-list order. The axe is
// free and always unlocked; each later weapon hits harder, reaches and detects farther, and costs more.
// The level gives the list to WeaponManager::weaponDataList; hit effects and animation sets are the
// level's to attach (copy an entry, set the fields, put the copy back).
#include <vector>

#include "Scripts/weapons/WeaponData.h"

namespace game {

std::vector<WeaponDataPtr> DefaultWeaponCatalogue();

}  // namespace game
