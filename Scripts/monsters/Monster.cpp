/*
 * Runs a monster from spawn to death. Update chooses between attacking, chasing and wandering and
 * sets desiredDir; the continuous style then moves at once, while the step and hop styles wait for
 * animation events that start tweens, with FallbackNudge stepping in when those events stay away.
 * FixedUpdate adds the crowd's push and holds the height whenever no tween is moving the body.
 * TakeDamage starts a chase and a knockback and, at zero health, leads to Die, which drops loot,
 * notifies listeners and deactivates the object. PrepareForSpawn must run before a used monster
 * lives again, since it clears what the last life left.
 */
#include "Scripts/monsters/Monster.h"

#include <algorithm>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Slider.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/monsters/DeathPuff.h"
#include "Scripts/monsters/MonsterCrowd.h"
#include "Scripts/monsters/ZoneManager.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Scripts/world/Wood.h"

namespace game {

namespace {

// Compared with a squared length: 1e-10 means that a spawnPosition within 0.00001 of the origin
// counts as not set.
constexpr float kSqrEpsilonSpawn = 1e-10f;
constexpr float kDirEpsilon = 1e-5f;

eng::Vector3 Flat(const eng::Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// Unit length on the ground plane, or zero when at most `epsilon` long.
eng::Vector3 FlatNormalized(const eng::Vector3& v, float epsilon = kDirEpsilon) {
    eng::Vector3 f = Flat(v);
    float len = f.magnitude();
    return len > epsilon ? f / len : eng::Vector3::zero();
}

bool IsZero(const eng::Vector3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// The enabled monsters, in no fixed order. Each one stores its own slot in _activeIndex, -1 when
// not listed, so leaving the list needs no search.
std::vector<Monster*> g_active;
eng::StaticReset::Entry resetMonsters{[] {
    std::vector<Monster*>().swap(g_active);
    Monster::OnAnyMonsterDied.Clear();
}};

}  // namespace

eng::Event<Monster&> Monster::OnAnyMonsterDied;

// The live list, not a copy: disabling a monster moves the last one into its slot. A kill with no
// death delay does this at once, so a loop that deals damage must allow for the list changing
// under it.
const std::vector<Monster*>& Monster::Active() {
    return g_active;
}

void Monster::OnEnable() {
    // Already listed; a second entry would break the rule that g_active[_activeIndex] is this
    // monster.
    if (_activeIndex >= 0) return;
    // Room for a zone's worth at once: the list keeps its room, so later spawns do not touch the heap.
    if (g_active.capacity() == 0) g_active.reserve(64);
    _activeIndex = static_cast<int>(g_active.size());
    g_active.push_back(this);
}

void Monster::Awake() {
    // The clips' events find these by name, here or through an AnimEventRelay on the model.
    RegisterMethod("AnimEvent_AttackHit", [this] { AnimEvent_AttackHit(); });
    RegisterMethod("EndAttack", [this] { EndAttack(); });
    RegisterMethod("AnimEvent_Step", [this] { AnimEvent_Step(); });
    RegisterMethod("AnimEvent_Hop", [this] { AnimEvent_Hop(); });
    // This and the next name serve Invoke, which FlashWhite and Die use for their delayed calls.
    RegisterMethod("RestoreOriginalMaterials", [this] { RestoreOriginalMaterials(); });
    RegisterMethod("DespawnToPool", [this] { DespawnToPool(); });
    // Room for a listener in each list now, so the tracker's first subscription mid-fight does not
    // touch the heap (the lists keep their room when emptied).
    for (eng::Event<Monster&>* list : {&OnDied, &OnBecameInactive}) {
        eng::Subscription warm = list->Add([](Monster&) {});
        list->Remove(warm);
    }
}

void Monster::Start() {
    currentHp = maxHp;
    if (eng::GameObject* p = scene().FindWithTag("Player")) {
        playerTransform = &p->transform();
        player = p->GetComponent<PlayerController>();
    }
    animator = GetComponentInChildren<eng::Animator>(true);
    CacheAnimatorParameters();
    // Half the width of the collider's bounds along x.
    if (const eng::Collider* body = GetComponent<eng::Collider>()) _bodyRadius = body->bounds().extents.x;

    renderers.clear();
    originalMaterialsList.clear();
    std::vector<eng::Renderer*> found;
    gameObject().GetComponentsInChildren<eng::Renderer>(found, true);
    for (eng::Renderer* r : found) {
        // Private copies, so this monster flashes and restores its own materials only.
        std::vector<std::shared_ptr<eng::Material>> own;
        own.reserve(r->sharedMaterials().size());
        for (const auto& m : r->sharedMaterials())
            own.push_back(m ? std::make_shared<eng::Material>(*m) : nullptr);
        r->SetSharedMaterials(own);
        renderers.emplace_back(r);
        // Kept at the same index as its renderer, since RestoreOriginalMaterials pairs the two
        // lists by position.
        originalMaterialsList.push_back(std::move(own));
    }

    // Only for a monster that was given no spawn point; one set earlier by PrepareForSpawn or
    // SetSpawnBase is kept as the centre of its wandering.
    if (Flat(spawnPosition).sqrMagnitude() + spawnPosition.y * spawnPosition.y < kSqrEpsilonSpawn)
        spawnPosition = transform().position();
    idleTimer = DrawIdleWait();
    lastEventMoveTime = Time().time();
    if (eng::Slider* s = hpSlider.get()) {
        s->SetMinValue(0.0f);
        s->SetMaxValue(static_cast<float>(maxHp));
        s->SetValue(static_cast<float>(currentHp));
    }
    SetHpBarVisible(false);
}

// Looks the parameters up again only when the controller has changed, so it is cheap enough to
// call before each use. An index of -1 means the controller lacks that parameter, and callers skip
// it then.
void Monster::CacheAnimatorParameters() {
    eng::Animator* a = animator.get();
    const eng::AnimatorController* c = a ? a->runtimeAnimatorController().get() : nullptr;
    if (c == _cachedController) return;
    _cachedController = c;
    _paramIsMoving = c ? c->FindParameter("isMoving") : -1;
    _paramAttack = c ? c->FindParameter("attack") : -1;
    _paramHit = c ? c->FindParameter("hit") : -1;
}

void Monster::PrepareForSpawn(ZoneManager* zoneRef, const eng::Vector3& spawnBase, int slotIndex) {
    zone = zoneRef;
    spawnPosition = {spawnBase.x, 0.0f, spawnBase.z};
    assignedSlotIndex = slotIndex;
    // Comes before the resets below: completing a running tween can run its callback, which writes
    // lockY, the motion flags and lastEventMoveTime.
    Tweens().Kill(transform(), true);
    isDead = false;
    lockY = true;
    isChasing = isAttacking = isKnockback = false;
    isHopping = false;
    currentHp = maxHp;
    UpdateHpBar(false);
    desiredDir = eng::Vector3::zero();
    isWandering = false;
    idleTimer = DrawIdleWait();
    // Far in the past, so no cooldown holds a fresh monster back: at time 2 the last attack seems
    // 1001 seconds old, and it may strike as soon as the player is in range.
    lastHitTime = lastAttackTime = lastCombatTime = -999.0f;
    lastEventMoveTime = Time().time();
    _colliderScratch.clear();
    // Die switched the colliders off; without this a reused monster could not be hit.
    gameObject().GetComponentsInChildren<eng::Collider>(_colliderScratch, true);
    for (eng::Collider* c : _colliderScratch)
        c->SetEnabled(true);
    // OnDisable cancels the delayed restore, so a monster that left during a flash would otherwise
    // return in the overlay material.
    if (isFlashing) RestoreOriginalMaterials();
    if (eng::Animator* a = animator.get()) {
        a->Rebind();
        a->Evaluate(0.0f);
        CacheAnimatorParameters();
        if (_paramAttack >= 0) a->ResetTrigger("attack");
        if (_paramIsMoving >= 0) a->SetBool(_paramIsMoving, false);
    }
    HoldHeight();
}

// A walk already under way keeps its old target; the new centre counts from the next draw in
// Wander.
void Monster::SetSpawnBase(const eng::Vector3& basePos) {
    spawnPosition = {basePos.x, 0.0f, basePos.z};
}

// Restarts the wait in OutOfCombatHeal without starting a chase.
void Monster::MarkCombatNow() {
    lastCombatTime = Time().time();
}

float Monster::DrawIdleWait() {
    return Random().Range(idleWaitMin, idleWaitMax);
}

bool Monster::IsMoveTweening() const {
    // Only the monster itself animates its transform (knockback, steps, hops), so its own last
    // handle answers what a search of every running tween would, in constant time.
    return _moveTween.IsActive();
}

bool Monster::PlayerMissingOrDead() const {
    const PlayerController* p = player.get();
    return p == nullptr || !playerTransform || p->isDead;
}

void Monster::Update() {
    if (isDead || currentHp <= 0) return;
    const float now = Time().time();

    if (PlayerMissingOrDead()) {
        // The monster stands still, at full health, while there is no living player.
        if (currentHp < maxHp) {
            // Healed at once, without the out-of-combat delay. The chase is dropped too, so a
            // returning player has to hit the monster again to be followed.
            currentHp = maxHp;
            UpdateHpBar(false);
        }
        isChasing = false;
        isAttacking = false;
        desiredDir = eng::Vector3::zero();
        UpdateAnimation();
        return;
    }

    // Each hit renews lastHitTime, so the chase lasts until chaseCooldown seconds have passed
    // without one.
    if (isChasing && now - lastHitTime > chaseCooldown) isChasing = false;
    const float d = eng::Vector3::Distance(transform().position(), playerTransform->position());

    if (!isAttacking) {
        if (d <= attackRange && now - lastAttackTime > attackCooldown) {
            StartAttack();
            lastAttackTime = now;
        }
        // Tested again because StartAttack above may just have set isAttacking; an attack that
        // begins in this frame skips the walking.
        if (!isAttacking && !isKnockback) {
            if (isChasing && d > attackRange)
                Chase();
            else
                Wander();
            FallbackNudge();
            UpdateAnimation();
            OutOfCombatHeal();
            return;
        }
    }

    // Reached only while attacking or knocked back. The walk is given up, so a fresh idle wait
    // comes before the next one.
    if (isWandering) {
        isWandering = false;
        idleTimer = DrawIdleWait();
    }
    FallbackNudge();
    UpdateAnimation();
    OutOfCombatHeal();
}

// Deals no damage itself: UpdateAnimation sets the attack trigger, and the clip's events later
// call AnimEvent_AttackHit for the blow and EndAttack to clear isAttacking.
void Monster::StartAttack() {
    if (PlayerMissingOrDead()) return;
    isAttacking = true;
    FaceTowardPlayer();
    lastCombatTime = Time().time();
    UpdateAnimation();
}

// Turns by a share of the remaining angle, so the turn slows as it nears dir. With a factor of
// 0.1, a gap of 90 degrees shrinks to 81, then to about 73.
void Monster::RotateToward(const eng::Vector3& dir, float factor) {
    const eng::Quaternion look = eng::Quaternion::LookRotation(dir);
    transform().SetRotation(eng::Quaternion::Slerp(transform().rotation(), look, factor));
}

void Monster::FaceTowardPlayer() {
    if (!playerTransform) return;
    const eng::Vector3 to = Flat(playerTransform->position() - transform().position());
    // A squared length, so anything closer than 0.01 on the ground is skipped: the direction would
    // be mostly noise, and a zero vector gives no rotation.
    if (to.sqrMagnitude() < 1e-4f) return;
    RotateToward(to.normalized(), Time().deltaTime() * faceRotateSpeedOnAttack);
}

void Monster::EndAttack() {
    isAttacking = false;
    lastCombatTime = Time().time();
    UpdateAnimation();
    // The attack trigger fired during the attack is still pending; left set it would replay the
    // attack clip (and its hit) as soon as the clip ends, outside the attack cooldown.
    if (eng::Animator* a = animator.get(); a && _paramAttack >= 0) a->ResetTrigger("attack");
}

void Monster::AnimEvent_AttackHit() {
    if (PlayerMissingOrDead()) return;
    FaceTowardPlayer();
    const eng::Vector3 me = transform().position();
    const eng::Vector3 target = playerTransform->position();
    // Measured again at the moment of the blow, as the player may have moved since the attack
    // began. With an attackRange of 2, a player at 2.05 is still hit and one at 2.2 is not.
    if (eng::Vector3::Distance(me, target) > attackRange + 0.1f) return;  // the blow misses
    player->TakeDamage(contactDamage, FlatNormalized(target - me, 0.0f), knockbackToPlayer);
}

// Derives the animator's state from the flags, so it has to follow any change to them. Attack and
// knockback both override walking.
void Monster::UpdateAnimation() {
    eng::Animator* a = animator.get();
    if (a == nullptr) return;
    CacheAnimatorParameters();
    const bool moving = !isAttacking && !isKnockback && (isChasing || isWandering);
    if (_paramIsMoving >= 0) a->SetBool(_paramIsMoving, moving);
    if (isAttacking && _paramAttack >= 0) a->SetTrigger(_paramAttack);
}

void Monster::Chase() {
    const eng::Vector3 toPlayer = FlatNormalized(playerTransform->position() - transform().position());
    eng::Vector3 dir = toPlayer + ComputeSeparation();
    float len = dir.magnitude();
    // Made unit length again, so separation bends the path without changing the speed: (1, 0, 0)
    // plus a separation of (0, 0, 1) gives about (0.71, 0, 0.71).
    dir = len > kDirEpsilon ? dir / len : eng::Vector3::zero();
    desiredDir = dir;
    if (IsZero(dir)) return;
    const float dt = Time().deltaTime();
    RotateToward(dir, dt * 5.0f);
    if (moveStyle == MoveStyle::Continuous)
        transform().SetPosition(transform().position() + dir * (moveSpeed * dt));
}

// Uses the crowd results for the current fixed time. The sum only supplies a direction; the result
// is separationWeight long however dense the crowd: (0, 0, 3) with weight 0.5 gives (0, 0, 0.5).
eng::Vector3 Monster::ComputeSeparation() {
    if (monsterLayer == 0 || separationRadius <= 0.0f) return eng::Vector3::zero();
    MonsterCrowd::Prepare(Time().fixedTime());  // done already when a physics step ran
    if (_crowdNeighbours == 0) return eng::Vector3::zero();
    const float len = _crowdSeparation.magnitude();
    if (len <= kDirEpsilon) return eng::Vector3::zero();
    return _crowdSeparation / len * separationWeight;
}

void Monster::Wander() {
    const float dt = Time().deltaTime();
    idleTimer -= dt;
    if (isWandering) {
        const eng::Vector3 v = Flat(wanderTarget - transform().position());
        const float len = v.magnitude();
        // Close enough to count as arrived; aiming for the exact point could make the monster
        // overshoot and turn back again and again.
        if (len < 0.2f) {
            isWandering = false;
            idleTimer = DrawIdleWait();
            desiredDir = eng::Vector3::zero();
            return;
        }
        desiredDir = v / len;
        RotateToward(desiredDir, dt * 5.0f);
        if (moveStyle == MoveStyle::Continuous && !IsMoveTweening())
            transform().SetPosition(transform().position() + desiredDir * (idleMoveSpeed * dt));
        return;
    }
    if (idleTimer <= 0.0f) {
        // A random point in a circle of zoneRadius around the spawn point: spawn (10, 0, 5),
        // radius 4 and a draw of (0.5, -0.5) give (12, 0, 3). Walking towards it starts with the
        // next call, as desiredDir is zeroed below.
        const eng::Vector2 u = Random().insideUnitCircle();
        wanderTarget = {spawnPosition.x + u.x * zoneRadius, spawnPosition.y,
                        spawnPosition.z + u.y * zoneRadius};
        isWandering = true;
        idleTimer = DrawIdleWait();
    }
    desiredDir = eng::Vector3::zero();
}

// Stands in for clip events that fail to come, so a step or hop monster that wants to move is not
// stuck. It acts only after eventMoveWatchdog seconds without event movement and never during a
// tween, which owns the position.
void Monster::FallbackNudge() {
    if (moveStyle == MoveStyle::Continuous) return;
    if (isAttacking || isKnockback || !(isChasing || isWandering) || IsZero(desiredDir)) return;
    const float now = Time().time();
    if (now - lastEventMoveTime <= eventMoveWatchdog) return;
    if (IsMoveTweening()) return;
    const float speed = isChasing ? moveSpeed : idleMoveSpeed;
    transform().SetPosition(transform().position() + desiredDir * (speed * Time().deltaTime()));
    lastEventMoveTime = now;
}

void Monster::AnimEvent_Step() {
    if (moveStyle != MoveStyle::DuckStepEvents || isAttacking || isKnockback) return;
    lastEventMoveTime = Time().time();
    const eng::Vector3 dir = IsZero(desiredDir) ? transform().forward() : desiredDir;
    const eng::Vector3 pos = transform().position();
    const float y = lockY ? fixedY : pos.y + dir.y * stepDistance;
    const eng::Vector3 target{pos.x + dir.x * stepDistance, y, pos.z + dir.z * stepDistance};
    // Ends the previous step where it is, so that two tweens do not pull at the same transform.
    Tweens().Kill(transform(), false);
    _moveTween =
        Tweens().DOMove(transform(), target, stepDuration).SetEase(eng::Ease::OutQuad).OnComplete([this] {
            lastEventMoveTime = Time().time();
        });
}

void Monster::AnimEvent_Hop() {
    // The isHopping test keeps a second event in mid-air from starting a new jump there.
    if (moveStyle != MoveStyle::RabbitHopEvents || isAttacking || isKnockback || isHopping) return;
    lastEventMoveTime = Time().time();
    const eng::Vector3 dir = IsZero(desiredDir) ? transform().forward() : desiredDir;
    isHopping = true;
    // Frees the height for the jump; the completion callback locks it again. Code that kills this
    // tween without completing it has to clear isHopping itself, as TakeDamage and Die do.
    lockY = false;
    Tweens().Kill(transform(), false);
    const eng::Vector3 pos = transform().position();
    const eng::Vector3 target{pos.x + dir.x * hopDistance, fixedY, pos.z + dir.z * hopDistance};
    _moveTween = Tweens()
                     .DOJump(transform(), target, hopHeight, 1, hopDuration)
                     .SetEase(eng::Ease::OutQuad)
                     .OnComplete([this] {
                         isHopping = false;
                         lockY = true;
                         lastEventMoveTime = Time().time();
                     });
}

void Monster::FixedUpdate() {
    // A tween writes the position itself, so a push or a height correction now would work against
    // it.
    if (IsMoveTweening()) return;
    if (monsterLayer != 0 && pushRadius > 0.0f) {
        MonsterCrowd::Prepare(Time().fixedTime());
        if (!IsZero(_crowdPush))
            transform().SetPosition(transform().position() +
                                    _crowdPush * (pushForce * Time().fixedDeltaTime));
    }
    if (lockY) HoldHeight();
}

void Monster::HoldHeight() {
    eng::Vector3 p = transform().position();
    if (p.y != fixedY) {
        p.y = fixedY;
        transform().SetPosition(p);
    }
}

// Restores full health in one go, once the monster is idle and outOfCombatFullHealDelay seconds
// have passed since its last fight. Starting or ending an attack, being hit and MarkCombatNow all
// restart that wait.
void Monster::OutOfCombatHeal() {
    if (currentHp >= maxHp || isAttacking || isChasing || isKnockback) return;
    if (Time().time() - lastCombatTime < outOfCombatFullHealDelay) return;
    currentHp = maxHp;
    UpdateHpBar(false);
}

void Monster::TakeDamage(int damage, const eng::Vector3& knockbackDir, float knockbackDistance) {
    // A dead monster waiting for its pool takes no more hits (its colliders are already off).
    if (isDead) return;
    currentHp -= damage;
    UpdateHpBar(true);
    // The hit reaction is left out during an attack, as it could cut the clip short before its
    // EndAttack event clears isAttacking.
    if (!isAttacking) {
        if (eng::Animator* a = animator.get()) {
            CacheAnimatorParameters();
            if (_paramHit >= 0) a->SetTrigger(_paramHit);
        }
    }
    FlashWhite(0.15f);
    isChasing = true;
    const float now = Time().time();
    lastHitTime = lastCombatTime = now;

    // Stops a step or hop in progress without completing it, hence the flag cleared by hand below.
    Tweens().Kill(transform(), false);
    isHopping = false;
    isKnockback = true;
    lockY = false;
    const eng::Vector3 dir = FlatNormalized(knockbackDir);
    _moveTween = Tweens()
                     .DOJump(transform(), transform().position() + dir * knockbackDistance, 1.5f, 1, 0.3f)
                     .SetEase(eng::Ease::OutQuad)
                     .OnComplete([this] {
                         lockY = true;
                         isKnockback = false;
                         // Lies slightly ahead of now, giving the clip events 0.05 seconds more
                         // before FallbackNudge may step in.
                         lastEventMoveTime = Time().time() + 0.05f;
                     });

    // Comes last, because Die kills the knockback tween started above; the other way round, a dead
    // monster would still be thrown.
    if (currentHp <= 0) Die();
}

void Monster::FlashWhite(float duration) {
    // A hit during a flash does not prolong it: after hits at 1.00 and 1.10 with a duration of
    // 0.15, the materials return at 1.15.
    if (isFlashing || !hitOverlayMaterial) return;
    isFlashing = true;
    for (const auto& ref : renderers) {
        eng::Renderer* r = ref.get();
        if (r == nullptr) continue;
        r->FillSharedMaterials(hitOverlayMaterial);
    }
    Invoke("RestoreOriginalMaterials", duration);
}

void Monster::RestoreOriginalMaterials() {
    const size_t n = std::min(renderers.size(), originalMaterialsList.size());
    for (size_t i = 0; i < n; ++i)
        if (eng::Renderer* r = renderers[i].get()) r->SetSharedMaterials(originalMaterialsList[i]);
    isFlashing = false;
}

// The slider's value is clamped, so a blow that takes health below zero shows an empty bar. With
// force the bar appears even at full health.
void Monster::UpdateHpBar(bool force) {
    if (eng::Slider* s = hpSlider.get()) {
        const float max = static_cast<float>(maxHp);
        if (s->maxValue() != max) s->SetMaxValue(max);
        s->SetValue(std::clamp(static_cast<float>(currentHp), 0.0f, max));
    }
    SetHpBarVisible(force || !hideWhenFull || currentHp < maxHp);
}

void Monster::SetHpBarVisible(bool visible) {
    eng::GameObject* bar = hpBarRoot.get();
    if (bar == nullptr) {
        eng::Slider* s = hpSlider.get();
        if (s == nullptr) return;
        bar = &s->gameObject();
    }
    if (bar->activeSelf() != visible) bar->SetActive(visible);
}

void Monster::OnDisable() {
    if (_activeIndex >= 0) {
        // Fills the gap with the last entry: removing A from [A, B, C] leaves [C, B], and C's
        // index becomes 0. If this monster is itself the last, it is assigned to its own slot, so
        // its index may be set to -1 only afterwards.
        Monster* last = g_active.back();
        g_active[static_cast<size_t>(_activeIndex)] = last;
        last->_activeIndex = _activeIndex;
        g_active.pop_back();
        _activeIndex = -1;
    }
    Tweens().Kill(transform(), true);
    // Drops a pending material restore or despawn, which could otherwise strike the monster in its
    // next life.
    CancelInvoke();
}

// ---- Death and loot ----

void Monster::Die() {
    if (isDead) return;
    // Set before any callback runs, so damage dealt by a listener during the death returns early
    // and the loot drops only once.
    isDead = true;
    PlayDeathSound();

    SetHpBarVisible(false);
    Tweens().Kill(transform(), false);
    isHopping = false;
    isChasing = false;
    isAttacking = false;
    UpdateAnimation();
    if (eng::Animator* a = animator.get(); a && _paramAttack >= 0) a->ResetTrigger("attack");

    // Off, so area hits and the player's range tracker no longer see it.
    _colliderScratch.clear();
    gameObject().GetComponentsInChildren<eng::Collider>(_colliderScratch, false);
    for (eng::Collider* c : _colliderScratch)
        if (c->enabled()) c->SetEnabled(false);

    if (deathEffectPrefab != nullptr) {
        if (eng::Transform* point = deathEffectPoint.get())
            DeathPuff::Spawn(scene(), deathEffectPrefab, point->position(), point->rotation());
        else
            DeathPuff::Spawn(scene(), deathEffectPrefab, transform().position(), eng::Quaternion::identity());
    }

    DropLoot();
    {
        // The experience, a boss's first-kill mark and its timer are saved as one change.
        eng::KeyValueStore::Batch kill(Store());
        if (GameManager::Instance != nullptr) GameManager::Instance->AddExp(expReward);
        if (ZoneManager* z = zone.get()) z->OnMonsterDied(gameObject());
    }

    OnDied.Raise(*this);
    OnAnyMonsterDied.Raise(*this);
    OnBecameInactive.Raise(*this);
    // These lists belong to one life: the object is reused, and an old subscriber would hear of
    // the next monster's death. OnAnyMonsterDied is shared by all monsters and keeps its
    // listeners.
    OnDied.Clear();
    OnBecameInactive.Clear();

    // Deactivating runs OnDisable, which takes the monster out of Active(). With a delay it stays
    // listed until then, so users of that list should check isDead.
    if (deathDestroyDelay <= 0.0f)
        gameObject().SetActive(false);
    else
        Invoke("DespawnToPool", deathDestroyDelay);
}

void Monster::DespawnToPool() {
    gameObject().SetActive(false);
}

void Monster::DropLoot() {
    SpawnPieces(meatSmallPrefab, dropMeatSmallCount, meatSmallValue, ResourceType::Meat, meatSmallPoolTag);
    SpawnPieces(meatMediumPrefab, dropMeatMediumCount, meatMediumValue, ResourceType::Meat,
                meatMediumPoolTag);
    SpawnPieces(meatLargePrefab, dropMeatLargeCount, meatLargeValue, ResourceType::Meat, meatLargePoolTag);
    SpawnPieces(diamondPrefab, dropDiamondCount, diamondValue, ResourceType::Gem, diamondPoolTag);
}

void Monster::DropExtraDiamonds(int count, int valuePerPiece) {
    if (count <= 0 || diamondPrefab == nullptr) return;
    SpawnPieces(diamondPrefab, count, valuePerPiece, ResourceType::Gem, diamondPoolTag);
}

void Monster::SpawnPieces(const eng::Prefab* prefab, int count, int valuePerPiece, ResourceType type,
                          const std::string& poolTag) {
    if (prefab == nullptr) return;  // the pool tag alone does not suffice
    const eng::Vector3 pos = transform().position();
    const eng::Vector3 origin{pos.x, fixedY, pos.z};
    for (int i = 0; i < count; ++i) {
        eng::GameObject* piece = ObjectPoolManager::SpawnFromPoolOrInstantiate(
            scene(), poolTag, prefab, origin, eng::Quaternion::identity());
        if (piece == nullptr) continue;
        // Written on every spawn, because a pooled piece may still carry the value and type of its
        // last use.
        SetPieceResource(*piece, valuePerPiece, type);
        const float power = Random().Range(dropJumpPowerRange.x, dropJumpPowerRange.y);
        const float duration = Random().Range(dropJumpTimeRange.x, dropJumpTimeRange.y);
        const eng::Vector3 s = Random().insideUnitSphere();
        // Only x and z of the draw are used, so pieces land on the ground plane within
        // dropScatterRadius: radius 1.5 and a draw of (0.4, 0.9, -0.2) land 0.6 along x and -0.3
        // along z from the origin.
        const eng::Vector3 to{origin.x + s.x * dropScatterRadius, fixedY, origin.z + s.z * dropScatterRadius};
        Tweens().DOJump(piece->transform(), to, power, 1, duration).SetEase(eng::Ease::OutQuad);
        Tweens().DORotate(piece->transform(), {0.0f, Random().Range(0.0f, 360.0f), 0.0f}, duration,
                          eng::RotateMode::Fast);
    }
}

void Monster::SetPieceResource(eng::GameObject& piece, int valuePerPiece, ResourceType type) {
    if (Wood* w = piece.GetComponent<Wood>()) {
        w->amountPerPiece = valuePerPiece;
        w->pieceType = type;
    }
}

void Monster::PlayDeathSound() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlaySFX(7);
}

// The player, animator and renderers are not listed, as Start finds them itself.
void Monster::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Template("deathEffectPrefab", deathEffectPrefab);
    visitor.Ref("deathEffectPoint", deathEffectPoint);
    visitor.Template("meatSmallPrefab", meatSmallPrefab);
    visitor.Template("meatMediumPrefab", meatMediumPrefab);
    visitor.Template("meatLargePrefab", meatLargePrefab);
    visitor.Template("diamondPrefab", diamondPrefab);
    visitor.Asset("hitOverlayMaterial", hitOverlayMaterial);
    visitor.Ref("hpBarRoot", hpBarRoot);
    visitor.Ref("hpSlider", hpSlider);
}

}  // namespace game
