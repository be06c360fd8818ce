/*
 * Runs a helper that fells trees, gathers the logs lying around and carries them to the campfire.
 * Update drives a state machine: Idle looks for a tree and claims it in TreeClaimRegistry,
 * MovingToTree walks there, Harvesting and HarvestCooldown alternate until the tree falls, and a
 * full load leads through MovingToCamp and Depositing back to Idle. The swing itself advances
 * through the animation events, not through Update. Walking is left to the navigation agent or,
 * without one, done in steps here. _carriedWoodCount is what counts; the models in _backStack can
 * be rebuilt from it.
 */
#include "Scripts/companions/WoodcutterCompanion.h"
#include "Scripts/companions/CompanionSteering.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/companions/TreeClaimRegistry.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/world/ObjectPoolManager.h"
#include "Scripts/world/Tree.h"
#include "Scripts/world/Wood.h"

namespace game {

using companion_steering::DistanceXZ;
using companion_steering::Flat;
using companion_steering::SafeNormalized;

// Shared by all woodcutters and raised in ThrowTopLog as each log leaves the back, not when it
// lands.
int WoodcutterCompanion::totalWoodDelivered = 0;

namespace {

// Seconds before a dropped walk is asked for again: the first time, and at most (the wait doubles).
constexpr float kFirstResendDelay = 0.5f;
constexpr float kLongestResendDelay = 4.0f;

std::vector<WoodcutterCompanion*> g_woodcutters;
eng::StaticReset::Entry g_reset{[] {
    WoodcutterCompanion::totalWoodDelivered = 0;
    // Swapping with an empty vector gives the memory back as well, which clear() would keep.
    std::vector<WoodcutterCompanion*>().swap(g_woodcutters);
}};

}  // namespace

const std::vector<WoodcutterCompanion*>& WoodcutterCompanion::All() {
    return g_woodcutters;
}

// ---- Lifecycle ----

void WoodcutterCompanion::Awake() {
    // Removed only in OnDestroy, so a frozen or disabled woodcutter stays in All().
    g_woodcutters.push_back(this);
    RegisterMethod("HarvestAttackHitEvent", [this] { HarvestAttackHitEvent(); });
    RegisterMethod("OnHarvestAnimationEnd", [this] { OnHarvestAnimationEnd(); });
    // EnterCooldown and CancelHarvestWait use this same string for Invoke and CancelInvoke; the
    // three have to stay equal or the wait is no longer found.
    RegisterMethod("HarvestAfterCooldown", [this] { HarvestAfterCooldown(); });
    _backStack.reserve(8);
    _hits.reserve(32);
    _skippedTrees.reserve(16);
    _pathScratch.reserve(64);
}

void WoodcutterCompanion::Start() {
    // Only gaps are filled: a component assigned beforehand is kept.
    if (!animator) animator = GetComponent<eng::Animator>();
    if (!agent) agent = GetComponent<eng::NavMeshAgent>();
    _cc = GetComponent<eng::CharacterController>();
    if (AgentEnabled()) {
        // Woodcutters give way to each other in a random but fixed order.
        agent->avoidancePriority = Random().Range(30, 70);
        agent->obstacleAvoidanceType = eng::ObstacleAvoidanceType::High;
        // A larger radius is kept, a smaller one is raised to 0.35.
        agent->radius = std::max(agent->radius, 0.35f);
    }
    if (!obstacle) obstacle = GetComponent<eng::NavMeshObstacle>();
    // Has to follow the lookup above, because SetCarving returns at once while there is no
    // obstacle.
    SetCarving(false);
    _state = State::Idle;
}

// Brings back the log models that were given up when the object was deactivated or frozen. The
// count survived that, so only the missing models are spawned.
void WoodcutterCompanion::OnEnable() {
    RestackCarriedLogs();
}

void WoodcutterCompanion::OnDisable() {
    ReleaseCurrentTreeClaim();
    // Deactivated without the roster's freeze: the logs must not sit in an inactive hierarchy,
    // where their pool would hand them out again.
    if (!gameObject().activeInHierarchy()) ReturnBackLogsToPool();
    // A delivery cut short resumes from Idle with the logs still carried.
    _depositNext = -1;
}

void WoodcutterCompanion::OnDestroy() {
    std::erase(g_woodcutters, this);
    ReleaseCurrentTreeClaim();
}

void WoodcutterCompanion::SetCampfireTarget(eng::Transform* center, CampfireManager* camp) {
    campfireCenter = center;
    campfire = camp;
}

// ---- The frame ----

void WoodcutterCompanion::Update() {
    // Runs before any state is looked at, so wood is also picked up on the way to a tree, between
    // swings and on the way home, as long as there is room.
    TryCollectNearbyWood();
    const float now = Time().time();

    if (_state == State::Depositing) {
        TickDeposit();
        return;
    }
    if (_state == State::MovingToCamp && campfireCenter && IsArrivedAtCamp()) {
        StopMoving();
        StartDeposit();
        return;
    }
    // Skipped on the way home; a full load would otherwise call GoCamp again every frame.
    if (_state != State::MovingToCamp) {
        if (_carriedWoodCount >= maxCarryWood) {
            GoCamp();
            return;
        }
        if (_state == State::Harvesting || _state == State::HarvestCooldown) FaceTree(false);
        if (_state == State::HarvestCooldown) {
            if (!TreeStanding()) {
                ReleaseCurrentTreeClaim();
                CancelHarvestWait();
                _state = State::Idle;
                SetMove(false);
                SetCarving(false);
                // Zero lets the search further down run in this same frame instead of after
                // _findTreeInterval.
                _nextFindTime = 0.0f;
            } else if (now >= _nextHarvestReadyTime) {
                // The delayed HarvestAfterCooldown call ends the same wait. Once a swing has begun
                // the state is Harvesting, so whichever of the two comes second finds nothing to
                // do.
                StartHarvest();
                return;
            } else if (now - _cooldownEnterTime > std::max(harvestCooldown + 0.25f, 2.0f)) {
                // The wait ended without a swing (it should not): swing anyway.
                _nextHarvestReadyTime = now;
                StartHarvest();
                return;
            }
        }
        if (_state == State::MovingToTree && _currentTree) {
            const float distance = DistanceXZ(transform().position(), _approachPoint);
            if (distance <= approachArriveDistance || StoppedShortOfApproachPoint(distance)) {
                StopMoving();
                StartHarvest();
                return;
            }
            WatchProgressToTree(now);
        }
    }

    if (now >= _nextFindTime && (_state == State::Idle || _state == State::MovingToTree)) {
        // While walking to a tree this is a refresh: a tree that still stands is kept, and GoTree
        // only works out the approach point and the path again.
        _nextFindTime = now + _findTreeInterval;
        Tree* tree = _currentTree.get();
        if (!TreeStanding()) {
            // A felled tree's claim goes first, or it would stay held once the tree regrows.
            ReleaseCurrentTreeClaim();
            tree = TreeClaimRegistry::FindNearestFreeTree(transform().position(), this);
        }
        if (tree != nullptr)
            GoTree(tree);
        else
            SetMove(false);
    }

    if (_destinationPending && now >= _nextPathTime &&
        (_state == State::MovingToTree || _state == State::MovingToCamp))
        MoveTo(_pendingDestination);
    else if (_state == State::MovingToTree || _state == State::MovingToCamp)
        ResendIfDropped(now);
    // One step per frame, until StopMoving or a destination accepted by the agent clears the flag.
    if (_hasManualTarget) SimpleMoveTowards(_manualTarget, true);
}

// ---- Trees ----

Tree* WoodcutterCompanion::currentTree() const {
    return _currentTree.get();
}

// False for no tree, for a destroyed one and for a felled one, whose object can still exist with
// no health left.
bool WoodcutterCompanion::TreeStanding() const {
    return _currentTree && _currentTree->currentHealth > 0;
}

// Claims the tree, checks that it can be reached and starts the walk, or moves on to the next
// nearest free tree. Ends in MovingToTree with the claim held, or in Idle with no claim at all.
void WoodcutterCompanion::GoTree(Tree* tree) {
    if (tree == nullptr) return;
    // A wait left over from the last tree must not start a swing at the new one. This can set the
    // state to Idle, so the new state is set only after it.
    CancelHarvestWait();
    Tree* previous = _currentTree.get();
    if (previous != nullptr && previous != tree) ReleaseCurrentTreeClaim();
    // A few candidates at most per call: each one that cannot be reached is passed over for a while.
    for (int attempt = 0; attempt < 4 && tree != nullptr; ++attempt) {
        // A tree that came from FindNearestFreeTree is claimed already, and claiming it again
        // succeeds; this fails only when another live woodcutter holds the tree.
        if (!TreeClaimRegistry::TryClaim(tree, this)) {
            tree = TreeClaimRegistry::FindNearestFreeTree(transform().position(), this);
            if (tree == nullptr) break;
        }
        CacheTreeCenterAndRadius(*tree);
        const eng::Vector3 point = MakeApproachPointForTree(_treeCenterXZ, _treeRadiusXZ);
        // The path is checked only when the tree changes, not on every refresh.
        if (tree == previous || CanReach(point)) {
            _currentTree = tree;
            _state = State::MovingToTree;
            SetMove(true);
            ShowWeapon(true);
            _missHitCount = 0;
            _approachPoint = point;
            // A refresh for the same tree must not restart the progress clock, or a walker that is
            // stuck would never give up.
            if (tree != previous) {
                _bestApproachDistance = DistanceXZ(transform().position(), point);
                _progressTime = Time().time();
            }
            MoveTo(_approachPoint);
            SetCarving(false);
            return;
        }
        // Without the skip entry the search two lines down could hand the same tree straight back.
        SkipTree(tree);
        TreeClaimRegistry::Release(tree, this);
        tree = TreeClaimRegistry::FindNearestFreeTree(transform().position(), this);
    }
    // After four failures the last search has already claimed a fifth tree. It is given back here,
    // or it would stay blocked for the others while nobody walks to it.
    if (tree != nullptr) TreeClaimRegistry::Release(tree, this);
    _currentTree = nullptr;
    _state = State::Idle;
    SetMove(false);
}

bool WoodcutterCompanion::CanReach(const eng::Vector3& point) {
    if (!AgentEnabled() || !Navigation().baked()) return true;  // its own walk finds out as it goes
    // A partial path counts as unreachable too; only a complete one passes.
    return Navigation().CalculatePath(transform().position(), point, _pathScratch) ==
           eng::NavMeshPathStatus::Complete;
}

// Overwrites the first entry that is for this tree, whose tree is gone or whose time has run out,
// so the list grows only while all its entries still apply. A tree may end up with two entries;
// IsSkippingTree is content with any one that is still running.
void WoodcutterCompanion::SkipTree(Tree* tree) {
    if (tree == nullptr) return;
    const float until = Time().time() + skipTreeSeconds;
    for (SkippedTree& s : _skippedTrees)
        if (s.tree.get() == tree || !s.tree || s.until <= Time().time()) {
            s = {tree, until};
            return;
        }
    _skippedTrees.push_back({tree, until});
}

bool WoodcutterCompanion::IsSkippingTree(const Tree* tree) const {
    for (const SkippedTree& s : _skippedTrees)
        if (s.tree.get() == tree && s.until > Time().time()) return true;
    return false;
}

bool WoodcutterCompanion::StoppedShortOfApproachPoint(float distance) const {
    // The agent ends its walk at the nearest point of the mesh, which may lie a little off the
    // approach point (a trunk's or a neighbour's carved margin): close enough to start swinging.
    return AgentEnabled() && !_destinationPending && !agent->pathPending() && !agent->hasPath() &&
           distance <= approachArriveDistance + 0.75f;
}

// Only a gain of more than 0.25 over the best distance so far counts as progress, so jostling on
// the spot does not keep the clock alive. With a best of 5.0, reaching 4.8 changes nothing, while
// 4.7 becomes the new best and restarts the wait of stuckGiveUpSeconds.
void WoodcutterCompanion::WatchProgressToTree(float now) {
    const float distance = DistanceXZ(transform().position(), _approachPoint);
    if (distance < _bestApproachDistance - 0.25f) {
        _bestApproachDistance = distance;
        _progressTime = now;
    } else if (now - _progressTime > stuckGiveUpSeconds) {
        // Has to come before DropTreeAndIdle, which clears _currentTree.
        SkipTree(_currentTree.get());
        StopMoving();
        DropTreeAndIdle();
    }
}

// Safe to call with no tree. One that was destroyed needs no release, because the registry drops
// such entries by itself.
void WoodcutterCompanion::ReleaseCurrentTreeClaim() {
    if (_currentTree) TreeClaimRegistry::Release(_currentTree.get(), this);
    _currentTree = nullptr;
}

// Does not end a walk; a caller that is still moving calls StopMoving first, as
// WatchProgressToTree does.
void WoodcutterCompanion::DropTreeAndIdle() {
    ReleaseCurrentTreeClaim();
    _state = State::Idle;
    SetMove(false);
    SetCarving(false);
    SetAgentRotationControl(false);
    _nextFindTime = 0.0f;
}

eng::Collider* WoodcutterCompanion::TreeCollider() const {
    if (!_currentTree) return nullptr;
    if (_currentTree->capsuleCol) return _currentTree->capsuleCol.get();
    return _currentTree->GetComponent<eng::Collider>();
}

void WoodcutterCompanion::CacheTreeCenterAndRadius(Tree& tree) {
    const float y = transform().position().y;
    eng::Vector3 center = tree.transform().position();
    float radius = 0.7f;
    const eng::Collider* col = tree.capsuleCol ? static_cast<eng::Collider*>(tree.capsuleCol.get())
                                               : tree.GetComponent<eng::Collider>();
    if (col != nullptr) {
        const eng::Bounds b = col->bounds();
        center = b.center;
        radius = std::max(b.extents.x, b.extents.z);
    }
    center.y = y;
    _treeCenterXZ = center;
    _treeRadiusXZ = radius;
}

// Gives each woodcutter a fixed side to come from, so that several spread around one goal. With 8
// slots, instance id 13 gives slot 5 and an angle of 225 degrees. The absolute value is taken
// after the remainder, so an id of -13 also lands in slot 5.
eng::Vector3 WoodcutterCompanion::RingDirection() const {
    const int slots = approachRingSlots > 1 ? approachRingSlots : 1;
    const int slot = std::abs(gameObject().GetInstanceID() % slots);
    const float angle = (360.0f / static_cast<float>(slots)) * static_cast<float>(slot) * eng::Mathf::Deg2Rad;
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

eng::Vector3 WoodcutterCompanion::MakeApproachPointForTree(const eng::Vector3& centerXZ,
                                                           float radiusXZ) const {
    // The padding is capped at 1 and the whole distance is at least 0.8. A radius of 0.7 with a
    // padding of 2 gives 1.7; a radius of 0.3 with 0.4 gives 0.7, which is raised to 0.8.
    return centerXZ + RingDirection() * std::max(std::min(approachPadding, 1.0f) + radiusXZ, 0.8f);
}

eng::Vector3 WoodcutterCompanion::MakeApproachPoint(const eng::Vector3& center) const {
    return center + RingDirection() * approachRingRadius;
}

eng::Vector3 WoodcutterCompanion::AttackReference() const {
    return harvestAttackPoint ? harvestAttackPoint->position() : transform().position();
}

// Measures from the attack point to the nearest spot on the collider rather than to the trunk's
// middle, so a thick tree is reached as easily as a thin one. Without a collider the cached centre
// is used.
bool WoodcutterCompanion::IsInHitRangeToTree() const {
    if (!_currentTree) return false;
    const eng::Vector3 from = AttackReference();
    const eng::Collider* col = TreeCollider();
    const eng::Vector3 target = col != nullptr ? col->ClosestPoint(from) : _treeCenterXZ;
    return DistanceXZ(from, target) <= harvestRange + 0.05f;
}

// Walks closer in a straight line from where the woodcutter stands, instead of going round to its
// ring slot again.
void WoodcutterCompanion::ReapproachForHit() {
    if (!_currentTree) {
        _state = State::Idle;
        _nextFindTime = 0.0f;
        return;
    }
    eng::Vector3 dir = Flat(_treeCenterXZ - transform().position());
    // Standing right on the centre gives no direction, so the facing is used.
    if (dir.sqrMagnitude() < 0.0001f) dir = Flat(transform().forward());
    dir = SafeNormalized(dir);
    // Closer than the first approach: the padding is capped at 0.5 and the distance is at least
    // 0.6. A radius of 0.4 with a padding of 1 puts the point 0.9 from the centre, on the near
    // side.
    _approachPoint = _treeCenterXZ - dir * std::max(_treeRadiusXZ + std::min(approachPadding, 0.5f), 0.6f);
    // A new goal needs a new best distance and a fresh clock, or WatchProgressToTree would judge
    // it by the old walk.
    _bestApproachDistance = DistanceXZ(transform().position(), _approachPoint);
    _progressTime = Time().time();
    _state = State::MovingToTree;
    SetMove(true);
    SetCarving(false);
    SetAgentRotationControl(false);  // walking again: the agent turns it toward its way
    MoveTo(_approachPoint);
}

// The only way into Harvesting. It may be called whenever a swing seems due, because it checks for
// itself that the tree stands, is in reach and the cooldown is over, and goes elsewhere if not.
// The damage follows later, from HarvestAttackHitEvent, and OnHarvestAnimationEnd decides what
// comes next.
void WoodcutterCompanion::StartHarvest() {
    if (!TreeStanding()) {
        DropTreeAndIdle();
        return;
    }
    if (!IsInHitRangeToTree()) {
        ReapproachForHit();
        return;
    }
    if (Time().time() < _nextHarvestReadyTime) {
        EnterCooldown();
        return;
    }
    FaceTree(true);
    // The agent would otherwise keep turning the body while FaceTree holds it toward the trunk.
    SetAgentRotationControl(true);
    _state = State::Harvesting;
    SetMove(false);
    if (animator) animator->SetTrigger("Harvest");
    SetCarving(true);
    _isWaitingCooldown = false;
}

// Can be called repeatedly: the state check makes the setup happen once, and _isWaitingCooldown
// keeps a second delayed call from being queued.
void WoodcutterCompanion::EnterCooldown() {
    if (_state != State::HarvestCooldown) {
        StopMoving();
        SetAgentRotationControl(true);
        FaceTree(true);
        SetCarving(true);
        _state = State::HarvestCooldown;
        _cooldownEnterTime = Time().time();
    }
    if (!_isWaitingCooldown) {
        // A delayed call rather than a routine: one wait per swing, and a call allocates nothing.
        Invoke("HarvestAfterCooldown", std::max(_nextHarvestReadyTime - Time().time(), 0.0f));
        _isWaitingCooldown = true;
    }
}

void WoodcutterCompanion::HarvestAfterCooldown() {
    // Cleared first, because StartHarvest may find the cooldown not quite over and go back to
    // EnterCooldown, which must then be able to queue another wait.
    _isWaitingCooldown = false;
    if (_state == State::HarvestCooldown && TreeStanding()) StartHarvest();
}

void WoodcutterCompanion::CancelHarvestWait() {
    _isWaitingCooldown = false;
    CancelInvoke("HarvestAfterCooldown");
    // Other states are left alone, so this can be called from anywhere; callers that want a state
    // of their own set it afterwards.
    if (_state == State::HarvestCooldown) {
        _state = State::Idle;
        SetAgentRotationControl(false);
        SetCarving(false);
    }
}

void WoodcutterCompanion::HarvestAttackHitEvent() {
    // Drops a hit frame that arrives after the swing was broken off, for instance by a full load
    // sending the woodcutter home.
    if (_state != State::Harvesting || !_currentTree) return;
    FaceTree(true);
    if (IsInHitRangeToTree() && TreeStanding()) {
        _currentTree->TakeDamage(harvestDamage);
        _missHitCount = 0;
        // The state stays Harvesting until the animation ends; OnHarvestAnimationEnd then finds no
        // tree and looks for the next one.
        if (!TreeStanding()) ReleaseCurrentTreeClaim();
        return;
    }
    // Out of reach, or felled by someone else since the swing began.
    if (++_missHitCount >= maxMissHitsBeforeReposition) {
        _missHitCount = 0;
        ReapproachForHit();
    }
}

// Picks the next step in order: move closer if the tree stands out of reach, go home with a full
// load, wait for the next swing at a standing tree, and otherwise look for another tree.
void WoodcutterCompanion::OnHarvestAnimationEnd() {
    if (_state != State::Harvesting) return;
    const float now = Time().time();
    _nextHarvestReadyTime = now + harvestCooldown;
    SetAgentRotationControl(false);
    if (TreeStanding() && !IsInHitRangeToTree()) {
        ReapproachForHit();
        return;
    }
    if (_carriedWoodCount >= maxCarryWood) {
        GoCamp();
        return;
    }
    if (TreeStanding()) {
        // The ready time was set to now plus harvestCooldown just above, so this branch is taken
        // only when the cooldown is zero or less.
        if (now >= _nextHarvestReadyTime)
            StartHarvest();
        else
            EnterCooldown();
        return;
    }
    ReleaseCurrentTreeClaim();
    Tree* next = TreeClaimRegistry::FindNearestFreeTree(transform().position(), this);
    // The search has already claimed this tree, and GoTree's own claim simply succeeds again.
    if (next != nullptr) {
        GoTree(next);
    } else {
        _state = State::Idle;
        SetMove(false);
        SetCarving(false);
        _nextFindTime = 0.0f;
    }
}

void WoodcutterCompanion::GoCamp() {
    if (!campfireCenter) {
        _state = State::Idle;
        return;
    }
    // Given up before the walk, so that others can work on the tree while this one is away.
    ReleaseCurrentTreeClaim();
    CancelHarvestWait();
    ClearActionTriggers();
    ShowWeapon(false);
    SetCarving(false);
    SetAgentRotationControl(false);
    _state = State::MovingToCamp;
    SetMove(true);
    // From here on _approachPoint is a place at the camp; IsArrivedAtCamp and ResendIfDropped both
    // read it.
    _approachPoint = MakeApproachPoint(campfireCenter->position());
    MoveTo(_approachPoint);
}

bool WoodcutterCompanion::IsArrivedAtCamp() const {
    if (!campfireCenter) return false;
    const eng::Vector3 me = transform().position();
    const eng::Vector3 center = campfireCenter->position();
    const float toCenter = DistanceXZ(me, center);
    // The smallest of up to three distances decides: to its own ring point, to the centre and to
    // the collider's surface. A woodcutter that cannot get to its ring point has therefore still
    // arrived once it is near the fire.
    float best = std::min(DistanceXZ(me, _approachPoint), toCenter);
    const eng::Collider* col = campfireCenter->GetComponent<eng::Collider>();
    if (col == nullptr && campfire) col = campfire->GetComponent<eng::Collider>();
    if (col != nullptr) best = std::min(best, DistanceXZ(me, col->ClosestPoint(me)));
    return best <= stopDistanceCamp;
}

// Turns toward the nearest spot on the trunk, at once for the start of a swing and its hit, or by
// a share of the remaining angle per frame. At a faceTurnSpeed of 10 and a frame of 0.02 seconds
// that share is 0.2.
void WoodcutterCompanion::FaceTree(bool instant) {
    if (!_currentTree) return;
    const eng::Collider* col = TreeCollider();
    const eng::Vector3 target =
        col != nullptr ? col->ClosestPoint(AttackReference()) : _currentTree->transform().position();
    const eng::Vector3 dir = Flat(target - transform().position());
    // No usable direction, so the present facing is kept.
    if (dir.sqrMagnitude() < 0.0001f) return;
    const eng::Quaternion wanted = eng::Quaternion::LookRotation(dir);
    if (instant)
        transform().SetRotation(wanted);
    else
        transform().SetRotation(
            eng::Quaternion::Slerp(transform().rotation(), wanted, Time().deltaTime() * faceTurnSpeed));
}

// ---- Movement ----

bool WoodcutterCompanion::AgentEnabled() const {
    return agent && agent->isActiveAndEnabled();
}

// Hands the target to the agent, holds it back until repathInterval has passed, or, when there is
// no agent or it refuses, leaves the walk to SimpleMoveTowards. Update picks up the last two.
void WoodcutterCompanion::MoveTo(const eng::Vector3& target) {
    SetMove(true);
    _destinationPending = false;
    if (AgentEnabled()) {
        const float now = Time().time();
        if (now < _nextPathTime) {
            // Too soon after the last one for the agent. It is sent once the interval is over, so a
            // walk home asked for just after a path refresh is not lost (nothing else would resend
            // it); walking without the agent, the new target holds at once.
            _pendingDestination = target;
            _destinationPending = true;
            if (_hasManualTarget) _manualTarget = target;
            return;
        }
        _nextPathTime = now + repathInterval;
        // StopMoving leaves the agent stopped, and it would stand still with a path if this were
        // not undone.
        agent->isStopped = false;
        if (agent->SetDestination(target)) {
            // Otherwise the agent and SimpleMoveTowards would both move the body.
            _hasManualTarget = false;
            return;
        }
        // No navigation mesh under the agent or the target: walk there without it.
    }
    _manualTarget = target;
    _hasManualTarget = true;
}

void WoodcutterCompanion::ResendIfDropped(float now) {
    if (!AgentEnabled() || _hasManualTarget || _destinationPending) return;
    // A path still being worked out is not a dropped one.
    if (agent->pathPending()) return;
    if (agent->hasPath()) {
        _resendDelay = 0.0f;  // walking: the next drop is answered quickly again
        return;
    }
    // Not there, and the agent stands without a path: the crowd dropped the walk (a path that ended
    // short of the goal, behind a gate or a cut that has since gone). Asked again, ever less often
    // while the way stays shut.
    if (now < _nextResendTime) return;
    // From 0 the waits run 0.5, 1, 2, 4 and then stay at 4 seconds: twice zero is raised to the
    // lower limit, and twice 4 is cut to the upper one.
    _resendDelay = std::clamp(_resendDelay * 2.0f, kFirstResendDelay, kLongestResendDelay);
    _nextResendTime = now + _resendDelay;
    MoveTo(_approachPoint);
}

// Ends both ways of walking and also forgets a target that was held back, which Update could
// otherwise still send during a later walk.
void WoodcutterCompanion::StopMoving() {
    if (AgentEnabled()) {
        agent->ResetPath();
        agent->isStopped = true;
    }
    _hasManualTarget = false;
    _destinationPending = false;
    SetMove(false);
}

// Makes one step without the agent: straight at the target, then bent away from neighbours, then
// around whatever stands in the way, and only then turned and moved.
void WoodcutterCompanion::SimpleMoveTowards(const eng::Vector3& target, bool applySeparation) {
    const eng::Vector3 me = transform().position();
    eng::Vector3 dir = Flat(target - me);
    if (dir.sqrMagnitude() < 0.0001f) return;
    dir = SafeNormalized(dir);
    float weight = 0.4f;
    if (_state == State::MovingToCamp) {
        const float outer = stopDistanceCamp + campNoSeparationExtra;
        // Near the camp the push from neighbours fades out, so that a crowd does not keep a
        // woodcutter from its place. With stopDistanceCamp 2 and campNoSeparationExtra 1, the
        // weight is 0.4 from a distance of 3 outward, 0.2 at 2.5 and zero from 2 inward. Equal
        // limits would leave no span to divide by, so the full weight is used.
        const float f = outer == stopDistanceCamp ? 0.0f
                                                  : eng::Mathf::Clamp01(eng::Mathf::InverseLerp(
                                                        outer, stopDistanceCamp, DistanceXZ(me, target)));
        weight = 0.4f * (1.0f - f);
    }
    if (weight > 0.0f && applySeparation) dir = SafeNormalized(dir + ComputeSeparationOffset() * weight);
    // Looks no farther ahead than the target itself, so that something beyond it does not matter
    // for the last steps.
    dir = companion_steering::SteerAroundObstacle(Physics(), transform(), dir,
                                                  std::min(obstacleLookAhead, DistanceXZ(me, target)),
                                                  (gameObject().GetInstanceID() & 1) != 0);
    if (dir.sqrMagnitude() < 0.0001f) return;
    const float dt = Time().deltaTime();
    transform().SetRotation(
        eng::Quaternion::Slerp(transform().rotation(), eng::Quaternion::LookRotation(dir), dt * turnSpeed));
    // The controller is given a speed and the transform a distance, which is why dt appears only
    // in the second case.
    if (_cc)
        _cc->SimpleMove(dir * moveSpeed);
    else
        transform().SetPosition(me + dir * (moveSpeed * dt));
}

// Averages the directions away from nearby companions, weighted by closeness, and gives the result
// the length separationForce.
eng::Vector3 WoodcutterCompanion::ComputeSeparationOffset() {
    if (separationRadius <= 0.0f) return eng::Vector3::zero();
    const eng::Vector3 me = transform().position();
    const int found = Physics().OverlapSphereNonAlloc(me, separationRadius, _hits, companionLayer);
    eng::Vector3 sum;
    float total = 0.0f;
    for (int i = 0; i < found; ++i) {
        const eng::Collider* other = _hits[static_cast<size_t>(i)];
        if (&other->transform() == &transform()) continue;
        const eng::Vector3 away = Flat(me - other->transform().position());
        const float distance = away.magnitude();
        // Two bodies on the same spot have no direction between them, and dividing by the distance
        // would fail.
        if (distance < 0.001f) continue;
        // Falls from 1 at contact to 0 at the edge: with a radius of 2, a neighbour at 0.5 weighs
        // 0.75.
        const float w = 1.0f - eng::Mathf::Clamp01(distance / separationRadius);
        sum = sum + away / distance * w;
        total += w;
    }
    // The buffer is shared with TryCollectNearbyWood, so each user empties it when done.
    _hits.clear();
    if (total > 0.0f) sum = sum / total;
    return SafeNormalized(sum) * separationForce;
}

// Does nothing without an obstacle or with useCarvingWhenStationary off, so callers need not
// check.
void WoodcutterCompanion::SetCarving(bool on) {
    if (!useCarvingWhenStationary || !obstacle) return;
    // The spot is cut when the woodcutter arrives at work and healed when it leaves; the swings in
    // between find it cut already and change nothing.
    if (obstacle->carving == on && obstacle->enabled() == on) return;
    obstacle->carving = on;
    obstacle->SetEnabled(on);
}

void WoodcutterCompanion::SetAgentRotationControl(bool manual) {
    if (!AgentEnabled()) return;
    if (manual) {
        // Saved only on the first of several calls in a row. EnterCooldown and then StartHarvest
        // both ask for manual control; saving again would record the false set below, and the
        // agent would never turn the body again.
        if (!_rotationManual) _agentPrevUpdateRotation = agent->updateRotation;
        _rotationManual = true;
        agent->updateRotation = false;
    } else if (_rotationManual) {
        agent->updateRotation = _agentPrevUpdateRotation;
        _rotationManual = false;
    }
}

// Switches on only the child named harvestWeaponObjectName, and hides every child when on is
// false.
void WoodcutterCompanion::ShowWeapon(bool on) {
    if (!weaponHolder) return;
    for (eng::Transform* child : weaponHolder->children())
        child->gameObject().SetActive(on && child->gameObject().name == harvestWeaponObjectName);
}

void WoodcutterCompanion::ClearActionTriggers() {
    if (!animator) return;
    // A trigger the animator has not used yet would otherwise start a swing later, on the walk or
    // at the camp.
    animator->ResetTrigger("Harvest");
    animator->SetBool("Move", false);
}

void WoodcutterCompanion::SetMove(bool moving) {
    if (animator) animator->SetBool("Move", moving);
}

// ---- Carrying ----

eng::GameObject* WoodcutterCompanion::backLog(int index) const {
    if (index < 0 || index >= backStackSize()) return nullptr;
    return _backStack[static_cast<size_t>(index)].log.get();
}

eng::GameObject* WoodcutterCompanion::SpawnLog(const eng::Vector3& position, bool& pooled) {
    // The spawn-from-pool-or-create rule, remembering which of the two made the log.
    pooled = false;
    if (!woodPiecePoolTag.empty() && ObjectPoolManager::Instance != nullptr) {
        if (eng::GameObject* log = ObjectPoolManager::Instance->SpawnFromPool(woodPiecePoolTag, position,
                                                                              eng::Quaternion::identity())) {
            // Decides later how the log goes away: a pooled one is deactivated for reuse, a
            // created one is destroyed.
            pooled = true;
            return log;
        }
    }
    return scene().Instantiate(logStackPrefab, position, eng::Quaternion::identity());
}

void WoodcutterCompanion::TryCollectNearbyWood() {
    if (!backStackAnchor || _carriedWoodCount >= maxCarryWood) return;
    // A mask of zero stands for every layer, not for none.
    const int mask = woodLayer != 0 ? woodLayer : eng::AllLayers;
    const int found =
        Physics().OverlapSphereNonAlloc(transform().position(), absorbDetectRadius, _hits, mask);
    for (int i = 0; i < found && _carriedWoodCount < maxCarryWood; ++i) {
        eng::Collider* collider = _hits[static_cast<size_t>(i)];
        Wood* piece = Wood::FromCollider(*collider);
        // A log on the back is one wood: meat, gems and pieces worth more than one unit (a dead
        // player's scattered load) are left for the player's backpack, so nothing changes kind or
        // shrinks on the way to the camp.
        if (piece == nullptr || !piece->CanBeAbsorbed() || piece->pieceType != ResourceType::Wood ||
            piece->amountPerPiece != 1)
            continue;
        const eng::Vector3 from = piece->transform().position();
        BackLog entry;
        // The model is made before the piece is touched, so a failed spawn loses no wood.
        eng::GameObject* log = SpawnLog(from, entry.pooled);
        if (log == nullptr) break;  // nothing to carry it as: the piece stays where it lies
        collider->SetEnabled(false);
        piece->gameObject().SetActive(false);

        // Taken before the push below, so it is the place on top of the stack: with three logs and
        // a step of 0.2, the new one aims 0.6 above the anchor.
        const int index = backStackSize();
        const eng::Vector3 target =
            backStackAnchor->TransformPoint({0.0f, backStackStepY * static_cast<float>(index), 0.0f});
        entry.log = log;
        // The woodcutter or the log may be gone before the jump ends, so the callback holds
        // references it can test rather than plain pointers.
        const eng::Ref<WoodcutterCompanion> self(this);
        const eng::Ref<eng::GameObject> logRef(log);
        Tweens()
            .DOJump(log->transform(), target, 1.0f, 1, absorbTweenTime)
            .SetEase(eng::Ease::OutQuad)
            .OnComplete([self, logRef] {
                if (self) self->LandBackLog(logRef.get());
            });
        _backStack.push_back(entry);
        // Counted at take-off, not on landing, so logs still in the air already use up room in
        // this loop and in Update.
        ++_carriedWoodCount;
        ReflowBackStack();
    }
    _hits.clear();
}

// Looks the index up afresh, because logs may have left the stack during the jump and moved this
// one down.
void WoodcutterCompanion::LandBackLog(eng::GameObject* log) {
    if (log == nullptr) return;
    for (size_t i = 0; i < _backStack.size(); ++i) {
        if (_backStack[i].log.get() != log) continue;
        _backStack[i].landed = true;
        AnchorBackLog(*log, static_cast<int>(i));
        return;
    }
}

// Puts a log at its place at once, ending any jump, while ReflowBackStack slides logs that have
// already landed.
void WoodcutterCompanion::AnchorBackLog(eng::GameObject& log, int index) {
    if (!backStackAnchor) return;
    // Ending the jump lands the log first (its completion runs), so it is never left mid-air.
    Tweens().Kill(&log.transform(), true);
    eng::Transform& t = log.transform();
    if (t.parent() != backStackAnchor.get()) t.SetParent(backStackAnchor.get(), true);
    t.SetLocalPosition({0.0f, backStackStepY * static_cast<float>(index), 0.0f});
    t.SetLocalRotation(eng::Quaternion::identity());
    t.SetLocalScale(eng::Vector3::one() * backStackScale);
}

void WoodcutterCompanion::AnchorAllBackLogs() {
    for (size_t i = 0; i < _backStack.size(); ++i)
        if (eng::GameObject* log = _backStack[i].log.get()) AnchorBackLog(*log, static_cast<int>(i));
}

// Closes gaps after the stack has changed by sliding each landed log to the height of its current
// index.
void WoodcutterCompanion::ReflowBackStack() {
    if (!backStackAnchor) return;
    for (size_t i = 0; i < _backStack.size(); ++i) {
        eng::GameObject* log = _backStack[i].log.get();
        // A log still jumping on settles at its place when it lands.
        if (log == nullptr || !_backStack[i].landed) continue;
        eng::Transform& t = log->transform();
        if (t.parent() != backStackAnchor.get()) t.SetParent(backStackAnchor.get(), true);
        t.SetLocalRotation(eng::Quaternion::identity());
        t.SetLocalScale(eng::Vector3::one() * backStackScale);
        Tweens()
            .DOLocalMove(t, {0.0f, backStackStepY * static_cast<float>(i), 0.0f}, stackReflowTime)
            .SetEase(stackReflowEase);
    }
}

void WoodcutterCompanion::ReturnBackLogsToPool() {
    for (BackLog& entry : _backStack) {
        eng::GameObject* log = entry.log.get();
        if (log == nullptr) continue;
        Tweens().Kill(&log->transform());
        // Detached first, so that a pooled log does not stay a child of this woodcutter while it
        // waits for reuse.
        log->transform().SetParent(nullptr, true);
        if (entry.pooled)
            log->SetActive(false);
        else
            scene().Destroy(*log);
    }
    _backStack.clear();
}

// Spawns models until there are as many as wood carried. They count as landed from the start,
// since no jump will land them.
void WoodcutterCompanion::RestackCarriedLogs() {
    if (!backStackAnchor) return;
    while (backStackSize() < _carriedWoodCount) {
        BackLog entry;
        eng::GameObject* log = SpawnLog(backStackAnchor->position(), entry.pooled);
        // The wood itself is still counted; the next enable tries again for the missing models.
        if (log == nullptr) return;
        entry.log = log;
        entry.landed = true;
        _backStack.push_back(entry);
        AnchorBackLog(*log, backStackSize() - 1);
    }
}

// ---- Delivery ----

void WoodcutterCompanion::StartDeposit() {
    ClearActionTriggers();
    ShowWeapon(false);
    // Without the banked inventory a thrown log could be credited to nobody: the logs stay on the
    // back until there is one.
    if (_carriedWoodCount > 0 && campfireCenter && PlayerInventory::Instance != nullptr) {
        _state = State::Depositing;
        SetMove(false);
        SetCarving(true);
        // Logs still jumping are landed now, so that the throws start from a settled stack.
        AnchorAllBackLogs();
        // The logs leave from the top down to index 0.
        _depositNext = _carriedWoodCount - 1;
        _depositDelivered = 0;
        _depositStartFrame = Time().frameCount();
        _nextDepositTime = 0.0;
    } else {
        _state = State::Idle;
        SetCarving(false);
    }
}

void WoodcutterCompanion::TickDeposit() {
    // The first log leaves in the frame after arrival, the others depositInterval apart; the count
    // shows depositInterval after the last. Driven from the frame rather than a routine, so a
    // delivery allocates nothing; deactivation stops it between two logs, as it would a routine.
    if (Time().frameCount() <= _depositStartFrame) return;
    // The small allowance keeps a rounding error from putting off a throw by a whole frame.
    if (Time().timeAsDouble() + 1e-4 < _nextDepositTime) return;
    // If the inventory goes away halfway, the delivery ends here and the remaining logs stay on
    // the back.
    if (_depositNext >= 0 && PlayerInventory::Instance != nullptr) {
        ThrowTopLog();
        // Three logs at an interval of 0.2 leave at 0, 0.2 and 0.4, and FinishDeposit runs at
        // about 0.6.
        _nextDepositTime = Time().timeAsDouble() + depositInterval;
        return;
    }
    // Also reached when OnDisable has set _depositNext to -1 in mid-delivery: the logs thrown
    // before that are reported and the state returns to Idle.
    FinishDeposit();
}

void WoodcutterCompanion::ThrowTopLog() {
    const int index = _depositNext--;
    // There can be fewer models than counted wood; the wood is then credited without a log to
    // throw.
    if (index < backStackSize()) {
        const BackLog entry = _backStack[static_cast<size_t>(index)];
        // Taken out before it is anchored: should its jump onto the back still be running, the
        // completion finds no entry and returns. The entry is a copy for this reason.
        _backStack.erase(_backStack.begin() + index);
        if (eng::GameObject* log = entry.log.get()) {
            AnchorBackLog(*log, index);
            eng::Transform& t = log->transform();
            const eng::Vector3 at = t.position();
            const eng::Quaternion facing = t.rotation();
            t.SetParent(nullptr, true);
            t.SetPositionAndRotation(at, facing);  // a log that snaps to its new parent stays put
            Tweens().DOScale(t, 1.0f, 0.1f);
            eng::Tween jump = Tweens()
                                  .DOJump(t, campfireCenter->position() + eng::Vector3(0.0f, 0.5f, 0.0f),
                                          depositJumpHeight, 1, depositTweenTime)
                                  .SetEase(eng::Ease::OutQuad);
            const eng::Ref<eng::GameObject> logRef(log);
            if (entry.pooled)
                jump.OnComplete([logRef] {
                    if (logRef) logRef->SetActive(false);
                });
            else
                jump.OnComplete([logRef] {
                    if (logRef) logRef->scene().Destroy(*logRef);
                });
        }
    }
    // Booked as the log leaves, not when it lands, so nothing that happens to the log in flight
    // changes the totals. The caller has already checked that the inventory exists.
    _carriedWoodCount = std::max(_carriedWoodCount - 1, 0);
    if (campfire) campfire->OnDepositWood();
    PlayerInventory::Instance->TryAdd(ResourceType::Wood, 1);
    ++totalWoodDelivered;
    ++_depositDelivered;
    ReflowBackStack();
}

void WoodcutterCompanion::FinishDeposit() {
    if (_depositDelivered > 0 && showDepositUI && UIManager::Instance != nullptr)
        UIManager::Instance->ShowDeliveredCount(woodResourceType, _depositDelivered);
    _depositNext = -1;
    _depositDelivered = 0;
    _state = State::Idle;
    SetCarving(false);
    SetAgentRotationControl(false);
    // Lets the search for the next tree start without waiting out the interval.
    _nextFindTime = 0.0f;
}

// ---- Freezing ----

void WoodcutterCompanion::OnFreezeEnter() {
    // The log models go back to their pool before the object goes inactive (the pool counts an
    // inactive copy as free); the count stays, and the logs are stacked again at the thaw.
    ReturnBackLogsToPool();
    StopMoving();
    ClearActionTriggers();
    SetCarving(false);
    ReleaseCurrentTreeClaim();
    CancelHarvestWait();
    // Frozen mid-swing too: after the thaw it walks facing its way.
    SetAgentRotationControl(false);
    SetMove(false);
}

// The state from before the freeze is dropped, so work starts over from Idle. A woodcutter that
// thaws with a full load heads for the camp in its first Update.
void WoodcutterCompanion::OnFreezeExitReset() {
    SetCarving(false);
    SetAgentRotationControl(false);
    if (animator) animator->ResetTrigger("Harvest");
    SetMove(false);
    _depositNext = -1;
    _state = State::Idle;
    _nextFindTime = 0.0f;
}

void WoodcutterCompanion::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("agent", agent);
    visitor.Ref("obstacle", obstacle);
    visitor.Ref("harvestAttackPoint", harvestAttackPoint);
    visitor.Ref("weaponHolder", weaponHolder);
    visitor.Ref("campfireCenter", campfireCenter);
    visitor.Ref("campfire", campfire);
    visitor.Ref("animator", animator);
    visitor.Ref("backStackAnchor", backStackAnchor);
    // Reported as a template and not as a reference, because SpawnLog copies it and never uses the
    // object itself.
    visitor.Template("logStackPrefab", logStackPrefab);
}

}  // namespace game
