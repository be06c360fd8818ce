#pragma once
// The player's animation sets (designer content written as code). Every set has the parameters
// bool "Move", trigger "Attack", trigger "Harvest", bool "Dead", float "AttackSpeed" and the states
// "Idle", "Run", "Harvest", "Attack" and "Die". The harvest clip calls "HarvestAttackHitEvent" at
// its blow and "OnHarvestAnimationEnd" at its end; the attack clip, whose speed follows
// "AttackSpeed", calls "MonsterAttackHitEvent" at its hit frame and "OnMonsterAttackAnimationEnd" at
// its end.
#include <memory>
#include <string>

namespace eng {
class AnimatorController;
}

namespace game {

struct PlayerAnimatorClips {
    float harvestLength = 0.8f;   // seconds of one chop
    float harvestHitTime = 0.5f;  // normalised time of the blow
    float attackLength = 0.6f;    // seconds of one swing at "AttackSpeed" 1
    float attackHitTime = 0.45f;  // normalised time of the hit frame
};

// The set a weapon gives the player (one per weapon, with its own attack clip).
std::shared_ptr<const eng::AnimatorController> MakePlayerAnimator(const std::string& name = "Player",
                                                                  const PlayerAnimatorClips& clips = {});

// The shared default set (the axe's), made once per process.
const std::shared_ptr<const eng::AnimatorController>& DefaultPlayerAnimator();

}  // namespace game
