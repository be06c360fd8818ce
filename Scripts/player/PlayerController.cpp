#include "Scripts/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/VirtualJoystick.h"
#include "Scripts/camera/CameraFollow.h"
#include "Scripts/monsters/Monster.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/weapons/WeaponData.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Scripts/world/ObjectPoolManager.h"

namespace game {

eng::Event<PlayerController&, const eng::Vector3&> PlayerController::OnPlayerRevived;
eng::Event<PlayerController&> PlayerController::OnPlayerDied;
eng::Event<Monster&> PlayerController::OnPlayerAttackTarget;

namespace {
eng::StaticReset::Entry resetEvents{[] {
    PlayerController::OnPlayerRevived.Clear();
    PlayerController::OnPlayerDied.Clear();
    PlayerController::OnPlayerAttackTarget.Clear();
}};

constexpr float kMoveThreshold = 0.1f;

// Unit vector, or zero for a vector too short to have a direction.
eng::Vector3 SafeNormalized(const eng::Vector3& v) {
    const float length = v.magnitude();
    return length <= 0.00001f ? eng::Vector3::zero() : v / length;
}
}  // namespace

// ---- Lifecycle ----

void PlayerController::Awake() {
    RegisterMethod("HarvestAttackHitEvent", [this] { HarvestAttackHitEvent(); });
    RegisterMethod("OnHarvestAnimationEnd", [this] { OnHarvestAnimationEnd(); });
    RegisterMethod("MonsterAttackHitEvent", [this] { MonsterAttackHitEvent(); });
    RegisterMethod("OnMonsterAttackAnimationEnd", [this] { OnMonsterAttackAnimationEnd(); });
    RegisterMethod("RestoreOriginalMaterials", [this] { RestoreOriginalMaterials(); });
}

void PlayerController::Start() {
    animator = GetComponent<eng::Animator>();

    renderers.clear();
    originalMaterialsList.clear();
    for (eng::Renderer* r : GetComponentsInChildren<eng::Renderer>(true)) {
        renderers.emplace_back(r);
        // Private copies, so the flash and its restore never touch materials shared with others.
        originalMaterialsList.push_back(r->materials());
    }
}

void PlayerController::OnDestroy() {}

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
    if (isDead || (cameraFollow && cameraFollow->isPaused)) return;
    const float dt = Time().deltaTime();
    const float h = joystick ? joystick->Horizontal() : 0.0f;
    const float v = joystick ? joystick->Vertical() : 0.0f;
    const float m = std::sqrt(h * h + v * v);
    const bool moving = m >= kMoveThreshold;

    if (animator) animator->SetBool("Move", !isAttacking && !isHarvesting && moving);

    if (moving) {
        const eng::Vector3 d = m <= 0.00001f ? eng::Vector3::zero() : eng::Vector3(h, 0.0f, v) / m;
        const float f = isAttacking ? 0.8f : 1.0f;
        MoveBody(d * (moveSpeed * f * dt));
    }

    if (isAttacking && currentTargetMonster) {
        TurnTowardsTarget(10.0f);
    } else if (moving) {
        const eng::Quaternion goal = eng::Quaternion::LookRotation(eng::Vector3(h, 0.0f, v));
        transform().SetRotation(eng::Quaternion::Slerp(transform().rotation(), goal, 10.0f * dt));
    }

    ApplyGravity(dt);
}

// ---- Health ----

void PlayerController::TakeDamage(int damage, const eng::Vector3& hitFrom, float knockbackDist) {
    if (isDead || damage <= 0 || isInvincible) return;
    lastHitTime = Time().time();
    StopCoroutine(_invincibleCo);
    _invincibleCo = StartCoroutine(InvincibleRoutine(invincibleTimeAfterHit));
    FlashWhite(0.15f);

    const int before = currentHP;
    currentHP = std::clamp(currentHP - damage, 0, maxHP);
    if (currentHP != before) PushHPUI();

    if (knockbackDist > 0.0f) {
        const eng::Vector3 flat(hitFrom.x, 0.0f, hitFrom.z);
        ApplyPlayerKnockback(SafeNormalized(flat), knockbackDist, 0.12f);
    }
    if (currentHP <= 0) Die();
}

eng::Routine PlayerController::InvincibleRoutine(float duration) {
    isInvincible = true;
    co_await eng::WaitForSeconds(duration);
    isInvincible = false;
}

void PlayerController::FlashWhite(float duration) {
    if (!hitOverlayMaterial || renderers.empty()) return;
    PlaySfx(6);
    for (const eng::Ref<eng::Renderer>& r : renderers) {
        if (!r) continue;
        r->SetSharedMaterials(std::vector<std::shared_ptr<eng::Material>>(
            static_cast<size_t>(r->materialCount()), hitOverlayMaterial));
    }
    Invoke("RestoreOriginalMaterials", duration);
}

void PlayerController::RestoreOriginalMaterials() {
    for (size_t i = 0; i < renderers.size() && i < originalMaterialsList.size(); ++i)
        if (renderers[i]) renderers[i]->SetSharedMaterials(originalMaterialsList[i]);
}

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
    currentHP = std::clamp(currentHP + eng::Mathf::RoundToInt(amount), 0, maxHP);
    if (currentHP != before) PushHPUI();
}

void PlayerController::HealToFull() {
    if (isDead) return;
    currentHP = maxHP;
    PushHPUI();
}

void PlayerController::PlayHealEffect(float duration) {
    PlayEffect(healEffectPS.get(), duration > 0.0f ? duration : healEffectDurationDefault, 14, healFxRoutine);
}

void PlayerController::PlayLevelUpEffect(float duration) {
    PlayEffect(levelUpEffectPS.get(), duration > 0.0f ? duration : levelUpEffectDurationDefault, 13,
               levelUpFxRoutine);
}

void PlayerController::PlayEffect(eng::ParticleSystem* effect, float duration, int sound,
                                  eng::Coroutine& routine) {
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
    if (effect) effect->Stop(true, eng::ParticleSystemStopBehavior::StopEmitting);
}

void PlayerController::Die() {
    if (isDead) return;
    eng::Log::Info("Die");
    isAttacking = false;
    isHarvesting = false;
    isDead = true;

    currentTargetMonster = nullptr;
    if (hardStopCoroutinesOnDeath) StopAllCoroutines();
    CancelInvoke();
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
            animator->CrossFade("Die", 0.1f, 0, 0.0f);
        }
    }

    SetCollidersEnabled(false);
    TryDropAllBackpackResources();

    StopCoroutine(_deathPopupDelayCo);
    _deathPopupDelayCo = StartCoroutine(DeathPopupRoutine());

    if (GameManager::Instance) GameManager::Instance->OnPlayerDied();
    OnPlayerDied.Raise(*this);
}

eng::Routine PlayerController::DeathPopupRoutine() {
    const float delay = std::max(0.0f, deathPopupDelay);
    if (delay > 0.0f) co_await eng::WaitForSeconds(delay);
    if (isDead) ShowDeathPopup(true);
    _deathPopupDelayCo = {};
}

void PlayerController::ReviveAt(const eng::Vector3& worldPos, float invincibleDuration) {
    StopCoroutine(_deathPopupDelayCo);
    _deathPopupDelayCo = {};

    isDead = false;
    deathAnimPlayed = false;
    isInvincible = false;
    currentHP = maxHP;
    PushHPUI();

    KillTransformTweens();
    transform().SetPosition(worldPos);
    velocity = eng::Vector3::zero();

    SetCollidersEnabled(true);
    SetDetectionColliderEnabled(true);

    if (animator) {
        animator->SetBool("Dead", false);
        animator->SetBool("Move", false);
        ResetActionTriggers();
        animator->CrossFade("Idle", 0.05f, 0, 0.0f);
    }

    ShowDeathPopup(false);

    // The respawn point is often where monsters gather: the revived player gets the protection
    // window the caller asks for, so a hit in the first frames cannot kill them again at once.
    StopCoroutine(_invincibleCo);
    if (invincibleDuration > 0.0f) _invincibleCo = StartCoroutine(InvincibleRoutine(invincibleDuration));

    OnPlayerRevived.Raise(*this, worldPos);
}

void PlayerController::ResetActionTriggers() {
    animator->ResetTrigger("Attack");
    animator->ResetTrigger("Harvest");
}

// ---- Tree harvesting ----

void PlayerController::ActivateWeaponObject(const std::string& objectName) {
    if (!weaponHolder) return;
    for (eng::Transform* child : weaponHolder->children()) {
        const bool show = child->gameObject().name == objectName;
        child->gameObject().SetActive(show);
        if (show) activeWeaponObject = &child->gameObject();
    }
}

// ---- Combat ----

void PlayerController::SetCombatStats(float bonusAttack, float critPercent, float critMul) {
    _bonusAttack = bonusAttack;
    _critPercent = critPercent;
    _critMul = critMul;
}

void PlayerController::SetAttackSpeedPercent(float percent) {
    _attackSpeedPercent = percent;
    RecalculateAttackInterval();
}

void PlayerController::SetAttackIntervalSeconds(float seconds) {
    baseAttackInterval = std::max(0.05f, seconds);
    RecalculateAttackInterval();
}

void PlayerController::RecalculateAttackInterval() {
    if (!animator) animator = GetComponent<eng::Animator>();
    const float m = 1.0f + _attackSpeedPercent * 0.01f;
    attackInterval = std::clamp(baseAttackInterval / std::max(m, 0.01f), 0.05f, 10.0f);
    if (animator) animator->SetFloat("AttackSpeed", WeaponAnimSpeed());
}

void PlayerController::UpdateAnimatorAttackSpeed() {
    if (animator) animator->SetFloat("AttackSpeed", WeaponAnimSpeed() * (1.0f + _attackSpeedPercent * 0.01f));
}

// ---- Resource drops ----

const std::string& PlayerController::PoolTagFor(ResourceType type) const {
    if (type == ResourceType::Wood) return woodDropPoolTag;
    if (type == ResourceType::Meat) return meatDropPoolTag;
    return gemDropPoolTag;
}

}  // namespace game

// ---- Parts that land with the physics, tweens and partner classes ----
namespace game {
void PlayerController::MoveBody(const eng::Vector3&) {}
void PlayerController::ApplyGravity(float) {}
void PlayerController::TurnTowardsTarget(float) {}
void PlayerController::UpdateHarvestEnd() {}
void PlayerController::UpdateCombat() {}
void PlayerController::SetCollidersEnabled(bool) {}
void PlayerController::SetDetectionColliderEnabled(bool) {}
void PlayerController::KillTransformTweens() {}
float PlayerController::WeaponAnimSpeed() const {
    return 1.0f;
}
void PlayerController::ApplyPlayerKnockback(const eng::Vector3&, float, float) {}
void PlayerController::PushHPUI() {}
void PlayerController::ShowDeathPopup(bool) {}
void PlayerController::PlaySfx(int) {}
void PlayerController::RequestVibration(int) {}
void PlayerController::TryDropAllBackpackResources() {}
void PlayerController::AddTarget(Tree&) {}
void PlayerController::RemoveTarget(Tree&) {}
void PlayerController::TryHarvest() {}
void PlayerController::HarvestAttackHitEvent() {}
void PlayerController::OnHarvestAnimationEnd() {}
void PlayerController::EndHarvestImmediate(bool) {}
void PlayerController::EquipWeapon(std::shared_ptr<const WeaponData>) {}
void PlayerController::OnWeaponChanged() {}
void PlayerController::SetCurrentMonsterTarget(Monster*) {}
void PlayerController::ClearCurrentMonsterTarget() {}
bool PlayerController::IsTargetValid(const Monster*) {
    return false;
}
void PlayerController::MonsterAttackHitEvent() {}
void PlayerController::OnMonsterAttackAnimationEnd() {}
float PlayerController::GetReferenceAttackNoCrit() const {
    return 1.0f;
}
void PlayerController::SpawnPiecesFixedFive(const eng::Prefab*, int, ResourceType) {}
void PlayerController::SpawnPiecesFixedFive_Ice(const eng::Prefab*, int, ResourceType) {}
void PlayerController::SpawnPieces(const eng::Prefab*, int, int, ResourceType) {}
}  // namespace game
