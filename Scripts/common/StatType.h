#pragma once
// The seven player stats bought stage by stage within a rank.
namespace game {

enum class StatType : int {
    Attack = 0,
    HP = 1,
    Capacity = 2,
    MoveSpeed = 3,
    Regen = 4,
    Crit = 5,
    AttackSpeed = 6
};

inline constexpr StatType kAllStatTypes[] = {StatType::Attack,     StatType::HP,    StatType::Capacity,
                                             StatType::MoveSpeed,  StatType::Regen, StatType::Crit,
                                             StatType::AttackSpeed};

// The enumerator's own name ("Attack", "MoveSpeed"); "" for a value outside the enumeration.
constexpr const char* StatTypeName(StatType stat) {
    switch (stat) {
        case StatType::Attack:
            return "Attack";
        case StatType::HP:
            return "HP";
        case StatType::Capacity:
            return "Capacity";
        case StatType::MoveSpeed:
            return "MoveSpeed";
        case StatType::Regen:
            return "Regen";
        case StatType::Crit:
            return "Crit";
        case StatType::AttackSpeed:
            return "AttackSpeed";
    }
    return "";
}

}  // namespace game
