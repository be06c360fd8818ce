#pragma once
// The five weapons of the catalogue. Stored records write a weapon type as its name.
#include <string_view>

namespace game {

enum class WeaponType : int { Axe = 0, Hammer = 1, BattleAxe = 2, Shotgun = 3, Bazooka = 4 };

inline constexpr WeaponType kAllWeaponTypes[] = {WeaponType::Axe, WeaponType::Hammer, WeaponType::BattleAxe,
                                                 WeaponType::Shotgun, WeaponType::Bazooka};

// The enumerator's own name ("Axe", "BattleAxe"); "" for a value outside the enumeration.
constexpr const char* WeaponTypeName(WeaponType type) {
    switch (type) {
        case WeaponType::Axe:
            return "Axe";
        case WeaponType::Hammer:
            return "Hammer";
        case WeaponType::BattleAxe:
            return "BattleAxe";
        case WeaponType::Shotgun:
            return "Shotgun";
        case WeaponType::Bazooka:
            return "Bazooka";
    }
    return "";
}

// Exact, case-sensitive match of an enumerator's name; false (and `out` untouched) otherwise.
constexpr bool TryParseWeaponType(std::string_view name, WeaponType& out) {
    for (WeaponType type : kAllWeaponTypes) {
        if (name == WeaponTypeName(type)) {
            out = type;
            return true;
        }
    }
    return false;
}

}  // namespace game
