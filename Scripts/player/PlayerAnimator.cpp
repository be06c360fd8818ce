#include "Scripts/player/PlayerAnimator.h"

#include "Engine/Animation/AnimatorController.h"

namespace game {

std::shared_ptr<const eng::AnimatorController> MakePlayerAnimator(const std::string& name,
                                                                  const PlayerAnimatorClips& clips) {
    using enum eng::AnimatorConditionMode;
    auto c = std::make_shared<eng::AnimatorController>(name);
    c->AddBool("Move");
    c->AddTrigger("Attack");
    c->AddTrigger("Harvest");
    c->AddBool("Dead");
    c->AddFloat("AttackSpeed", 1.0f);

    c->AddState("Idle", 1.2f);
    // One stride per foot: the footprints follow these.
    c->AddState("Run", 0.6f).Event(0.25f, "OnFootstepL").Event(0.75f, "OnFootstepR");
    c->AddState("Harvest", clips.harvestLength)
        .Loop(false)
        .Event(clips.harvestHitTime, "HarvestAttackHitEvent")
        .Event(1.0f, "OnHarvestAnimationEnd");
    c->AddState("Attack", clips.attackLength)
        .Loop(false)
        .SpeedParameter("AttackSpeed")
        .Event(clips.attackHitTime, "MonsterAttackHitEvent")
        .Event(1.0f, "OnMonsterAttackAnimationEnd");
    c->AddState("Die", 1.0f).Loop(false);

    c->AddTransition("Idle", "Run").WhenTrue("Move").Duration(0.1f);
    c->AddTransition("Run", "Idle").WhenFalse("Move").Duration(0.1f);
    c->AddTransition("Idle", "Harvest").WhenTrigger("Harvest").Duration(0.05f);
    c->AddTransition("Run", "Harvest").WhenTrigger("Harvest").Duration(0.05f);
    c->AddTransition("Idle", "Attack").WhenTrigger("Attack").Duration(0.05f);
    c->AddTransition("Run", "Attack").WhenTrigger("Attack").Duration(0.05f);
    // The next chop follows straight on when the end of a chop asks for one.
    c->AddTransition("Harvest", "Harvest").WhenTrigger("Harvest").ExitTime(1.0f);
    c->AddTransition("Harvest", "Run").WhenTrue("Move").ExitTime(1.0f).Duration(0.1f);
    c->AddTransition("Harvest", "Idle").ExitTime(1.0f).Duration(0.1f);
    // A chop asked for mid-swing waits for the swing to end, so the swing's end event always comes
    // and the attack flag is never left set.
    c->AddTransition("Attack", "Harvest").WhenTrigger("Harvest").ExitTime(1.0f);
    c->AddTransition("Attack", "Idle").ExitTime(1.0f).Duration(0.1f);
    return c;
}

const std::shared_ptr<const eng::AnimatorController>& DefaultPlayerAnimator() {
    static const std::shared_ptr<const eng::AnimatorController> controller = MakePlayerAnimator();
    return controller;
}

}  // namespace game
