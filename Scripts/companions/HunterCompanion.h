#pragma once
// A rescued hunter. It keeps a place in a formation behind its owner, the player; whenever the
// player starts an attack on a monster it joins in, walks to its point on a ring around that
// monster and strikes in timed swings, each hitting every living monster near its attack point with
// a share of the player's own attack. It stands still while the player is dead and comes back into
// formation on the revive. It moves with the capsule mover (or, without one, by shifting itself).
//
// The strike calls back by name: "MonsterAttackHitEvent" at the hit frame and
// "OnMonsterAttackAnimationEnd" at its end (see CompanionAnimators.h).
#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"

namespace eng {
class ReferenceVisitor;
class Animator;
class CharacterController;
class Collider;
class Transform;
}  // namespace eng

namespace game {

class Monster;
class PlayerController;

class HunterCompanion : public eng::Behaviour {
public:
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;
    enum class State { Formation = 0, MovingToTarget = 1, Attacking = 2 };

    eng::Ref<PlayerController> player;
    eng::Ref<eng::Transform> playerTransform;  // the formation's centre
    std::string playerTag = "Player";
    bool autoFindOwner = true;
    float ownerLookupInterval = 1.0f;
    float formationRadius = 2.2f;
    float formationArriveDist = 0.25f;
    float formationArc = 60.0f;  // degrees over which several hunters spread behind the owner
    float moveSpeed = 3.6f;
    float turnSpeedDegPerSec = 720.0f;
    float speedSmooth = 0.25f;
    float combatRingRadius = 1.4f;
    float attackEnterRange = 1.9f;
    float attackCooldown = 0.9f;
    float hitRadius = 1.9f;
    int monsterLayer = ~0;                 // layer mask of the strike; copied from the player at spawn
    eng::Ref<eng::Transform> attackPoint;  // optional: the own position without it
    float playerDamagePercent = 0.14f;     // share of the player's attack per strike
    int fallbackBaseDamage = 6;
    float knockback = 1.0f;
    float disengageDelay = 0.6f;
    float combatExitAttackBlock = 0.25f;
    float obstacleLookAhead = 1.0f;  // metres ahead checked for bodies and trunks in the way

    // The formation registry's bookkeeping: where this hunter stands in its owner's list (-1: none).
    int formationEntry = -1;
    // Every hunter that has woken (inactive ones included), of every live scene, in waking order.
    static const std::vector<HunterCompanion*>& All();

    // Binds the hunter to the player it follows; called by the roster right after spawning.
    void SetOwner(PlayerController* owner);
    // Animation events of the strike.
    void MonsterAttackHitEvent();
    void OnMonsterAttackAnimationEnd();
    // Called by the roster before the hunter is frozen (deactivated) and after it thaws.
    void OnFreezeEnter();
    void OnFreezeExit();

    State state() const { return _state; }
    Monster* currentTarget() const;
    int slotIndex() const { return _slotIndex; }
    bool ownerDead() const { return _ownerDead; }
    eng::Vector3 GetFormationPosition() const;
    eng::Vector3 GetCombatApproachPoint() const;
    int ComputeDamage() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnOwnerAttackTarget(Monster& target);
    void OnOwnerDied(PlayerController& who);
    void OnOwnerRevived(PlayerController& revived, const eng::Vector3& revivePos);
    void EnsureOwnerBound(bool forceNow);
    void RegisterToOwner(eng::Transform* owner);
    void UnregisterFromOwner();
    void TickFormation();
    void TickMoveToTarget();
    void TickAttacking();
    bool InAttackRange() const;
    bool TargetAlive() const;
    void BeginAttack();
    void TryAttack();
    void MoveTowards(const eng::Vector3& desired);
    void StopMoving();
    void FaceTowards(const eng::Vector3& pos, float lerp);
    void HardStopCombat();
    void ResetAttackTrigger();
    void SetMove(bool moving);
    eng::Vector3 AttackOrigin() const;

    eng::Ref<eng::Animator> _anim;
    eng::Ref<eng::CharacterController> _cc;
    eng::Ref<eng::Transform> _registeredOwner;
    float _nextOwnerLookupTime = 0.0f;
    State _state = State::Formation;
    eng::Ref<Monster> _currentTarget;
    float _nextAttackReadyTime = 0.0f;
    float _lastSeenTargetTime = -999.0f;
    eng::Vector3 _vel;
    eng::Vector3 _lastPos;
    float _speedSmoothed = 0.0f;
    bool _ownerDead = false;
    int _slotIndex = 0;
    float _slotJitter = 0.0f;
    eng::Subscription _attackSub;
    eng::Subscription _diedSub;
    eng::Subscription _revivedSub;
    std::vector<eng::Collider*> _hits;  // reused by the strike
};

}  // namespace game
