#pragma once
// Every monster of the world, normal or boss. Its zone places it and tells it where home is; from
// then on it idles and wanders inside a disc around that point, attacks the player who comes
// within reach, chases for a few seconds after each hit, keeps apart from other monsters, hops
// back with a white flash when struck and heals fully once left alone. At zero hit points it dies:
// sound, loot, experience, a report to its zone and its listeners, and back to its pool.
//
// Movement styles: a per-frame slide, or steps and hops driven by the walk clip's events
// ("AnimEvent_Step", "AnimEvent_Hop"). The attack clip calls "AnimEvent_AttackHit" and
// "EndAttack". All four are registered by name, so the animator may sit on this object or on a
// model child with an AnimEventRelay.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/common/ResourceType.h"

namespace eng {
class Animator;
class Collider;
class GameObject;
class Material;
class Prefab;
class ReferenceVisitor;
class Renderer;
class Slider;
class Transform;
}  // namespace eng

namespace game {

class PlayerController;
class ZoneManager;

class Monster : public eng::Behaviour {
public:
    enum class MoveStyle { Continuous = 0, DuckStepEvents = 1, RabbitHopEvents = 2 };

    int maxHp = 5;
    float moveSpeed = 2.0f;    // chase speed, units per second
    float attackRange = 2.0f;  // straight-line 3D reach for starting an attack
    float attackCooldown = 1.0f;
    int contactDamage = 5;
    float knockbackToPlayer = 0.0f;
    int expReward = 10;

    // ---- Death and loot ----
    const eng::Prefab* deathEffectPrefab = nullptr;  // optional
    eng::Ref<eng::Transform> deathEffectPoint;       // optional
    float deathDestroyDelay = 0.0f;                  // seconds from death to going back to the pool
    const eng::Prefab* meatSmallPrefab = nullptr;
    const eng::Prefab* meatMediumPrefab = nullptr;
    const eng::Prefab* meatLargePrefab = nullptr;
    const eng::Prefab* diamondPrefab = nullptr;
    std::string meatSmallPoolTag = "Drop_Meat_S";
    std::string meatMediumPoolTag = "Drop_Meat_M";
    std::string meatLargePoolTag = "Drop_Meat_L";
    std::string diamondPoolTag = "Drop_Diamond";
    int dropMeatSmallCount = 0;
    int dropMeatMediumCount = 0;
    int dropMeatLargeCount = 0;
    int dropDiamondCount = 0;
    int meatSmallValue = 1;
    int meatMediumValue = 3;
    int meatLargeValue = 5;
    int diamondValue = 1;
    float dropScatterRadius = 1.2f;
    eng::Vector2 dropJumpPowerRange{0.6f, 1.1f};  // (min, max)
    eng::Vector2 dropJumpTimeRange{0.2f, 0.35f};  // (min, max) seconds

    // ---- Behaviour state ----
    int currentHp = 0;
    bool isChasing = false;
    bool isAttacking = false;
    float lastHitTime = -999.0f;
    float lastAttackTime = -999.0f;
    float chaseCooldown = 5.0f;                // seconds after the last hit during which it keeps chasing
    eng::Ref<eng::Animator> animator;          // the first one in the children, found before the first frame
    eng::Ref<eng::Transform> playerTransform;  // found before the first frame (tag "Player")
    std::shared_ptr<eng::Material> hitOverlayMaterial;  // optional: shown on every slot while flashing
    std::vector<eng::Ref<eng::Renderer>> renderers;     // every renderer in the children
    // Per renderer, the monster's own material copies (same order as renderers).
    std::vector<std::vector<std::shared_ptr<eng::Material>>> originalMaterialsList;
    bool isFlashing = false;
    bool isDead = false;
    bool lockY = true;           // height held at fixedY
    eng::Ref<ZoneManager> zone;  // set at spawn
    float zoneRadius = 5.0f;     // wander disc around spawnPosition
    float idleMoveSpeed = 1.0f;
    float idleWaitMin = 2.0f;
    float idleWaitMax = 5.0f;
    eng::Vector3 spawnPosition;  // wander centre (y 0)
    eng::Vector3 wanderTarget;
    bool isWandering = false;
    float idleTimer = 0.0f;
    bool isKnockback = false;
    int assignedSlotIndex = -1;
    MoveStyle moveStyle = MoveStyle::Continuous;
    float stepDistance = 0.28f;
    float stepDuration = 0.1f;
    float hopDistance = 0.9f;
    float hopHeight = 0.45f;
    float hopDuration = 0.22f;
    eng::Vector3 desiredDir;  // zero or unit length on the ground plane
    bool isHopping = false;
    eng::Ref<PlayerController> player;    // found before the first frame
    eng::Ref<eng::GameObject> hpBarRoot;  // optional
    eng::Ref<eng::Slider> hpSlider;       // optional
    bool hideWhenFull = true;
    float outOfCombatFullHealDelay = 5.0f;
    float lastCombatTime = -999.0f;
    // Raised only at death, OnDied first; both are emptied right after, so listeners subscribe
    // again for every life.
    eng::Event<Monster&> OnBecameInactive;
    eng::Event<Monster&> OnDied;
    // Raised at every death of any monster, right after its OnDied; never emptied, so one
    // subscription hears every life of every pooled monster.
    static eng::Event<Monster&> OnAnyMonsterDied;  // reset by eng::StaticReset
    // The monsters whose objects are active, in no fixed order. Kept as they wake and go back to
    // their pools, so finding them needs no search of the scene.
    static const std::vector<Monster*>& Active();
    float pushRadius = 2.5f;
    float pushForce = 1.5f;
    float fixedY = 0.1f;
    int monsterLayer = 0;  // layer mask on which other monsters are searched
    float separationRadius = 1.0f;
    float separationWeight = 0.5f;
    float faceRotateSpeedOnAttack = 18.0f;
    float eventMoveWatchdog = 0.5f;  // seconds without a step/hop event before the fallback nudge
    float lastEventMoveTime = -999.0f;

    // By the zone on every spawn, fresh or from the pool.
    void PrepareForSpawn(ZoneManager* zoneRef, const eng::Vector3& spawnBase, int slotIndex);
    // A hit: damage, flash, chase, knockback hop of knockbackDistance along knockbackDir.
    void TakeDamage(int damage, const eng::Vector3& knockbackDir, float knockbackDistance);
    bool IsAlive() const { return !isDead && currentHp > 0; }
    void MarkCombatNow();
    void SetSpawnBase(const eng::Vector3& basePos);  // wander centre = (x, 0, z)

    // Animation events.
    void AnimEvent_AttackHit();
    void EndAttack();
    void AnimEvent_Step();
    void AnimEvent_Hop();

    // count diamond pieces of valuePerPiece gems each (the zone's first-kill bonus).
    void DropExtraDiamonds(int count, int valuePerPiece);
    // Deactivates the monster's object, which frees it for its pool.
    void DespawnToPool();
    void RestoreOriginalMaterials();

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool PlayerMissingOrDead() const;
    void StartAttack();
    void FaceTowardPlayer();
    void RotateToward(const eng::Vector3& dir, float factor);
    void Chase();
    void Wander();
    eng::Vector3 ComputeSeparation();
    void FallbackNudge();
    void UpdateAnimation();
    void OutOfCombatHeal();
    void FlashWhite(float duration);
    void UpdateHpBar(bool force);
    void SetHpBarVisible(bool visible);
    float DrawIdleWait();
    bool IsMoveTweening() const;
    void HoldHeight();
    void Die();
    void DropLoot();
    void SpawnPieces(const eng::Prefab* prefab, int count, int valuePerPiece, ResourceType type,
                     const std::string& poolTag);
    // Gives a dropped piece its value and resource.
    void SetPieceResource(eng::GameObject& piece, int valuePerPiece, ResourceType type);
    void PlayDeathSound();  // effect 7, the monster death
    void CacheAnimatorParameters();

    eng::Tween _moveTween;  // the last knockback, step or hop started on the transform
    std::vector<eng::Collider*> _colliderScratch;
    int _paramIsMoving = -1;
    int _paramAttack = -1;
    int _paramHit = -1;
    const void* _cachedController = nullptr;
    int _activeIndex = -1;  // place in Active(), or -1
    // Worked out by the crowd each physics step: the push move (before force and step time), the
    // separation sum and its neighbour count; and the half-width of this monster's body.
    friend class MonsterCrowd;
    eng::Vector3 _crowdPush;
    eng::Vector3 _crowdSeparation;
    int _crowdNeighbours = 0;
    float _bodyRadius = 0.0f;
};

}  // namespace game
