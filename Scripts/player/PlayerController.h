#pragma once
// The player character: joystick movement over the ground with gravity, health with regeneration,
// hit flash, knockback, death and revive, automatic tree chopping, automatic fighting of the
// tracked monster, and the scattering of the backpack's load when the player dies.
//
// Per frame (Update): nothing while dead; movement; regeneration; the end-of-harvest check; the
// combat upkeep and the start of a new attack. The animations call back by name:
// "HarvestAttackHitEvent", "OnHarvestAnimationEnd", "MonsterAttackHitEvent",
// "OnMonsterAttackAnimationEnd" (see PlayerAnimator.h).
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Scripts/common/ResourceType.h"

namespace eng {
class Animator;
class AnimatorController;
class CharacterController;
class Material;
class ParticleSystem;
class Prefab;
class ReferenceVisitor;
class Renderer;
class SphereCollider;
class Transform;
class VirtualJoystick;
}  // namespace eng

namespace game {

class CameraFollow;
class Monster;
class Tree;
struct WeaponData;

class PlayerController : public eng::Behaviour {
public:
    // ---- Movement ----
    eng::Ref<CameraFollow> cameraFollow;            // scene-set; its isPaused stops movement
    eng::Ref<eng::VirtualJoystick> joystick;        // scene-set
    float moveSpeed = 8.0f;                         // units per second; written by the progression
    float gravity = -9.81f;                         // units per second squared
    eng::Ref<eng::CharacterController> controller;  // taken from this object before the first frame
    eng::Vector3 velocity;                          // only the vertical part is ever used
    eng::Ref<eng::Animator> animator;               // taken from this object before the first frame

    bool IsDeadPublic() const { return isDead; }
    void SetBaseMoveSpeed(float speed) { moveSpeed = speed; }
    void HandleMovement();

    // ---- Health ----
    int maxHP = 100;
    int currentHP = 100;
    float regenPerSecond = 0.0f;
    float regenDelayAfterHit = 2.0f;
    float invincibleTimeAfterHit = 0.1f;
    bool isDead = false;
    float lastHitTime = -999.0f;
    bool isInvincible = false;
    std::shared_ptr<eng::Material> hitOverlayMaterial;  // scene-set, optional
    std::vector<eng::Ref<eng::Renderer>> renderers;     // filled before the first frame
    // Private material copies of each renderer, same order as renderers.
    std::vector<std::vector<std::shared_ptr<eng::Material>>> originalMaterialsList;
    bool hardStopCoroutinesOnDeath = true;
    static eng::Event<PlayerController&, const eng::Vector3&> OnPlayerRevived;  // after a revive
    static eng::Event<PlayerController&> OnPlayerDied;  // at the end of the death sequence
    bool deathAnimPlayed = false;
    float deathPopupDelay = 2.0f;
    eng::Ref<eng::ParticleSystem> healEffectPS;  // scene-set, optional
    float healEffectDurationDefault = 1.5f;
    eng::Ref<eng::ParticleSystem> levelUpEffectPS;  // scene-set, optional
    float levelUpEffectDurationDefault = 1.5f;

    // hitFrom: the direction in which the player is pushed.
    void TakeDamage(int damage, const eng::Vector3& hitFrom, float knockbackDist);
    // Animates the position (bypassing collisions) by direction * distance, ease OutQuad.
    void ApplyPlayerKnockback(const eng::Vector3& direction, float distance, float duration);
    void SetMaxHP(int newMax);  // keeps the current proportion; at least 1
    void SetRegenPerSecond(float regen);
    void Heal(float amount);
    void HealToFull();
    bool IsFullHp() const { return currentHP >= maxHP; }
    void PlayHealEffect(float duration);     // duration <= 0: the default length
    void PlayLevelUpEffect(float duration);  // duration <= 0: the default length
    // Full health at worldPos; invincibleDuration seconds of protection against hits.
    void ReviveAt(const eng::Vector3& worldPos, float invincibleDuration);
    void PushHPUI();
    void FlashWhite(float duration);
    void RestoreOriginalMaterials();
    void Die();
    bool IsDeathPopupPending() const { return static_cast<bool>(_deathPopupDelayCo); }

    // ---- Tree harvesting ----
    std::shared_ptr<const eng::AnimatorController> harvestAnimatorController;  // scene-set
    int harvestDamage = 1;
    std::vector<eng::Ref<Tree>> targetTreesInRange;  // in order of arrival
    bool isHarvesting = false;
    std::shared_ptr<const eng::AnimatorController> defaultWeaponAnimator;  // remembered by EquipWeapon
    eng::Ref<eng::Transform> weaponHolder;  // scene-set, optional: one child per hand-held model
    eng::Ref<eng::GameObject> activeWeaponObject;
    std::string harvestWeaponObjectName = "GatheringAxe";

    void AddTarget(Tree& tree);
    void RemoveTarget(Tree& tree);
    void TryHarvest();
    void HarvestAttackHitEvent();
    void OnHarvestAnimationEnd();
    void ActivateWeaponObject(const std::string& objectName);
    void EndHarvestImmediate(bool keepMoveByInput);

    // ---- Combat ----
    // The weapon in use (a shared catalogue asset); without one no attack starts.
    std::shared_ptr<const WeaponData> equippedWeapon;
    eng::Ref<Monster> currentTargetMonster;  // set by the monster tracker
    eng::Ref<eng::Transform> attackPoint;    // scene-set: centre of the hit sphere
    int monsterLayer = ~0;                   // scene-set layer mask of the hit sphere
    bool isAttacking = false;
    eng::Ref<eng::SphereCollider> monsterDetectionCollider;  // scene-set, optional
    float baseAttackInterval = 0.5f;
    float attackInterval = 0.0f;                       // computed by RecalculateAttackInterval
    static eng::Event<Monster&> OnPlayerAttackTarget;  // raised when an attack starts

    void SetCombatStats(float bonusAttack, float critPercent, float critMul);
    void SetAttackSpeedPercent(float percent);
    void SetAttackIntervalSeconds(float seconds);
    void RecalculateAttackInterval();
    void UpdateAnimatorAttackSpeed();
    void EquipWeapon(std::shared_ptr<const WeaponData> weapon);
    void OnWeaponChanged();
    void SetCurrentMonsterTarget(Monster* monster);
    void ClearCurrentMonsterTarget();
    static bool IsTargetValid(const Monster* monster);
    void MonsterAttackHitEvent();
    void OnMonsterAttackAnimationEnd();
    float GetReferenceAttackNoCrit() const;

    float bonusAttack() const { return _bonusAttack; }
    float critPercent() const { return _critPercent; }
    float critMul() const { return _critMul; }
    float attackSpeedPercent() const { return _attackSpeedPercent; }
    float nextAttackReadyTime() const { return _nextAttackReadyTime; }

    // ---- Resource drops ----
    const eng::Prefab* woodDropPrefab = nullptr;
    const eng::Prefab* meatDropPrefab = nullptr;
    const eng::Prefab* gemDropPrefab = nullptr;
    std::string woodDropPoolTag = "Drop_Wood";
    std::string meatDropPoolTag = "Drop_Meat";
    std::string gemDropPoolTag = "Drop_Gem";
    float dropScatterRadius = 2.5f;
    eng::Vector2 dropJumpPowerRange{1.0f, 2.0f};  // (min, max)
    eng::Vector2 dropJumpTimeRange{1.0f, 2.0f};   // (min, max) seconds
    float fixedY = 0.1f;
    float dropFarMultiplier = 2.0f;
    float scatterOuterBiasExp = 0.35f;

    void TryDropAllBackpackResources();
    void SpawnPiecesFixedFive(const eng::Prefab* prefab, int totalAmount, ResourceType type);
    // The same burst as frozen meat (the campfire delivery zone while the fire is out).
    void SpawnPiecesFixedFive_Ice(const eng::Prefab* prefab, int totalAmount, ResourceType type);
    // count pieces of valuePerPiece over a ring that favours its outer edge.
    void SpawnPieces(const eng::Prefab* prefab, int count, int valuePerPiece, ResourceType type);
    const std::string& PoolTagFor(ResourceType type) const;

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool HasMoveInput() const;  // joystick direction at least 0.1 long
    void MoveBody(const eng::Vector3& motion);
    void ApplyGravity(float dt);
    void TurnTowardsTarget(float rate);
    void TryRegenHP();
    void UpdateHarvestEnd();
    void UpdateCombat();
    void StopAttack(float transitionLength);
    void ShowEquippedWeaponObject();
    float WeaponAnimSpeed() const;  // the weapon's base attack animation speed, 1 without one
    void SetCollidersEnabled(bool value);
    void SetDetectionColliderEnabled(bool value);
    void KillTransformTweens();
    void ResetActionTriggers();
    void SpawnBurst(const eng::Prefab* prefab, int totalAmount, ResourceType type, bool frozen);
    void JumpPiece(eng::GameObject& piece, const eng::Vector3& to, float power, float duration);
    void PlayEffect(eng::ParticleSystem* effect, float duration, int sound, eng::Coroutine& routine);
    // Sets isInvincible for duration seconds of game time.
    void BeginInvincibility(float duration);
    eng::Routine InvincibilityWatch();
    eng::Routine DeathPopupRoutine();
    eng::Routine StopEffectRoutine(eng::Ref<eng::ParticleSystem> effect, float duration);
    void StartMonsterAttack();

    // The HUD, sound and vibration managers, each skipped while absent.
    void ShowDeathPopup(bool show);
    void PlaySfx(int index);
    void RequestVibration(int milliseconds);

    float _bonusAttack = 0.0f;
    float _critPercent = 0.0f;
    float _critMul = 2.0f;
    float _attackSpeedPercent = 0.0f;
    float _nextAttackReadyTime = 0.0f;
    eng::Coroutine _deathPopupDelayCo;
    eng::Coroutine healFxRoutine;
    eng::Coroutine levelUpFxRoutine;
    eng::Coroutine _invincibleCo;   // the watch routine, started at the first hit
    bool _invincibleArmed = false;  // an invincibility is running out
    double _invincibleUntil = 0.0;  // game time at which it ends
    int _invincibleFrame = 0;       // the frame it began in
    eng::Subscription _weaponChangedSub;
    std::shared_ptr<const WeaponData> _weaponAfterRevive;  // equipped while dead
    std::vector<eng::Collider*> _hitScratch;               // reused by the hit sphere
};

}  // namespace game
