#pragma once
// Sits on a trigger volume in the player's hierarchy and keeps the player's list of trees in reach:
// a living tree (tag "Tree") that enters or stays is added, one that leaves is removed. The stay
// event repeats every physics step, so a tree that regrows inside the volume is listed again.
// TreeHarvestRangeTrigger and AttackRangeTrigger are this behaviour under the names the player's
// volumes carry.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace eng {
class ReferenceVisitor;
}

namespace game {

class PlayerController;

class TreeReachTrigger : public eng::Behaviour {
public:
    eng::Ref<PlayerController> playerController;  // found on this object or its parents when unset

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace game
