#pragma once
// Where an ice block with a companion inside stands in its rescue: lying in the field, on the player's
// back, thawing at the rescue station, ready to be opened, opened.
#include <string_view>

namespace game {

enum class FrozenState : int { InField = 0, Carried = 1, AtCampfire = 2, ReadyToRescue = 3, Rescued = 4 };

inline constexpr FrozenState kAllFrozenStates[] = {FrozenState::InField, FrozenState::Carried,
                                                   FrozenState::AtCampfire, FrozenState::ReadyToRescue,
                                                   FrozenState::Rescued};

// The enum's own name, as the saved record writes it.
constexpr const char* FrozenStateName(FrozenState state) {
    switch (state) {
        case FrozenState::InField:
            return "InField";
        case FrozenState::Carried:
            return "Carried";
        case FrozenState::AtCampfire:
            return "AtCampfire";
        case FrozenState::ReadyToRescue:
            return "ReadyToRescue";
        case FrozenState::Rescued:
            return "Rescued";
    }
    return "InField";
}

// Exact names only; false (out unchanged) for anything else.
constexpr bool TryParseFrozenState(std::string_view name, FrozenState& out) {
    for (FrozenState state : kAllFrozenStates) {
        if (name == FrozenStateName(state)) {
            out = state;
            return true;
        }
    }
    return false;
}

}  // namespace game
