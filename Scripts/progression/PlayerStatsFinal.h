#pragma once
// The effective stats the progression computes and hands to the player and the backpack.
namespace game {

struct PlayerStatsFinal {
    int rank = 0;
    float attack = 0.0f;
    float hp = 0.0f;
    int capacity = 0;
    float moveSpeed = 0.0f;
    float regen = 0.0f;
    float critRate = 0.0f;     // percent
    float attackSpeed = 0.0f;  // percent
};

}  // namespace game
