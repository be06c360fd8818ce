#pragma once
// The player's stats before stages and rank (designer-set on the progression, which
// holds the defaults of a new game).
namespace game {

struct PlayerStatBase {
    float attack = 0.0f;
    float hp = 0.0f;
    int capacity = 0;
    float moveSpeed = 0.0f;
    float regen = 0.0f;
    float critRate = 0.0f;     // percent
    float attackSpeed = 0.0f;  // percent
};

}  // namespace game
