/*
 * Moves one hunter and lets it fight: it holds a place in an arc behind its owner and, when the
 * owner attacks a monster, closes in and swings at it. Update checks the owner and the target,
 * then runs one of three states: formation, approach or attack. The owner's attack, death and
 * revival arrive through static events, subscribed while the hunter is enabled. TryAttack only
 * starts the animation; the damage is dealt in MonsterAttackHitEvent. The slot index from
 * FormationRegistry picks the place both in the arc and around the target.
 */
#include "Scripts/companions/HunterCompanion.h"
#include "Scripts/companions/CompanionSteering.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Scripts/companions/FormationRegistry.h"
#include "Scripts/interface/DamageTextManager.h"
#include "Scripts/monsters/Monster.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"

namespace game {

using companion_steering::DistanceXZ;
using companion_steering::Flat;
using companion_steering::SafeNormalized;

namespace {

// A monster handed back to its pool (inactive) is as good as dead for the hunters.
bool Living(const Monster* m) {
    return m != nullptr && m->gameObject().activeInHierarchy() && m->IsAlive();
}

// Hunters from waking to destruction, disabled ones included, unlike the registry's lists.
std::vector<HunterCompanion*> g_hunters;
eng::StaticReset::Entry g_resetHunters{[] { std::vector<HunterCompanion*>().swap(g_hunters); }};

}  // namespace

// ---- Lifecycle ----

const std::vector<HunterCompanion*>& HunterCompanion::All() {
    return g_hunters;
}

void HunterCompanion::OnDestroy() {
    std::erase(g_hunters, this);
}

void HunterCompanion::Awake() {
    g_hunters.push_back(this);
    // Both methods are registered under their names, as no code here calls them directly. Without
    // the first, the swing would play but deal no damage.
    RegisterMethod("MonsterAttackHitEvent", [this] { MonsterAttackHitEvent(); });
    RegisterMethod("OnMonsterAttackAnimationEnd", [this] { OnMonsterAttackAnimationEnd(); });
    // Up to 16 colliders fit without an allocation in the middle of a swing.
    _hits.reserve(16);
}

void HunterCompanion::Start() {
    _anim = GetComponent<eng::Animator>();
    _cc = GetComponent<eng::CharacterController>();
    // Without this the first Update would measure the way from the field's initial value and
    // report a burst of speed.
    _lastPos = transform().position();
}

// The handles are kept so that OnDisable can remove exactly these subscriptions. The jitter is
// drawn anew on each enabling and shifts the formation radius by up to 0.15 either way, so the
// hunters do not stand on a perfect arc.
void HunterCompanion::OnEnable() {
    _attackSub = PlayerController::OnPlayerAttackTarget.Add([this](Monster& m) { OnOwnerAttackTarget(m); });
    _diedSub = PlayerController::OnPlayerDied.Add([this](PlayerController& p) { OnOwnerDied(p); });
    _revivedSub = PlayerController::OnPlayerRevived.Add(
        [this](PlayerController& p, const eng::Vector3& at) { OnOwnerRevived(p, at); });
    _slotJitter = Random().Range(-0.15f, 0.15f);
    EnsureOwnerBound(true);
    // Covers an owner that was already set while autoFindOwner is off. If the line above has
    // registered the hunter, this call does nothing.
    if (playerTransform) RegisterToOwner(playerTransform.get());
}

// The handlers capture this hunter, so they must not outlive it. Leaving the registry frees its
// place for the others' count.
void HunterCompanion::OnDisable() {
    PlayerController::OnPlayerAttackTarget.Remove(_attackSub);
    PlayerController::OnPlayerDied.Remove(_diedSub);
    PlayerController::OnPlayerRevived.Remove(_revivedSub);
    UnregisterFromOwner();
}

// ---- Owner ----

void HunterCompanion::SetOwner(PlayerController* owner) {
    // Leaves the old owner's list while _registeredOwner still names it. A null owner leaves the
    // hunter without a place; with autoFindOwner on, Update soon looks for an owner again.
    UnregisterFromOwner();
    player = owner;
    playerTransform = owner != nullptr ? &owner->transform() : nullptr;
    if (playerTransform) RegisterToOwner(playerTransform.get());
}

// Tries the known player, then the GameManager's, then one found in the scene, then the tagged
// object. The scene searches run at most once per ownerLookupInterval, unless forced, because
// Update calls this each frame.
void HunterCompanion::EnsureOwnerBound(bool forceNow) {
    if (!autoFindOwner) return;
    // The usual way out: a hunter registered with its current owner needs no lookup.
    if (playerTransform && _registeredOwner == playerTransform) return;
    const float now = Time().time();
    if (!forceNow && now < _nextOwnerLookupTime) return;
    _nextOwnerLookupTime = now + ownerLookupInterval;
    if (!player && GameManager::Instance != nullptr) player = GameManager::Instance->player;
    if (!player) player = scene().FindObjectOfType<PlayerController>();
    if (!player && !playerTag.empty())
        if (eng::GameObject* tagged = scene().FindWithTag(playerTag))
            player = tagged->GetComponent<PlayerController>();
    if (player) {
        playerTransform = &player->transform();
        RegisterToOwner(playerTransform.get());
    }
}

// Asking again for the same owner changes nothing, so callers need not check first. Otherwise the
// hunter leaves the old list before it joins the new one and counts for one owner at a time. The
// index is taken only here and does not follow later changes in the list.
void HunterCompanion::RegisterToOwner(eng::Transform* owner) {
    if (owner == nullptr || _registeredOwner.get() == owner) return;
    UnregisterFromOwner();
    _registeredOwner = owner;
    _slotIndex = FormationRegistry::Register(owner, this);
}

void HunterCompanion::UnregisterFromOwner() {
    if (_registeredOwner) FormationRegistry::Unregister(_registeredOwner.get(), this);
    _registeredOwner = nullptr;
}

// ---- The frame ----

void HunterCompanion::Update() {
    EnsureOwnerBound(false);
    const float now = Time().time();
    const eng::Vector3 pos = transform().position();
    // The lower bound on the frame time avoids a division by zero when time stands still.
    const float speed = DistanceXZ(pos, _lastPos) / std::max(Time().deltaTime(), 0.0001f);
    // Moves a share of the way to the measured speed: with speedSmooth at 0.5, a smoothed 2 and a
    // measured 4 give 3.
    _speedSmoothed += (speed - _speedSmoothed) * eng::Mathf::Clamp01(speedSmooth);
    if (_anim) {
        _anim->SetFloat("Speed", _speedSmoothed);
        if (_speedSmoothed < 0.05f) _anim->SetBool("Move", false);
    }
    _lastPos = pos;

    // While the owner is dead no state runs; OnOwnerRevived ends this.
    if (_ownerDead) {
        StopMoving();
        ResetAttackTrigger();
        return;
    }
    const bool alive = TargetAlive();
    if (alive) _lastSeenTargetTime = now;
    // A dead or vanished target is kept for disengageDelay before the hunter goes back to
    // formation. With no target this branch also runs in idle frames and keeps pushing the next
    // attack ahead, so the first swing at a new target waits for combatExitAttackBlock after the
    // last such frame.
    if (!alive && now - _lastSeenTargetTime > disengageDelay) {
        _currentTarget = nullptr;
        _state = State::Formation;
        HardStopCombat();
    }
    switch (_state) {
        case State::Formation:
            TickFormation();
            break;
        case State::MovingToTarget:
            TickMoveToTarget();
            break;
        case State::Attacking:
            TickAttacking();
            break;
    }
}

Monster* HunterCompanion::currentTarget() const {
    return _currentTarget.get();
}

bool HunterCompanion::TargetAlive() const {
    return Living(_currentTarget.get());
}

// An angle of 180 degrees is straight behind the owner, and the owner's yaw turns the arc with
// him. A lone hunter stands there; with three hunters and an arc of 90, the slots 0, 1 and 2 get
// 135, 180 and 225 degrees.
eng::Vector3 HunterCompanion::GetFormationPosition() const {
    if (!playerTransform) return transform().position();
    const int n = FormationRegistry::Count(playerTransform.get());
    float angle = 180.0f;
    if (n >= 2) {
        // The index may be larger than the count allows once others have left, so the share is
        // clamped and such a hunter takes the end of the arc. From two hunters on the divisor is
        // at least 1.
        const float t = eng::Mathf::Clamp01(static_cast<float>(_slotIndex) / static_cast<float>(n - 1));
        angle = 180.0f - formationArc / 2.0f + formationArc * t;
    }
    const float yaw = (angle + playerTransform->eulerAngles().y) * eng::Mathf::Deg2Rad;
    return playerTransform->position() +
           eng::Vector3(std::sin(yaw), 0.0f, std::cos(yaw)) * (formationRadius + _slotJitter);
}

// The point lies on a ring around the monster, on the side facing the owner, turned by an angle
// per slot so that the hunters do not crowd one spot.
eng::Vector3 HunterCompanion::GetCombatApproachPoint() const {
    const Monster* target = _currentTarget.get();
    if (target == nullptr) return transform().position();
    const eng::Vector3 at = target->transform().position();
    eng::Vector3 d = playerTransform ? Flat(playerTransform->position() - at) : eng::Vector3::zero();
    // With no owner, or one standing on the monster, there is no direction to normalise, so a
    // fixed one is used.
    if (d.sqrMagnitude() < 0.0001f) d = {0.0f, 0.0f, -1.0f};
    d = SafeNormalized(d);
    const int n = FormationRegistry::Count(playerTransform.get());
    float angle = 0.0f;
    if (n == 2) {
        angle = _slotIndex == 0 ? -25.0f : 25.0f;
    } else if (n >= 3) {
        static constexpr float kAngles[3] = {-40.0f, 0.0f, 40.0f};
        // Slots past the third share the last angle, 40 degrees.
        angle = kAngles[std::clamp(_slotIndex, 0, 2)];
    }
    return at + eng::Quaternion::Euler(0.0f, angle, 0.0f) * d * combatRingRadius;
}

void HunterCompanion::TickFormation() {
    if (!playerTransform) {
        SetMove(false);
        return;
    }
    MoveTowards(GetFormationPosition());
    // MoveTowards may already have turned the hunter along its path; this then draws its view part
    // of the way to the owner.
    FaceTowards(playerTransform->position(), 0.6f);
}

void HunterCompanion::TickMoveToTarget() {
    // A target that vanished is given up by the frame check once disengageDelay has passed.
    if (!_currentTarget) {
        StopMoving();
        return;
    }
    const eng::Vector3 p = GetCombatApproachPoint();
    MoveTowards(p);
    // The limit is a little wider than the distance at which MoveTowards stops, so a hunter that
    // has stopped there counts as arrived. Being in reach of the monster ends the approach early.
    if (DistanceXZ(transform().position(), p) <= formationArriveDist * 1.2f || InAttackRange()) {
        StopMoving();
        BeginAttack();
    } else {
        FaceTowards(_currentTarget->transform().position(), 1.0f);
    }
}

void HunterCompanion::TickAttacking() {
    // A dead target is struck no more; the hunter stands until the frame check disengages it.
    if (!TargetAlive()) return;
    if (InAttackRange()) {
        FaceTowards(_currentTarget->transform().position(), 1.0f);
        TryAttack();
    } else {
        // The target has moved out of reach, so the chase starts again in the next frame.
        _state = State::MovingToTarget;
    }
}

eng::Vector3 HunterCompanion::AttackOrigin() const {
    return attackPoint ? attackPoint->position() : transform().position();
}

bool HunterCompanion::InAttackRange() const {
    const Monster* target = _currentTarget.get();
    if (target == nullptr) return false;
    const eng::Vector3 from = AttackOrigin();
    const eng::Collider* col = target->GetComponent<eng::Collider>();
    const eng::Vector3 to = col != nullptr ? col->ClosestPoint(from) : target->transform().position();
    return DistanceXZ(from, to) <= attackEnterRange + 0.05f;
}

// ---- Combat ----

void HunterCompanion::BeginAttack() {
    // Reaching the approach point does not yet mean the monster is in range, so both conditions
    // are tested again before the state changes.
    if (TargetAlive() && InAttackRange()) {
        _state = State::Attacking;
        SetMove(false);
        TryAttack();
    } else {
        _state = State::MovingToTarget;
    }
}

void HunterCompanion::TryAttack() {
    // Called in each attacking frame; the ready time turns these calls into one swing per
    // cooldown.
    if (Time().time() < _nextAttackReadyTime || !TargetAlive()) return;
    if (!InAttackRange()) {
        _state = State::MovingToTarget;
        return;
    }
    if (_anim) {
        // Clears a trigger not yet used up, so that an old request is not left standing when the
        // new one is set.
        _anim->ResetTrigger("Attack");
        _anim->SetTrigger("Attack");
    }
    // The cooldown runs from the start of the swing, not from the hit.
    _nextAttackReadyTime = Time().time() + attackCooldown;
}

// Takes a share of the owner's attack without critical hits: 0.25 of 80 gives 20. The share is
// clamped to between 0 and 1. Without an owner, or with an attack of 0, the fallback counts, and
// the result is at least 1.
int HunterCompanion::ComputeDamage() const {
    const float reference = player ? std::max(0.0f, player->GetReferenceAttackNoCrit()) : 0.0f;
    const int damage = reference > 0.0f
                           ? eng::Mathf::RoundToInt(eng::Mathf::Clamp01(playerDamagePercent) * reference)
                           : fallbackBaseDamage;
    return std::max(1, damage);
}

// Strikes each living monster in the sphere, not just the target, with one damage value for the
// whole swing. Whether the target was among them is noted for the check at the end.
void HunterCompanion::MonsterAttackHitEvent() {
    const eng::Vector3 origin = AttackOrigin();
    const int found = Physics().OverlapSphereNonAlloc(origin, hitRadius, _hits, monsterLayer);
    const int damage = ComputeDamage();
    DamageTextManager* numbers =
        GameManager::Instance != nullptr ? GameManager::Instance->damageTextManager.get() : nullptr;
    bool targetStruck = false;
    for (int i = 0; i < found; ++i) {
        // Null for a collider whose object carries no Monster; Living sorts those out together
        // with the dead.
        Monster* monster = _hits[static_cast<size_t>(i)]->GetComponent<Monster>();
        if (!Living(monster)) continue;
        // A monster with several colliders in the sphere is struck once.
        bool seen = false;
        for (int j = 0; j < i && !seen; ++j)
            seen = _hits[static_cast<size_t>(j)]->GetComponent<Monster>() == monster;
        if (seen) continue;
        // Points from the hunter to the monster, so the knockback pushes it away.
        const eng::Vector3 dir = SafeNormalized(monster->transform().position() - transform().position());
        monster->TakeDamage(damage, dir, knockback);
        if (numbers != nullptr) numbers->ShowDamage(&monster->transform(), damage, false, 0.0f);
        if (monster == _currentTarget.get()) targetStruck = true;
    }
    // The colliders are needed for this swing only; emptying the buffer keeps no pointers to
    // objects that may be gone by the next one.
    _hits.clear();
    // The hunter swings once its target is within attackEnterRange of the attack point on the
    // ground, which the sphere (measured in 3D, radius hitRadius) may just miss: the target in
    // reach is always struck.
    Monster* target = _currentTarget.get();
    if (!targetStruck && Living(target) && InAttackRange()) {
        target->TakeDamage(damage, SafeNormalized(target->transform().position() - transform().position()),
                           knockback);
        if (numbers != nullptr) numbers->ShowDamage(&target->transform(), damage, false, 0.0f);
    }
}

void HunterCompanion::OnMonsterAttackAnimationEnd() {
    // Drops a request made during the swing, so it does not set off another one by itself.
    ResetAttackTrigger();
    if (!TargetAlive()) return;  // disengaged by the frame check after disengageDelay
    _state = InAttackRange() ? State::Attacking : State::MovingToTarget;
}

// A new target replaces the old one at once, even in mid-attack, but the ready time stays, so
// switching targets does not shorten the cooldown. Refreshing the last-seen time gives the new
// target the full disengageDelay if it dies before the next frame.
void HunterCompanion::OnOwnerAttackTarget(Monster& target) {
    if (_ownerDead || !isActiveAndEnabled() || !Living(&target)) return;
    _currentTarget = &target;
    _lastSeenTargetTime = Time().time();
    _state = InAttackRange() ? State::Attacking : State::MovingToTarget;
}

void HunterCompanion::OnOwnerDied(PlayerController& who) {
    // The death of another player is ignored. A hunter with no player bound reacts to whichever
    // one dies.
    if (player && player.get() != &who) return;
    _ownerDead = true;
    _currentTarget = nullptr;
    _state = State::Formation;
    HardStopCombat();
    StopMoving();
    SetMove(false);
    ResetAttackTrigger();
}

// Takes the revived player as owner and registers with it before the new place is worked out,
// because GetFormationPosition needs both the owner and the slot.
void HunterCompanion::OnOwnerRevived(PlayerController& revived, const eng::Vector3& /*revivePos*/) {
    player = &revived;
    playerTransform = &revived.transform();
    RegisterToOwner(playerTransform.get());
    _ownerDead = false;
    _currentTarget = nullptr;
    _state = State::Formation;
    HardStopCombat();
    StopMoving();
    // Back into formation at once, beside the revived player.
    eng::Vector3 p = GetFormationPosition();
    p.y = playerTransform->position().y;
    // The controller is switched off while the position is set directly, and switched on again
    // only if it was on before.
    const bool mover = _cc && _cc->enabled();
    if (mover) _cc->SetEnabled(false);
    transform().SetPosition(p);
    if (mover) _cc->SetEnabled(true);
    // Keeps the next Update from measuring the jump as a huge speed.
    _lastPos = p;
    FaceTowards(playerTransform->position(), 1.0f);
}

// ---- Movement ----

void HunterCompanion::MoveTowards(const eng::Vector3& desired) {
    const eng::Vector3 offset = Flat(desired - transform().position());
    if (offset.magnitude() <= formationArriveDist) {
        StopMoving();
        return;
    }
    // Looks no farther than the remaining way, so an obstacle beyond the goal does not turn the
    // hunter aside. The lowest bit of the instance id stays the same for one hunter, so its choice
    // does not flip between frames.
    const eng::Vector3 d = companion_steering::SteerAroundObstacle(
        Physics(), transform(), SafeNormalized(offset), std::min(obstacleLookAhead, offset.magnitude()),
        (gameObject().GetInstanceID() & 1) != 0);
    // Smoothed once a frame, the height part fading out.
    _vel = _vel + (d * moveSpeed - _vel) * 0.18f;
    const float dt = Time().deltaTime();
    const eng::Vector3 step = _vel * dt;
    if (_cc)
        _cc->Move(step);
    else
        transform().SetPosition(transform().position() + step);
    // The limit is on the squared length, so it means a step of 0.01: at 60 frames a second,
    // slower than 0.6 units a second shows as standing.
    const bool moving = step.sqrMagnitude() > 0.0001f;
    SetMove(moving);
    if (!moving) return;
    const eng::Vector3 flatStep = Flat(step);
    // A step that goes almost straight up or down gives no direction to turn to.
    if (flatStep.sqrMagnitude() < 0.0000001f) return;
    transform().SetRotation(eng::Quaternion::RotateTowards(
        transform().rotation(), eng::Quaternion::LookRotation(flatStep), turnSpeedDegPerSec * dt));
}

// Dropping the velocity lets the next move build up from rest and not carry on with the old one.
void HunterCompanion::StopMoving() {
    _vel = eng::Vector3::zero();
    SetMove(false);
}

// Turns a part of the way in each call: a lerp of 1 at 60 frames a second covers about 0.13 of the
// remaining angle, 0.6 about 0.08. A point almost at the hunter's own place is ignored, since it
// gives no direction.
void HunterCompanion::FaceTowards(const eng::Vector3& pos, float lerp) {
    const eng::Vector3 dir = Flat(pos - transform().position());
    if (dir.sqrMagnitude() < 0.0001f) return;
    const float t = eng::Mathf::Clamp01(lerp) * Time().deltaTime() * 8.0f;
    transform().SetRotation(
        eng::Quaternion::Slerp(transform().rotation(), eng::Quaternion::LookRotation(dir), t));
}

void HunterCompanion::HardStopCombat() {
    ResetAttackTrigger();
    // The pause can only lengthen the wait: with a block of 1 at time 10, a ready time of 10.2
    // becomes 11, while 12 stays 12.
    _nextAttackReadyTime = std::max(_nextAttackReadyTime, Time().time() + combatExitAttackBlock);
}

void HunterCompanion::ResetAttackTrigger() {
    if (_anim) _anim->ResetTrigger("Attack");
}

void HunterCompanion::SetMove(bool moving) {
    if (_anim) _anim->SetBool("Move", moving);
}

// ---- Freezing ----

void HunterCompanion::OnFreezeEnter() {
    StopMoving();
    _currentTarget = nullptr;
    _state = State::Formation;
    ResetAttackTrigger();
    SetMove(false);
    // After a freeze begins, no swing starts for at least a quarter of a second; a longer cooldown
    // stays in force.
    _nextAttackReadyTime = std::max(_nextAttackReadyTime, Time().time() + 0.25f);
}

void HunterCompanion::OnFreezeExit() {
    // Cleared again because an attack by the owner during the freeze may have set a new target.
    // The hunter starts in formation and waits for the owner's next attack.
    _currentTarget = nullptr;
    _state = State::Formation;
    ResetAttackTrigger();
    SetMove(false);
}

// The animator and controller are not listed, as Start finds them on the hunter's own object.
void HunterCompanion::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("player", player);
    visitor.Ref("playerTransform", playerTransform);
    visitor.Ref("attackPoint", attackPoint);
}

}  // namespace game
