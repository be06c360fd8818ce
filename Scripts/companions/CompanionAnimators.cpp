/*
 * Builds the animator controllers of both companion kinds from one state graph: Idle and Run
 * switch on the Move bool, and a trigger leads from either into a single action state. The
 * per-kind functions hand the names and the clip timing to the shared builder, and the hunter's
 * adds one more parameter. The default getters build their controller on the first call and return
 * that same shared one afterwards, read-only through the const pointer.
 */
#include "Scripts/companions/CompanionAnimators.h"

#include <string>

#include "Engine/Animation/AnimatorController.h"

namespace game {

namespace {

struct ActionNames {
    const char* controller;
    const char* trigger;  // also the action state's name
    const char* hitEvent;
    const char* endEvent;
};

std::shared_ptr<eng::AnimatorController> MakeWorker(const ActionNames& names,
                                                    const CompanionActionClip& clip) {
    auto c = std::make_shared<eng::AnimatorController>(names.controller);
    c->AddBool("Move");
    c->AddTrigger(names.trigger);

    c->AddState("Idle", 1.2f);
    c->AddState("Run", 0.6f);
    // Event times are fractions of the clip: with the default swing, 0.8 s long and hit at 0.5,
    // the blow comes 0.4 s in and the end event at 0.8 s.
    c->AddState(names.trigger, clip.length)
        .Loop(false)
        .Event(clip.hitTime, names.hitEvent)
        .Event(1.0f, names.endEvent);

    c->AddTransition("Idle", "Run").WhenTrue("Move").Duration(0.1f);
    c->AddTransition("Run", "Idle").WhenFalse("Move").Duration(0.1f);
    c->AddTransition("Idle", names.trigger).WhenTrigger(names.trigger).Duration(0.05f);
    c->AddTransition("Run", names.trigger).WhenTrigger(names.trigger).Duration(0.05f);
    // The action leaves only at its end; the next one, when the end asks for it at once, follows
    // straight on.
    c->AddTransition(names.trigger, names.trigger).WhenTrigger(names.trigger).ExitTime(1.0f);
    c->AddTransition(names.trigger, "Run").WhenTrue("Move").ExitTime(1.0f).Duration(0.1f);
    // Asks for nothing but the exit time, so the state has a way out even with no trigger set and
    // Move false.
    c->AddTransition(names.trigger, "Idle").ExitTime(1.0f).Duration(0.1f);
    return c;
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> MakeWoodcutterAnimator(const CompanionActionClip& swing) {
    return MakeWorker({"Woodcutter", "Harvest", "HarvestAttackHitEvent", "OnHarvestAnimationEnd"}, swing);
}

std::shared_ptr<const eng::AnimatorController> MakeHunterAnimator(const CompanionActionClip& strike) {
    auto c = MakeWorker({"Hunter", "Attack", "MonsterAttackHitEvent", "OnMonsterAttackAnimationEnd"}, strike);
    c->AddFloat("Speed");
    return c;
}

const std::shared_ptr<const eng::AnimatorController>& DefaultWoodcutterAnimator() {
    static const std::shared_ptr<const eng::AnimatorController> controller = MakeWoodcutterAnimator();
    return controller;
}

const std::shared_ptr<const eng::AnimatorController>& DefaultHunterAnimator() {
    static const std::shared_ptr<const eng::AnimatorController> controller = MakeHunterAnimator();
    return controller;
}

}  // namespace game
