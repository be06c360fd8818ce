#pragma once
// Sits on the player's monster detection sphere (a trigger). Keeps the monsters within reach, in
// order of entry, and tells the player which one is closest: on trigger events at most once per
// retargetCooldown seconds, and at once when a tracked monster dies.
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace eng {
class ReferenceVisitor;
class SphereCollider;
}  // namespace eng

namespace game {

class Monster;
class PlayerController;

class MonsterAttackRangeTrigger : public eng::Behaviour {
public:
    // A tracked monster and this tracker's subscriptions to its two notifications.
    struct Tracked {
        eng::Ref<Monster> monster;
        eng::Subscription onBecameInactive;
        eng::Subscription onDied;
        const Monster* address = nullptr;  // where monster was when added: a quick first match
    };

    eng::Ref<PlayerController> playerController;  // found on this object or its parents when unset
    std::vector<Tracked> monstersInRange;         // each monster at most once, in order of entry
    float retargetCooldown = 0.1f;
    float _nextRetargetAt = 0.0f;

    void TryAdd(eng::Collider& other);
    void TryRemove(eng::Collider& other);
    void RemoveMonster(Monster* m);
    void HandleMonsterInactive(Monster& m);
    void UpdateClosestTarget(bool force);
    bool IsTracking(const Monster* m) const;

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void OnDisable() override;

private:
    void Unsubscribe(Tracked& entry);
    bool PruneIsCurrent() const;
    void ChooseTarget(bool force);  // steps 3 to 5 of a choice: cooldown, then the closest

    eng::Ref<eng::SphereCollider> _sphere;
    int _prunedAtFrame = -1;
    float _prunedAtFixed = -1.0f;
    size_t _prunedCount = 0;
};

}  // namespace game
