/*
 * Registers the clip event names on this object and passes each event to the Monster above it,
 * which is looked up afresh every time, so no pointer can go stale.
 */
#include "Scripts/monsters/AnimEventRelay.h"

#include "Scripts/monsters/Monster.h"

namespace game {

void AnimEventRelay::Awake() {
    RegisterMethod("AnimEvent_Step", [this] { AnimEvent_Step(); });
    RegisterMethod("AnimEvent_Hop", [this] { AnimEvent_Hop(); });
    RegisterMethod("AnimEvent_AttackHit", [this] { AnimEvent_AttackHit(); });
    RegisterMethod("EndAttack", [this] { EndAttack(); });
}

// Returning null in that case keeps one event from running a handler twice, such as one blow
// dealing double damage.
Monster* AnimEventRelay::Target() const {
    // A monster on this very object hears the events itself.
    if (GetComponent<Monster>() != nullptr) return nullptr;
    return GetComponentInParent<Monster>();
}

void AnimEventRelay::AnimEvent_Step() {
    if (Monster* m = Target()) m->AnimEvent_Step();
}
void AnimEventRelay::AnimEvent_Hop() {
    if (Monster* m = Target()) m->AnimEvent_Hop();
}
void AnimEventRelay::AnimEvent_AttackHit() {
    if (Monster* m = Target()) m->AnimEvent_AttackHit();
}
void AnimEventRelay::EndAttack() {
    if (Monster* m = Target()) m->EndAttack();
}

}  // namespace game
