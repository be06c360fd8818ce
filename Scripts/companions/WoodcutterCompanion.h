#pragma once
// A rescued woodcutter. It claims the nearest tree no other woodcutter works on, walks to its own
// point on a ring around the trunk, chops it in timed swings (each hit drops wood as the player's
// do), picks up the pieces that fall near it and stacks them as logs on its back. With a full back
// it walks to the campfire and throws the logs in one by one, banking one wood per log, then goes
// back to work.
//
// Movement: the navigation agent when it is present and enabled (the carving obstacle cuts the
// woodcutter's spot out of the mesh while it stands); otherwise, or when the agent cannot take a
// destination, the capsule mover, steered straight at the target and pushed apart from other
// companions. The swing calls back by name: "HarvestAttackHitEvent" at the blow and
// "OnHarvestAnimationEnd" at its end (see CompanionAnimators.h).
//
// Freezing (the roster deactivates the object) keeps the count of carried logs: the log models go
// back to their pool while the woodcutter is frozen and are stacked again when it thaws.
#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Ease.h"
#include "Scripts/common/ResourceType.h"

namespace eng {
class ReferenceVisitor;
class Animator;
class CharacterController;
class Collider;
class GameObject;
class NavMeshAgent;
class NavMeshObstacle;
class Prefab;
class Transform;
}  // namespace eng

namespace game {

class CampfireManager;
class Tree;

class WoodcutterCompanion : public eng::Behaviour {
public:
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;
    enum class State {
        Idle = 0,
        MovingToTree = 1,
        Harvesting = 2,
        HarvestCooldown = 3,
        MovingToCamp = 4,
        Depositing = 5
    };

    // ---- Movement and tree work ----
    eng::Ref<eng::NavMeshAgent> agent;  // the own object's when unset
    float moveSpeed = 3.2f;             // units per second, without an agent
    float turnSpeed = 12.0f;            // turn rate factor, without an agent
    float repathInterval = 0.35f;       // seconds between two destinations given to the agent
    float approachArriveDistance = 0.35f;
    float approachPadding = 0.6f;  // beyond the trunk's radius
    float stopDistanceCamp = 1.2f;
    float campNoSeparationExtra = 0.6f;  // band outside stopDistanceCamp where separation fades out
    int companionLayer = 0;              // layer mask of the other companions (separation)
    float separationRadius = 1.2f;
    float separationForce = 2.0f;
    bool useCarvingWhenStationary = true;
    eng::Ref<eng::NavMeshObstacle> obstacle;      // the own object's when unset
    float approachRingRadius = 1.3f;              // around the campfire
    int approachRingSlots = 8;                    // per ring (trees and campfire)
    eng::Ref<eng::Transform> harvestAttackPoint;  // optional: the axe's reach is measured from here
    float harvestRange = 2.0f;
    int harvestDamage = 1;
    std::string harvestWeaponObjectName = "GatheringAxe";
    eng::Ref<eng::Transform> weaponHolder;  // parent of the weapon models, optional
    float harvestCooldown = 1.0f;           // seconds from the end of one swing to the next
    int maxCarryWood = 5;
    eng::Ref<eng::Transform> campfireCenter;  // set at spawn
    eng::Ref<CampfireManager> campfire;       // set at spawn
    eng::Ref<eng::Animator> animator;         // the own object's when unset
    float faceTurnSpeed = 14.0f;
    int maxMissHitsBeforeReposition = 2;
    float obstacleLookAhead = 1.0f;  // metres ahead checked for trunks and companions, without an agent
    // A tree it cannot reach (beyond a barrier, off the mesh), or gets no nearer to for
    // stuckGiveUpSeconds, is left alone for skipTreeSeconds.
    float stuckGiveUpSeconds = 5.0f;
    float skipTreeSeconds = 30.0f;

    // ---- Carrying and delivery ----
    eng::Ref<eng::Transform> backStackAnchor;  // without it nothing is ever picked up
    const eng::Prefab* logStackPrefab = nullptr;
    std::string woodPiecePoolTag = "Piece_Wood";
    float backStackStepY = 0.6f;
    float backStackScale = 0.9f;
    float stackReflowTime = 0.12f;
    eng::Ease stackReflowEase = eng::Ease::OutSine;
    float absorbDetectRadius = 3.0f;
    int woodLayer = 0;  // layer mask searched for pieces; 0 searches every layer
    float absorbTweenTime = 0.25f;
    float depositInterval = 0.1f;
    float depositJumpHeight = 2.0f;
    float depositTweenTime = 0.28f;
    bool showDepositUI = true;
    ResourceType woodResourceType = ResourceType::Wood;  // how the delivered count is shown

    // Wood banked by every woodcutter's deliveries in this scene (reset with the scene).
    static int totalWoodDelivered;
    // Every woodcutter that has woken (inactive ones included), of every live scene, in waking order.
    static const std::vector<WoodcutterCompanion*>& All();

    // Where to deliver; called by the roster right after spawning.
    void SetCampfireTarget(eng::Transform* center, CampfireManager* camp);
    // Animation events of the swing.
    void HarvestAttackHitEvent();
    void OnHarvestAnimationEnd();
    // Called by the roster before the woodcutter is frozen (deactivated) and after it thaws.
    void OnFreezeEnter();
    void OnFreezeExitReset();

    // Takes collectable pieces within absorbDetectRadius onto the back, up to maxCarryWood.
    void TryCollectNearbyWood();
    // On arrival at the campfire: delivers the logs, or goes back to Idle without any.
    void StartDeposit();

    State state() const { return _state; }
    int carriedWoodCount() const { return _carriedWoodCount; }
    // The log models on the back, bottom first (one per carried log outside a delivery).
    int backStackSize() const { return static_cast<int>(_backStack.size()); }
    eng::GameObject* backLog(int index) const;
    Tree* currentTree() const;
    // A tree this woodcutter gave up on a moment ago; the tree search passes it over.
    bool IsSkippingTree(const Tree* tree) const;
    eng::Vector3 approachPoint() const { return _approachPoint; }
    // This woodcutter's point beside a trunk of that centre and radius, and beside the campfire.
    eng::Vector3 MakeApproachPointForTree(const eng::Vector3& centerXZ, float radiusXZ) const;
    eng::Vector3 MakeApproachPoint(const eng::Vector3& center) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct SkippedTree {
        eng::Ref<Tree> tree;
        float until = 0.0f;
    };
    struct BackLog {
        eng::Ref<eng::GameObject> log;
        bool pooled = false;  // handed back to the pool by deactivating; otherwise destroyed
        bool landed = false;  // its jump onto the back has ended
    };

    // Tree work.
    void GoTree(Tree* tree);
    bool CanReach(const eng::Vector3& point);
    void SkipTree(Tree* tree);
    bool StoppedShortOfApproachPoint(float distance) const;
    void WatchProgressToTree(float now);
    void GoCamp();
    void StartHarvest();
    void EnterCooldown();
    void HarvestAfterCooldown();  // the end of the cooldown wait (a delayed call)
    void CancelHarvestWait();
    void ReapproachForHit();
    void ReleaseCurrentTreeClaim();
    void DropTreeAndIdle();
    void CacheTreeCenterAndRadius(Tree& tree);
    bool IsInHitRangeToTree() const;
    bool IsArrivedAtCamp() const;
    void FaceTree(bool instant);
    eng::Vector3 AttackReference() const;
    eng::Collider* TreeCollider() const;
    eng::Vector3 RingDirection() const;
    bool TreeStanding() const;

    // Movement.
    bool AgentEnabled() const;
    void MoveTo(const eng::Vector3& target);
    // Asks the agent again for the walk to the approach point when the crowd has dropped it.
    void ResendIfDropped(float now);
    void StopMoving();
    void SimpleMoveTowards(const eng::Vector3& target, bool applySeparation);
    eng::Vector3 ComputeSeparationOffset();
    void SetCarving(bool on);
    void SetAgentRotationControl(bool manual);
    void ShowWeapon(bool on);
    void ClearActionTriggers();
    void SetMove(bool moving);

    // Carrying and delivery.
    void AnchorBackLog(eng::GameObject& log, int index);
    void AnchorAllBackLogs();
    void ReflowBackStack();
    void LandBackLog(eng::GameObject* log);
    void TickDeposit();
    void ThrowTopLog();
    void FinishDeposit();
    void ReturnBackLogsToPool();
    void RestackCarriedLogs();
    eng::GameObject* SpawnLog(const eng::Vector3& position, bool& pooled);

    eng::Ref<eng::CharacterController> _cc;
    eng::Ref<Tree> _currentTree;
    State _state = State::Idle;
    eng::Vector3 _approachPoint;
    float _nextFindTime = 0.0f;
    float _nextPathTime = 0.0f;
    float _findTreeInterval = 1.0f;
    bool _hasManualTarget = false;
    eng::Vector3 _manualTarget;
    bool _destinationPending = false;  // asked for within repathInterval of the last one
    eng::Vector3 _pendingDestination;
    float _nextResendTime = 0.0f;
    float _resendDelay = 0.0f;  // the last wait before a dropped walk was asked for again
    float _nextHarvestReadyTime = 0.0f;
    bool _isWaitingCooldown = false;
    float _cooldownEnterTime = 0.0f;
    eng::Vector3 _treeCenterXZ;
    float _treeRadiusXZ = 0.0f;
    int _missHitCount = 0;
    std::vector<SkippedTree> _skippedTrees;
    std::vector<eng::Vector3> _pathScratch;  // reused by the reachability check
    float _bestApproachDistance = 0.0f;      // nearest it has come to the approach point
    float _progressTime = 0.0f;              // when it last came nearer
    bool _agentPrevUpdateRotation = true;
    bool _rotationManual = false;

    int _carriedWoodCount = 0;
    std::vector<BackLog> _backStack;  // bottom first
    // The delivery: the next log to throw (from the top), the logs thrown so far, and when the
    // next step is due (the first throw waits for the frame after arrival).
    int _depositNext = -1;
    int _depositDelivered = 0;
    int _depositStartFrame = 0;
    double _nextDepositTime = 0.0;
    std::vector<eng::Collider*> _hits;  // reused by the pick-up and separation queries
};

}  // namespace game
