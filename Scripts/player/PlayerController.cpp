/*
 * Runs the player: each frame Update moves the body, regenerates health, closes a finished harvest
 * and then drives combat. Swings are started here but land through animation events, so
 * isHarvesting and isAttacking stay set from the start of a swing until its end event or a cancel
 * clears them. Trees come in through AddTarget and RemoveTarget, the monster target through
 * SetCurrentMonsterTarget, and weapons through EquipWeapon. Die shuts all of this down and drops
 * the backpack's contents; ReviveAt undoes it in a set order, and isDead turns most entry points
 * away in between.
 */
#include "Scripts/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Log.h"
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
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/VirtualJoystick.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/audio/VibrationManager.h"
#include "Scripts/camera/CameraFollow.h"
#include "Scripts/interface/DamageTextManager.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/monsters/Monster.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/weapons/WeaponData.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Scripts/world/Tree.h"
#include "Scripts/world/Wood.h"

namespace game {

eng::Event<PlayerController&, const eng::Vector3&> PlayerController::OnPlayerRevived;
eng::Event<PlayerController&> PlayerController::OnPlayerDied;
eng::Event<Monster&> PlayerController::OnPlayerAttackTarget;

namespace {
// The events are static and outlive any one player, so their handlers have to be dropped by a
// reset and not by a destructor.
eng::StaticReset::Entry resetEvents{[] {
    PlayerController::OnPlayerRevived.Clear();
    PlayerController::OnPlayerDied.Clear();
    PlayerController::OnPlayerAttackTarget.Clear();
}};

// Stick deflections shorter than this count as rest: (0.05, 0.05) has a length of about 0.07 and
// moves nothing.
constexpr float kMoveThreshold = 0.1f;

// Unit vector, or zero for a vector too short to have a direction.
eng::Vector3 SafeNormalized(const eng::Vector3& v) {
    // (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). The zero result for tiny vectors avoids a
    // division by nearly nothing, and callers can use it as no push at all.
    const float length = v.magnitude();
    return length <= 0.00001f ? eng::Vector3::zero() : v / length;
}
}  // namespace

// ---- Lifecycle ----

void PlayerController::Awake() {
    // The first four names must match the events placed on the clips in PlayerAnimator.cpp, and
    // the last one the Invoke in FlashWhite. Registering them in Awake has them in place before
    // Start and the first swing.
    RegisterMethod("HarvestAttackHitEvent", [this] { HarvestAttackHitEvent(); });
    RegisterMethod("OnHarvestAnimationEnd", [this] { OnHarvestAnimationEnd(); });
    RegisterMethod("MonsterAttackHitEvent", [this] { MonsterAttackHitEvent(); });
    RegisterMethod("OnMonsterAttackAnimationEnd", [this] { OnMonsterAttackAnimationEnd(); });
    RegisterMethod("RestoreOriginalMaterials", [this] { RestoreOriginalMaterials(); });
}

void PlayerController::Start() {
    controller = GetComponent<eng::CharacterController>();
    animator = GetComponent<eng::Animator>();

    // The two lists run in parallel: entry i of originalMaterialsList belongs to renderer i, which
    // is how RestoreOriginalMaterials pairs them. They must be filled and cleared together.
    renderers.clear();
    originalMaterialsList.clear();
    for (eng::Renderer* r : GetComponentsInChildren<eng::Renderer>(true)) {
        renderers.emplace_back(r);
        // Private copies, so the flash and its restore never touch materials shared with others.
        originalMaterialsList.push_back(r->materials());
    }

    if (WeaponManager::Instance) {
        _weaponChangedSub = WeaponManager::Instance->OnWeaponChanged.Add([this] { OnWeaponChanged(); });
        // Called once by hand, because a weapon chosen before this subscription raises no event
        // here.
        OnWeaponChanged();
    }
}

void PlayerController::OnDestroy() {
    // The handler captures this object, so it must not stay registered once the player is gone.
    if (WeaponManager::Instance) WeaponManager::Instance->OnWeaponChanged.Remove(_weaponChangedSub);
}

// The order matters: UpdateHarvestEnd runs before UpdateCombat, so a harvest that has run out of
// trees lets an attack begin in the same frame.
void PlayerController::Update() {
    if (isDead) return;
    HandleMovement();
    TryRegenHP();
    UpdateHarvestEnd();
    UpdateCombat();
}

// ---- Movement ----

bool PlayerController::HasMoveInput() const {
    return joystick && joystick->Direction().magnitude() >= kMoveThreshold;
}

void PlayerController::HandleMovement() {
    // While the camera is paused the whole step is skipped, gravity included, so the player hangs
    // where it is.
    if (isDead || (cameraFollow && cameraFollow->isPaused)) return;
    const float dt = Time().deltaTime();
    const float h = joystick ? joystick->Horizontal() : 0.0f;
    const float v = joystick ? joystick->Vertical() : 0.0f;
    const float m = std::sqrt(h * h + v * v);
    const bool moving = m >= kMoveThreshold;

    // Held false during a swing even if the stick is pushed. The swing's own end or cancel code
    // sets it again from the stick.
    if (animator) animator->SetBool("Move", !isAttacking && !isHarvesting && moving);

    if (moving) {
        // Divided by its length, so the stick gives only a direction: a deflection of 0.3 moves as
        // fast as a full one.
        const eng::Vector3 d = m <= 0.00001f ? eng::Vector3::zero() : eng::Vector3(h, 0.0f, v) / m;
        // Moving stays possible during an attack, at four fifths of the speed.
        const float f = isAttacking ? 0.8f : 1.0f;
        MoveBody(d * (moveSpeed * f * dt));
    }

    // During an attack the body faces the monster whatever way it moves; otherwise it faces the
    // way of the stick.
    if (isAttacking && currentTargetMonster) {
        TurnTowardsTarget(10.0f);
    } else if (moving) {
        const eng::Quaternion goal = eng::Quaternion::LookRotation(eng::Vector3(h, 0.0f, v));
        // The share turned per frame grows with the frame time: at 60 frames a second it is 10/60,
        // about a sixth of the remaining angle, so the turn starts fast and eases out.
        transform().SetRotation(eng::Quaternion::Slerp(transform().rotation(), goal, 10.0f * dt));
    }

    ApplyGravity(dt);
}

void PlayerController::MoveBody(const eng::Vector3& motion) {
    if (controller) controller->Move(motion);
}

// The fall speed builds up in velocity.y while the capsule is off the ground. Landing sets it back
// to -2, so the next fall does not begin with the speed of the last one.
void PlayerController::ApplyGravity(float dt) {
    if (!controller) return;
    if (!controller->isGrounded()) {
        velocity.y += gravity * dt;
        controller->Move(velocity * dt);
    } else if (velocity.y < 0.0f) {
        // A small constant push keeps the capsule pressed onto the ground.
        velocity.y = -2.0f;
    }
}

void PlayerController::TurnTowardsTarget(float rate) {
    if (!IsTargetValid(currentTargetMonster.get())) return;
    eng::Vector3 to = currentTargetMonster->transform().position() - transform().position();
    // Flattened so that a higher or lower monster does not tilt the body. If nothing is left, the
    // monster stands straight above or below and there is no direction to turn to.
    to.y = 0.0f;
    if (to.sqrMagnitude() < 1e-10f) return;
    const eng::Quaternion goal = eng::Quaternion::LookRotation(to);
    transform().SetRotation(eng::Quaternion::Slerp(transform().rotation(), goal, rate * Time().deltaTime()));
}

// ---- Health ----

void PlayerController::TakeDamage(int damage, const eng::Vector3& hitFrom, float knockbackDist) {
    // A hit during the invincible window is ignored whole: no damage, no flash, no push, and no
    // restart of the regeneration delay.
    if (isDead || damage <= 0 || isInvincible) return;
    // Restarts the wait that TryRegenHP keeps before healing again.
    lastHitTime = Time().time();
    BeginInvincibility(invincibleTimeAfterHit);
    FlashWhite(0.15f);

    const int before = currentHP;
    currentHP = std::clamp(currentHP - damage, 0, maxHP);
    if (currentHP != before) PushHPUI();

    if (knockbackDist > 0.0f) {
        // hitFrom is used as a direction and not as a place: its ground part, made unit length, is
        // the way the player is pushed.
        const eng::Vector3 flat(hitFrom.x, 0.0f, hitFrom.z);
        ApplyPlayerKnockback(SafeNormalized(flat), knockbackDist, 0.12f);
    }
    // Comes last, so that Die can kill the knockback tween and undo the flash started above.
    if (currentHP <= 0) Die();
}

void PlayerController::BeginInvincibility(float duration) {
    // One watch routine serves every hit, so a hit starts no new routine (and allocates nothing).
    // It is stopped with the others at death, which leaves isInvincible set until the revive.
    if (!_invincibleCo) _invincibleCo = StartCoroutine(InvincibilityWatch());
    if (!_invincibleCo) return;  // an inactive player: no routine, so no invincibility either
    isInvincible = true;
    _invincibleArmed = true;
    // Each call sets a new end in place of the old one. A hit at 10.0 with a duration of 0.5 ends
    // in the first later frame at or after 10.5.
    _invincibleUntil = Time().timeAsDouble() + duration;
    _invincibleFrame = Time().frameCount();
}

eng::Routine PlayerController::InvincibilityWatch() {
    // Ends the invincibility as a wait of its length would: in the routines' turn of the first
    // later frame at or past its end.
    for (;;) {
        co_await eng::NextFrame();
        // The armed flag lets the endless watch idle between hits, and lets ReviveAt call off a
        // window left over from before the death.
        if (_invincibleArmed && Time().frameCount() > _invincibleFrame &&
            Time().timeAsDouble() >= _invincibleUntil) {
            _invincibleArmed = false;
            isInvincible = false;
        }
    }
}

void PlayerController::ApplyPlayerKnockback(const eng::Vector3& direction, float distance, float duration) {
    if (isDead) return;
    // A zero direction makes the target the present position, so nothing is pushed.
    const eng::Vector3 target = transform().position() + SafeNormalized(direction) * distance;
    // Moves the transform itself: the push ignores the capsule's collisions.
    Tweens().DOMove(transform(), target, duration).SetEase(eng::Ease::OutQuad);
}

void PlayerController::FlashWhite(float duration) {
    // Without an overlay material there is no flash and also no hit sound, since the sound belongs
    // to the flash.
    if (!hitOverlayMaterial || renderers.empty()) return;
    PlaySfx(6);
    for (const eng::Ref<eng::Renderer>& r : renderers) {
        if (!r) continue;
        r->FillSharedMaterials(hitOverlayMaterial);
    }
    // Goes by the name registered in Awake. Die cancels this call, and therefore restores the
    // materials itself.
    Invoke("RestoreOriginalMaterials", duration);
}

void PlayerController::RestoreOriginalMaterials() {
    // Bounded by both lists, and a renderer destroyed since Start is skipped.
    for (size_t i = 0; i < renderers.size() && i < originalMaterialsList.size(); ++i)
        if (renderers[i]) renderers[i]->SetSharedMaterials(originalMaterialsList[i]);
}

// Keeps the share of health: 50 of 100 becomes 75 of 150. The scaled value is held between 1 and
// the new maximum, so a small share never rounds down to 0. With no valid old maximum there is no
// share to keep, and health is filled up.
void PlayerController::SetMaxHP(int newMax) {
    const int oldMax = maxHP;
    maxHP = std::max(1, newMax);
    if (oldMax >= 1) {
        const float scaled =
            static_cast<float>(maxHP) / static_cast<float>(oldMax) * static_cast<float>(currentHP);
        currentHP = std::clamp(eng::Mathf::RoundToInt(scaled), 1, maxHP);
    } else {
        currentHP = maxHP;
    }
    PushHPUI();
}

void PlayerController::SetRegenPerSecond(float regen) {
    regenPerSecond = std::max(0.0f, regen);
}

void PlayerController::TryRegenHP() {
    // The delay is counted from the last hit that was not ignored, so each such hit puts
    // regeneration off anew.
    if (regenPerSecond <= 0.0f || Time().time() - lastHitTime < regenDelayAfterHit) return;
    const float a = regenPerSecond * Time().deltaTime();
    if (a <= 0.0f) return;
    if (currentHP < maxHP) {
        currentHP = std::min(maxHP, currentHP + eng::Mathf::CeilToInt(a));
        PushHPUI();
    }
}

void PlayerController::Heal(float amount) {
    if (amount <= 0.0f || isDead) return;
    const int before = currentHP;
    // Rounded to whole points, so an amount of 0.4 heals nothing and leaves the display alone.
    currentHP = std::clamp(currentHP + eng::Mathf::RoundToInt(amount), 0, maxHP);
    if (currentHP != before) PushHPUI();
}

void PlayerController::HealToFull() {
    // A dead player is brought back only by ReviveAt; health alone would leave the colliders off
    // and the death pose on.
    if (isDead) return;
    currentHP = maxHP;
    PushHPUI();
}

void PlayerController::PushHPUI() {
    if (UIManager::Instance) UIManager::Instance->UpdateHPUI(currentHP, maxHP);
}

void PlayerController::PlayHealEffect(float duration) {
    // A duration of zero or less stands for the effect's default. Each effect has its own routine
    // handle, so healing and levelling up do not cut each other off.
    PlayEffect(healEffectPS.get(), duration > 0.0f ? duration : healEffectDurationDefault, 14, healFxRoutine);
}

void PlayerController::PlayLevelUpEffect(float duration) {
    PlayEffect(levelUpEffectPS.get(), duration > 0.0f ? duration : levelUpEffectDurationDefault, 13,
               levelUpFxRoutine);
}

void PlayerController::PlayEffect(eng::ParticleSystem* effect, float duration, int sound,
                                  eng::Coroutine& routine) {
    // The stop planned by an earlier play must go first, or it would end this new play too early:
    // a second start one second into a three second effect would last only two.
    StopCoroutine(routine);
    routine = {};
    if (effect) {
        effect->Stop(true, eng::ParticleSystemStopBehavior::StopEmittingAndClear);
        effect->Play(true);
        PlaySfx(sound);
    }
    routine = StartCoroutine(StopEffectRoutine(eng::Ref<eng::ParticleSystem>(effect), duration));
}

eng::Routine PlayerController::StopEffectRoutine(eng::Ref<eng::ParticleSystem> effect, float duration) {
    co_await eng::WaitForSeconds(duration);
    // Asked again after the wait, because the effect may have been destroyed meanwhile. Only the
    // emitting stops, so particles already in the air live out their time, unlike the clearing at
    // the start.
    if (effect) effect->Stop(true, eng::ParticleSystemStopBehavior::StopEmitting);
}

void PlayerController::Die() {
    // Makes death happen once, however many calls arrive. isDead is set below before anything is
    // told to others, so calls coming back into the player during the rest of Die are turned away.
    if (isDead) return;
    eng::Log::Info("Die");
    isAttacking = false;
    isHarvesting = false;
    isDead = true;

    currentTargetMonster = nullptr;
    // Must come before the popup routine is started further down, which would otherwise be stopped
    // along with the rest.
    if (hardStopCoroutinesOnDeath) StopAllCoroutines();
    // Drops the pending restore of a flash, which is why RestoreOriginalMaterials is called
    // directly below.
    CancelInvoke();
    // Stops a knockback still under way, so the body does not slide on after death.
    KillTransformTweens();
    SetDetectionColliderEnabled(false);
    if (animator) {
        animator->SetBool("Move", false);
        ResetActionTriggers();
    }

    RestoreOriginalMaterials();

    if (!deathAnimPlayed) {
        deathAnimPlayed = true;
        if (animator) {
            animator->SetBool("Dead", true);
            animator->SetBool("Move", false);
            ResetActionTriggers();
            // The sets built by MakePlayerAnimator have no transition into "Die", so the state is
            // entered by this cross-fade and not by the "Dead" flag alone.
            animator->CrossFade("Die", 0.1f, 0, 0.0f);
        }
    }

    SetCollidersEnabled(false);
    TryDropAllBackpackResources();

    StopCoroutine(_deathPopupDelayCo);
    _deathPopupDelayCo = StartCoroutine(DeathPopupRoutine());

    // Told last, when the death is complete. A handler that revives at once finds the popup
    // routine already started and ReviveAt can stop it.
    if (GameManager::Instance) GameManager::Instance->OnPlayerDied();
    OnPlayerDied.Raise(*this);
}

eng::Routine PlayerController::DeathPopupRoutine() {
    const float delay = std::max(0.0f, deathPopupDelay);
    if (delay > 0.0f) co_await eng::WaitForSeconds(delay);
    // Checked after the wait, so a player revived in the meantime does not get the popup.
    if (isDead) ShowDeathPopup(true);
    _deathPopupDelayCo = {};
}

void PlayerController::ShowDeathPopup(bool show) {
    if (UIManager::Instance) UIManager::Instance->ShowDeathPopup(show);
}

void PlayerController::ReviveAt(const eng::Vector3& worldPos, float invincibleDuration) {
    // Stopped first, so that a popup still waiting cannot appear over the revived player.
    StopCoroutine(_deathPopupDelayCo);
    _deathPopupDelayCo = {};

    // Cleared ahead of the steps below, since EquipWeapon only puts a weapon aside while this is
    // set.
    isDead = false;
    deathAnimPlayed = false;
    isInvincible = false;
    currentHP = maxHP;
    PushHPUI();

    KillTransformTweens();
    // Done after the tweens are killed, so none pulls the body back, and before the colliders
    // return, so they come on at the new place.
    transform().SetPosition(worldPos);
    velocity = eng::Vector3::zero();

    SetCollidersEnabled(true);
    SetDetectionColliderEnabled(true);
    // The volumes were off, so no leave event came for the trees listed at death: drop them (they
    // stand far from the respawn point) and let the volumes list what is in reach here afresh.
    targetTreesInRange.clear();

    if (animator) {
        animator->SetBool("Dead", false);
        animator->SetBool("Move", false);
        ResetActionTriggers();
        // The animation sets in PlayerAnimator.cpp have no transition out of "Die" either, so the
        // way back to "Idle" is forced here.
        animator->CrossFade("Idle", 0.05f, 0, 0.0f);
    }

    ShowDeathPopup(false);

    // The respawn point is often where monsters gather: the revived player gets the protection
    // window the caller asks for, so a hit in the first frames cannot kill them again at once.
    _invincibleArmed = false;
    if (invincibleDuration > 0.0f) BeginInvincibility(invincibleDuration);

    // Takes up the last weapon offered during death. EquipWeapon receives its own copy of the
    // pointer, so it can clear this member and still equip the weapon.
    if (_weaponAfterRevive) EquipWeapon(_weaponAfterRevive);

    // Raised last, when health, place, colliders and weapon are all in order for the listeners.
    OnPlayerRevived.Raise(*this, worldPos);
}

// A trigger that was set but not used stays set and would start a swing later. The animator is not
// checked here, so callers must have done it.
void PlayerController::ResetActionTriggers() {
    animator->ResetTrigger("Attack");
    animator->ResetTrigger("Harvest");
}

void PlayerController::KillTransformTweens() {
    Tweens().Kill(transform());
}

void PlayerController::SetCollidersEnabled(bool value) {
    if (controller) controller->SetEnabled(value);
    for (eng::Collider* c : GetComponentsInChildren<eng::Collider>(true))
        c->SetEnabled(value);
}

void PlayerController::SetDetectionColliderEnabled(bool value) {
    if (monsterDetectionCollider) monsterDetectionCollider->SetEnabled(value);
}

// ---- Tree harvesting ----

namespace {
// A tree that was destroyed leaves an empty reference, and a felled one has no health left;
// neither is worth a swing.
bool IsLiving(const eng::Ref<Tree>& tree) {
    return tree && tree->currentHealth > 0;
}
}  // namespace

void PlayerController::AddTarget(Tree& tree) {
    if (isDead) return;
    // A listed tree still starts a swing: an equip that cut the harvest short must not leave the
    // player idle beside a tree that never leaves the volume.
    const bool listed = std::any_of(targetTreesInRange.begin(), targetTreesInRange.end(),
                                    [&tree](const eng::Ref<Tree>& t) { return t.get() == &tree; });
    if (!listed) targetTreesInRange.emplace_back(&tree);
    TryHarvest();
}

void PlayerController::RemoveTarget(Tree& tree) {
    // Leave events are ignored while dead; the list is emptied as a whole in ReviveAt.
    if (isDead) return;
    std::erase_if(targetTreesInRange, [&tree](const eng::Ref<Tree>& t) { return t.get() == &tree; });
}

void PlayerController::TryHarvest() {
    // Needed because AddTarget calls this on every stay of a tree in the volume, many times within
    // one chop.
    if (isDead || isHarvesting) return;
    if (std::none_of(targetTreesInRange.begin(), targetTreesInRange.end(), IsLiving)) return;
    // Set at once and not when the clip starts, so UpdateCombat begins no attack in between. The
    // blow itself comes later, through HarvestAttackHitEvent.
    isHarvesting = true;
    ActivateWeaponObject(harvestWeaponObjectName);
    if (animator) animator->SetTrigger("Harvest");
}

void PlayerController::HarvestAttackHitEvent() {
    // A chop that was cancelled may still have an event on its way; with the flag cleared it does
    // no harm to the trees.
    if (isDead || !isHarvesting) return;
    // Every living tree in reach takes the blow; walked backwards as entries leave during the walk.
    for (size_t i = targetTreesInRange.size(); i-- > 0;) {
        Tree* tree = targetTreesInRange[i].get();
        // Trees destroyed or felled by something else since they were listed leave the list
        // without a blow, a sound or a vibration.
        if (!tree || tree->currentHealth <= 0) {
            targetTreesInRange.erase(targetTreesInRange.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        RequestVibration(5);
        PlaySfx(0);
        tree->TakeDamage(harvestDamage);
        if (tree->currentHealth <= 0)
            targetTreesInRange.erase(targetTreesInRange.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void PlayerController::OnHarvestAnimationEnd() {
    if (isDead || !isHarvesting) return;
    // Must be cleared before TryHarvest, which refuses while it is set. The new trigger then leads
    // from the end of this chop straight into the next.
    isHarvesting = false;
    if (std::any_of(targetTreesInRange.begin(), targetTreesInRange.end(), IsLiving)) {
        TryHarvest();
        return;
    }
    // No living tree is left, so the weapon in hand replaces the harvesting tool and the stick
    // decides between running and standing.
    ShowEquippedWeaponObject();
    if (animator) animator->SetBool("Move", HasMoveInput());
}

void PlayerController::ActivateWeaponObject(const std::string& objectName) {
    if (!weaponHolder) return;
    for (eng::Transform* child : weaponHolder->children()) {
        // Each child is switched on or off by its name, so the objects under the holder must be
        // named as the weapons expect. A name that none bears hides them all.
        const bool show = child->gameObject().name == objectName;
        child->gameObject().SetActive(show);
        if (show) activeWeaponObject = &child->gameObject();
    }
}

void PlayerController::EndHarvestImmediate(bool keepMoveByInput) {
    if (!isHarvesting) return;
    isHarvesting = false;
    if (animator) {
        // The trigger may not have been used yet, and would start another chop right after the
        // cancel.
        animator->ResetTrigger("Harvest");
        // The weapon's set is put back only if the harvest set is the one running, so a set chosen
        // by another call is not overwritten.
        if (harvestAnimatorController && defaultWeaponAnimator &&
            animator->runtimeAnimatorController() == harvestAnimatorController)
            animator->SetRuntimeAnimatorController(defaultWeaponAnimator);
    }
    ShowEquippedWeaponObject();
    if (keepMoveByInput && animator) animator->SetBool("Move", HasMoveInput());
}

void PlayerController::UpdateHarvestEnd() {
    // Covers the case where the last tree was felled or left the volume in mid-chop. The end event
    // that still follows finds isHarvesting cleared and does nothing.
    if (!isHarvesting || !targetTreesInRange.empty()) return;
    isHarvesting = false;
    ShowEquippedWeaponObject();
}

// ---- Combat ----

void PlayerController::SetCombatStats(float bonusAttack, float critPercent, float critMul) {
    // bonusAttack is a multiplier, so 1 leaves the weapon's damage as it is; critPercent counts
    // from 0 to 100, and critMul multiplies the damage of a critical hit.
    _bonusAttack = bonusAttack;
    _critPercent = critPercent;
    _critMul = critMul;
}

void PlayerController::SetAttackSpeedPercent(float percent) {
    _attackSpeedPercent = percent;
    RecalculateAttackInterval();
}

void PlayerController::SetAttackIntervalSeconds(float seconds) {
    // The floor keeps a zero or negative interval out of the division in
    // RecalculateAttackInterval.
    baseAttackInterval = std::max(0.05f, seconds);
    RecalculateAttackInterval();
}

void PlayerController::RecalculateAttackInterval() {
    // Stats may be set before Start has run, so the animator is looked up here if it is still
    // missing.
    if (!animator) animator = GetComponent<eng::Animator>();
    const float m = 1.0f + _attackSpeedPercent * 0.01f;
    // A base of 1 second with 25 percent more speed gives 1 / 1.25 = 0.8 seconds. At -100 percent
    // or below the divisor is held at 0.01, and the resulting 100 seconds are cut to 10.
    attackInterval = std::clamp(baseAttackInterval / std::max(m, 0.01f), 0.05f, 10.0f);
    // Only the weapon's own speed goes to the clip here; the percentage shortens the wait between
    // swings.
    if (animator) animator->SetFloat("AttackSpeed", WeaponAnimSpeed());
}

void PlayerController::UpdateAnimatorAttackSpeed() {
    // Includes the percentage: a weapon speed of 1.2 with 50 percent gives 1.8.
    if (animator) animator->SetFloat("AttackSpeed", WeaponAnimSpeed() * (1.0f + _attackSpeedPercent * 0.01f));
}

float PlayerController::WeaponAnimSpeed() const {
    // Kept above zero, because a clip that stands still would never reach the end event that
    // clears isAttacking.
    return equippedWeapon ? std::max(0.01f, equippedWeapon->baseAttackAnimSpeed) : 1.0f;
}

void PlayerController::EquipWeapon(std::shared_ptr<const WeaponData> weapon) {
    if (isDead) {
        // The death pose keeps its animations; the new weapon is taken up at the revive.
        _weaponAfterRevive = std::move(weapon);
        return;
    }
    _weaponAfterRevive = nullptr;
    // Leaving the swing for "Idle" means its end event may not come, so the flag is cleared by
    // hand; left set, it would block later attacks. The harvest below is treated the same way.
    if (isAttacking) {
        isAttacking = false;
        if (animator) {
            animator->ResetTrigger("Attack");
            animator->Play("Idle", 0, 0.0f);
        }
    }
    if (isHarvesting) {
        isHarvesting = false;
        if (animator) {
            animator->ResetTrigger("Harvest");
            animator->Play("Idle", 0, 0.0f);
        }
    }
    equippedWeapon = std::move(weapon);
    // A weapon without an animation set of its own keeps the one in use. The comparison avoids
    // setting the same controller again.
    if (equippedWeapon && equippedWeapon->animatorController) {
        defaultWeaponAnimator = equippedWeapon->animatorController;
        if (animator && animator->runtimeAnimatorController() != defaultWeaponAnimator)
            animator->SetRuntimeAnimatorController(defaultWeaponAnimator);
    }
    ShowEquippedWeaponObject();
    if (monsterDetectionCollider && equippedWeapon)
        monsterDetectionCollider->radius = equippedWeapon->detectionRange;
    // Comes after equippedWeapon is replaced, since the clip speed is read from the new weapon.
    RecalculateAttackInterval();
}

void PlayerController::ShowEquippedWeaponObject() {
    if (equippedWeapon) ActivateWeaponObject(equippedWeapon->weaponObjectName);
}

void PlayerController::OnWeaponChanged() {
    // With no current weapon the player keeps the one in hand.
    if (WeaponManager::Instance && WeaponManager::Instance->currentWeapon)
        EquipWeapon(WeaponManager::Instance->currentWeapon);
}

void PlayerController::SetCurrentMonsterTarget(Monster* monster) {
    if (!isDead) currentTargetMonster = monster;
}

void PlayerController::ClearCurrentMonsterTarget() {
    if (!isDead) currentTargetMonster = nullptr;
}

bool PlayerController::IsTargetValid(const Monster* monster) {
    // A monster object can go on existing while switched off, so a pointer that is not null is not
    // enough to make it a target.
    return monster != nullptr && monster->isActiveAndEnabled() && monster->gameObject().activeInHierarchy();
}

void PlayerController::UpdateCombat() {
    if (isAttacking) {
        if (IsTargetValid(currentTargetMonster.get())) {
            TurnTowardsTarget(8.0f);
        } else {
            currentTargetMonster = nullptr;
            // The target died or was switched off: a slower blend back to "Idle" than for one that
            // merely got out of reach.
            StopAttack(0.5f);
            return;
        }
    }
    if (currentTargetMonster && monsterDetectionCollider) {
        const eng::Vector3 s = monsterDetectionCollider->transform().lossyScale();
        const float largest = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        // The sphere's size in the world follows its largest scale axis: radius 3 at scale 2
        // reaches 6. The extra 5 percent, here up to 6.3, keeps a monster at the very edge from
        // being dropped and found again in turn.
        const float reach = monsterDetectionCollider->radius * largest * 1.05f;
        if (eng::Vector3::Distance(transform().position(), currentTargetMonster->transform().position()) >
            reach) {
            currentTargetMonster = nullptr;
            if (isAttacking) StopAttack(0.35f);
            return;
        }
    }
    // Past this point the player is free to begin a swing; a harvest in progress holds attacks
    // back until it ends.
    if (isAttacking || isHarvesting) return;
    // Without a weapon there is nothing to swing (the catalogue normally always supplies the axe).
    if (currentTargetMonster && equippedWeapon && Time().time() >= _nextAttackReadyTime)
        StartMonsterAttack();  // Update runs only while active, as a routine would need
}

// Leaves _nextAttackReadyTime as it was, so breaking off a swing costs no extra wait before the
// next one.
void PlayerController::StopAttack(float transitionLength) {
    isAttacking = false;
    if (!animator) return;
    animator->ResetTrigger("Attack");
    animator->SetBool("Move", HasMoveInput());
    animator->CrossFade("Idle", transitionLength, 0, 0.0f);
}

// All of its work happens at once, so it is a plain call rather than a routine of its own (which
// would allocate a routine frame for every swing).
void PlayerController::StartMonsterAttack() {
    if (isDead || !IsTargetValid(currentTargetMonster.get()) || !equippedWeapon) return;
    ShowEquippedWeaponObject();
    // Stays set until the end event, StopAttack, EquipWeapon or Die clears it. No damage is dealt
    // here; that waits for MonsterAttackHitEvent at the clip's hit frame.
    isAttacking = true;
    if (animator) {
        animator->SetBool("Move", false);
        animator->SetTrigger("Attack");
    }
    if (currentTargetMonster) OnPlayerAttackTarget.Raise(*currentTargetMonster);
    switch (equippedWeapon->type) {
        case WeaponType::Axe:
            PlaySfx(1);
            break;
        case WeaponType::Hammer:
            PlaySfx(2);
            break;
        case WeaponType::BattleAxe:
            PlaySfx(3);
            break;
        case WeaponType::Shotgun:
            PlaySfx(4);
            break;
        // This type gets no sound at the start of its swing.
        case WeaponType::Bazooka:
            break;
    }
}

void PlayerController::MonsterAttackHitEvent() {
    if (isDead || !equippedWeapon) return;
    // Kept alive for the whole hit even if a handler below swaps the weapon.
    const std::shared_ptr<const WeaponData> weapon = equippedWeapon;
    // Without an attack point nobody is hit, but the push on the player at the end still applies.
    if (attackPoint) {
        // Fills a list kept as a member, so its storage is reused from one swing to the next.
        Physics().OverlapSphereNonAlloc(attackPoint->position(), weapon->attackRange, _hitScratch,
                                        monsterLayer);
        for (eng::Collider* c : _hitScratch) {
            // The component is looked for on the collider's own object and not on its parents, so
            // other colliders caught by the sphere are passed over.
            Monster* monster = c->GetComponent<Monster>();
            if (!monster) continue;
            const eng::Vector3 dir = SafeNormalized(c->transform().position() - transform().position());
            // Each monster hit gets its own roll of 1 to 10 percent on top: damage 20 with a
            // multiplier of 1.5 gives 30, and 30.3 to 33 after the roll.
            float raw = weapon->damage * _bonusAttack * (1.0f + Random().Range(0.01f, 0.1f));
            // Rolled separately for each monster: 25 percent means a roll below 0.25, and 0
            // percent never succeeds.
            const bool crit = Random().Range(0.0f, 1.0f) < _critPercent * 0.01f;
            if (crit) raw *= _critMul;
            RequestVibration(5);
            // Rounded once, so the damage dealt and the number shown are the same.
            const int damage = eng::Mathf::RoundToInt(raw);
            monster->TakeDamage(damage, dir, weapon->knockbackForceToMonster);
            if (GameManager::Instance && GameManager::Instance->damageTextManager)
                GameManager::Instance->damageTextManager->ShowDamage(&monster->transform(), damage, crit,
                                                                     0.0f);
            if (!isDead && weapon->hitEffectPrefab) {
                const eng::Vector3 at =
                    monster->transform().position() + eng::Vector3(0.0f, 1.5f, 0.0f) + weapon->effectOffset;
                ObjectPoolManager::SpawnFromPoolOrInstantiate(scene(), weapon->hitEffectPoolTag,
                                                              weapon->hitEffectPrefab, at,
                                                              eng::Quaternion::identity());
            }
        }
        // Emptied so that no collider pointers are kept beyond this hit, when their objects may be
        // gone.
        _hitScratch.clear();
    }
    // A recoil away from where the player faces, given by the weapon whether or not it hit
    // anything.
    if (weapon->knockbackForceToPlayer > 0.0f)
        ApplyPlayerKnockback(-transform().forward(), weapon->knockbackForceToPlayer, 0.2f);
}

void PlayerController::OnMonsterAttackAnimationEnd() {
    if (isDead) return;
    isAttacking = false;
    // The wait runs from the end of the swing and not its start: a swing of 0.6 seconds with an
    // interval of 0.8 puts 1.4 seconds between two starts.
    _nextAttackReadyTime = Time().time() + attackInterval;
}

// Leaves out the random extra and critical hits: damage 20 with a multiplier of 1.5 gives 30.
// Damage below 1 counts as 1, and a multiplier of zero or less is ignored, so the result is always
// positive.
float PlayerController::GetReferenceAttackNoCrit() const {
    const float base = equippedWeapon ? std::max(1.0f, equippedWeapon->damage) : 1.0f;
    return base * (_bonusAttack > 0.0f ? _bonusAttack : 1.0f);
}

// ---- Resource drops ----

void PlayerController::TryDropAllBackpackResources() {
    if (!GameManager::Instance || !GameManager::Instance->backpack) return;
    Backpack& backpack = *GameManager::Instance->backpack;
    // Read before anything is spawned or consumed, so the pieces and the removal below work from
    // the same numbers.
    const int w = backpack.GetAmount(ResourceType::Wood);
    const int m = backpack.GetAmount(ResourceType::Meat);
    const int g = backpack.GetAmount(ResourceType::Gem);
    if (w > 0) SpawnPiecesFixedFive(woodDropPrefab, w, ResourceType::Wood);
    if (m > 0) SpawnPiecesFixedFive(meatDropPrefab, m, ResourceType::Meat);
    if (g > 0) SpawnPiecesFixedFive(gemDropPrefab, g, ResourceType::Gem);
    // Lives until the function returns, and so spans all three removals.
    eng::KeyValueStore::Batch drop(Store());
    if (w > 0) backpack.TryConsume(ResourceType::Wood, w);
    if (m > 0) backpack.TryConsume(ResourceType::Meat, m);
    if (g > 0) backpack.TryConsume(ResourceType::Gem, g);
}

void PlayerController::SpawnPiecesFixedFive(const eng::Prefab* prefab, int totalAmount, ResourceType type) {
    SpawnBurst(prefab, totalAmount, type, false);
}

void PlayerController::SpawnPiecesFixedFive_Ice(const eng::Prefab* prefab, int totalAmount,
                                                ResourceType type) {
    SpawnBurst(prefab, totalAmount, type, true);
}

void PlayerController::SpawnBurst(const eng::Prefab* prefab, int totalAmount, ResourceType type,
                                  bool frozen) {
    if (totalAmount < 1 || !prefab) return;
    // At most five pieces carry the whole amount: 23 gives four pieces of 4 and a last one of 4 +
    // 3 = 7, while 3 gives three pieces of 1.
    const int pieces = std::min(totalAmount, 5);
    const int share = totalAmount < 5 ? 1 : totalAmount / 5;
    const int lastShare = totalAmount < 5 ? 1 : share + totalAmount % 5;
    const std::string& tag = PoolTagFor(type);
    for (int i = 0; i < pieces; ++i) {
        const eng::Vector3 p = transform().position();
        const eng::Vector3 base(p.x, fixedY, p.z);
        // Only x and z of the sphere point are used. Flattened this way, the landing points gather
        // more towards the middle than at the rim.
        const eng::Vector3 s = Random().insideUnitSphere();
        eng::GameObject* piece = ObjectPoolManager::SpawnFromPoolOrInstantiate(scene(), tag, prefab, base,
                                                                               eng::Quaternion::identity());
        if (!piece) continue;
        if (Wood* wood = piece->GetComponent<Wood>()) {
            // Frozen pieces are always meat, whatever type was passed in.
            wood->pieceType = frozen ? ResourceType::Meat : type;
            wood->amountPerPiece = i == pieces - 1 ? lastShare : share;
        }
        if (frozen) piece->SendMessage("SetFrozenMeat", 1, eng::SendMessageOptions::DontRequireReceiver);
        const float power = Random().Range(dropJumpPowerRange.x, dropJumpPowerRange.y);
        const float duration = Random().Range(dropJumpTimeRange.x, dropJumpTimeRange.y);
        const eng::Vector3 to(base.x + s.x * dropScatterRadius, fixedY, base.z + s.z * dropScatterRadius);
        JumpPiece(*piece, to, power, duration);
    }
}

void PlayerController::SpawnPieces(const eng::Prefab* prefab, int count, int valuePerPiece,
                                   ResourceType type) {
    if (count <= 0 || !prefab) return;
    const std::string& tag = PoolTagFor(type);
    for (int i = 0; i < count; ++i) {
        const eng::Vector3 p = transform().position();
        const eng::Vector3 base(p.x, fixedY, p.z);
        // The pieces land in a ring: with a scatter radius of 2 and a far multiplier of 2 it runs
        // from 1.2 to 4. A multiplier below 1 counts as 1, so the outer edge stays beyond the
        // inner one.
        const float inner = dropScatterRadius * 0.6f;
        const float outer = dropScatterRadius * std::max(1.0f, dropFarMultiplier);
        // The exponent bends an even roll: above 1 it draws pieces inwards, below 1 outwards. A
        // roll of 0.25 with exponent 0.5 becomes 0.5, half way across the ring.
        const float t = eng::Mathf::Clamp01(std::pow(Random().Range(0.0f, 1.0f), scatterOuterBiasExp));
        eng::Vector2 d = Random().insideUnitCircle();
        const float len = d.magnitude();
        // The random point serves only as a direction. One too close to the centre has none, and
        // its piece comes down where it started.
        d = len <= 0.00001f ? eng::Vector2() : d / len;
        eng::GameObject* piece = ObjectPoolManager::SpawnFromPoolOrInstantiate(scene(), tag, prefab, base,
                                                                               eng::Quaternion::identity());
        if (!piece) continue;
        if (Wood* wood = piece->GetComponent<Wood>()) {
            wood->pieceType = type;
            wood->amountPerPiece = valuePerPiece;
        }
        const float dist = inner + (outer - inner) * t;
        const eng::Vector3 to(base.x + d.x * dist, fixedY, base.z + d.y * dist);
        // Where in the ring the piece lands, from 0 at the inner edge to 1 at the outer: in a ring
        // from 1.2 to 4 a distance of 2.6 gives 0.5. The comparison avoids dividing by zero when
        // the scatter radius is 0.
        const float k =
            outer == inner ? 0.0f : eng::Mathf::Clamp01(((to - base).magnitude() - inner) / (outer - inner));
        // Far pieces jump higher and longer.
        const float power = eng::Mathf::Lerp(dropJumpPowerRange.x, dropJumpPowerRange.y, k);
        const float duration = eng::Mathf::Lerp(dropJumpTimeRange.x, dropJumpTimeRange.y, k);
        JumpPiece(*piece, to, power, duration);
    }
}

void PlayerController::JumpPiece(eng::GameObject& piece, const eng::Vector3& to, float power,
                                 float duration) {
    eng::Transform& t = piece.transform();
    Tweens().DOJump(t, to, power, 1, duration).SetEase(eng::Ease::OutQuad);
    const float yaw = Random().Range(0.0f, 360.0f);
    // Turns the piece to a random heading over the same time as the jump, so both end together.
    Tweens().DORotate(t, eng::Vector3(0.0f, yaw, 0.0f), duration);
}

// Whatever is neither wood nor meat is taken from the gem pool. A reference to the member is
// returned, so no string is copied for a drop.
const std::string& PlayerController::PoolTagFor(ResourceType type) const {
    if (type == ResourceType::Wood) return woodDropPoolTag;
    if (type == ResourceType::Meat) return meatDropPoolTag;
    return gemDropPoolTag;
}

// ---- Sound and vibration ----

void PlayerController::PlaySfx(int index) {
    // A scene without an audio manager just stays silent; the vibration call below is guarded the
    // same way.
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(index);
}

void PlayerController::RequestVibration(int milliseconds) {
    if (VibrationManager::Instance) VibrationManager::Instance->Vibrate(milliseconds);
}

// ---- Scene references ----

void PlayerController::VisitReferences(eng::ReferenceVisitor& visitor) const {
    // Each name matches its member; a reference newly added to the class is reported only if it
    // gets a line here as well.
    visitor.Ref("cameraFollow", cameraFollow);
    visitor.Ref("joystick", joystick);
    visitor.Asset("hitOverlayMaterial", hitOverlayMaterial);
    visitor.Ref("healEffectPS", healEffectPS);
    visitor.Ref("levelUpEffectPS", levelUpEffectPS);
    visitor.Asset("harvestAnimatorController", harvestAnimatorController);
    visitor.Ref("weaponHolder", weaponHolder);
    visitor.Ref("attackPoint", attackPoint);
    visitor.Ref("monsterDetectionCollider", monsterDetectionCollider);
    visitor.Template("woodDropPrefab", woodDropPrefab);
    visitor.Template("meatDropPrefab", meatDropPrefab);
    visitor.Template("gemDropPrefab", gemDropPrefab);
}

}  // namespace game
