#pragma once
// What a rescued companion works as.
namespace game {

enum class CompanionType : int { Woodcutter = 0, Hunter = 1 };

// The enum's own name ("Woodcutter", "Hunter"); "Woodcutter" for a value outside the enum.
constexpr const char* CompanionTypeName(CompanionType type) {
    return type == CompanionType::Hunter ? "Hunter" : "Woodcutter";
}

constexpr bool IsKnownCompanionType(int value) {
    return value == static_cast<int>(CompanionType::Woodcutter) ||
           value == static_cast<int>(CompanionType::Hunter);
}

}  // namespace game
