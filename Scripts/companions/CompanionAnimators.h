#pragma once
// The working companions' animation sets (designer content written as code). Both have bool "Move"
// and the states "Idle", "Run" and one action state that always plays to its end, so its end
// event always comes:
// - woodcutter: trigger "Harvest", state "Harvest"; the swing calls "HarvestAttackHitEvent" at the
//   blow and "OnHarvestAnimationEnd" at its end;
// - hunter: float "Speed", trigger "Attack", state "Attack"; the strike calls
//   "MonsterAttackHitEvent" at its hit frame and "OnMonsterAttackAnimationEnd" at its end.
#include <memory>

namespace eng {
class AnimatorController;
}

namespace game {

struct CompanionActionClip {
    float length = 0.8f;   // seconds of one swing or strike
    float hitTime = 0.5f;  // normalised time of the blow
};

std::shared_ptr<const eng::AnimatorController> MakeWoodcutterAnimator(const CompanionActionClip& swing = {});
// The default strike (0.7 s) is shorter than the hunter's 0.9 s cooldown.
std::shared_ptr<const eng::AnimatorController> MakeHunterAnimator(const CompanionActionClip& strike = {
                                                                      0.7f, 0.45f});

// The shared default sets, made once per process.
const std::shared_ptr<const eng::AnimatorController>& DefaultWoodcutterAnimator();
const std::shared_ptr<const eng::AnimatorController>& DefaultHunterAnimator();

}  // namespace game
