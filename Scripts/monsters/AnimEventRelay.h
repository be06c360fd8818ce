#pragma once
// On a monster's model child, where its animator raises the clips' events: forwards them to the
// Monster found in the parents (nothing when there is none).
#include "Engine/Core/Behaviour.h"

namespace game {

class Monster;

class AnimEventRelay : public eng::Behaviour {
public:
    void AnimEvent_Step();
    void AnimEvent_Hop();
    void AnimEvent_AttackHit();
    void EndAttack();

protected:
    void Awake() override;

private:
    Monster* Target() const;
};

}  // namespace game
