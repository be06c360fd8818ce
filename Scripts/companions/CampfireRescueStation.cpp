/*
 * Thaws frozen companions in the campfire's slots and hands them to the roster. A block comes in
 * through TryAccept with a full countdown, or through TryAcceptWithRemain with the time it has
 * left; a coroutine per slot then counts down and marks it ready, and ClaimRescue adds the
 * companion and frees the slot. slots runs parallel to slotPoints, and a slot's occupant decides
 * whether it is taken and whether its countdown may go on. Ice of owned companions uses
 * slotPointsOwned instead, with no countdown or slot record.
 */
#include "Scripts/companions/CampfireRescueStation.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Scripts/companions/CompanionManager.h"
#include "Scripts/companions/FrozenCompanion.h"
#include "Scripts/companions/PlayerCarrier.h"

namespace game {

namespace {

std::vector<CampfireRescueStation*> g_stations;
// Swapping with an empty vector also gives up the storage, which clear() would keep.
eng::StaticReset::Entry g_resetStations{[] { std::vector<CampfireRescueStation*>().swap(g_stations); }};

}  // namespace

const std::vector<CampfireRescueStation*>& CampfireRescueStation::All() {
    return g_stations;
}

void CampfireRescueStation::OnDestroy() {
    std::erase(g_stations, this);
}

// Sizes slots to match slotPoints, so one index serves both. Without points there are no slots and
// both accept methods return false, but the station is still listed in All().
void CampfireRescueStation::Awake() {
    g_stations.push_back(this);
    slots.clear();
    if (slotPoints.empty()) {
        eng::Log::Warning("[CampfireRescueStation] slotPoints가 비어 있습니다.");
        return;
    }
    slots.resize(slotPoints.size());
}

void CampfireRescueStation::OnTriggerEnter(eng::Collider& other) {
    PlayerCarrier* picker = other.gameObject().GetComponent<PlayerCarrier>();
    if (picker && picker->Current()) TryAccept(picker->Current());
}

// A block's own rescueSeconds wins when it is above zero. With 0 on the block and a default of 30
// the result is 30; a negative default gives 0, never a negative time.
float CampfireRescueStation::CountdownFor(const FrozenCompanion& fc) const {
    return std::max(0.0f, fc.rescueSeconds > 0 ? fc.rescueSeconds : defaultRescueSeconds);
}

int CampfireRescueStation::FindEmptySlot() const {
    // A slot whose point is null is passed over, because Occupy dereferences the point.
    for (size_t i = 0; i < slots.size() && i < slotPoints.size(); ++i)
        if (!slots[i].occupant && slotPoints[i]) return static_cast<int>(i);
    return -1;
}

int CampfireRescueStation::FindSlotIndex(const FrozenCompanion& fc) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].occupant.get() == &fc) return static_cast<int>(i);
    return -1;
}

// These points have no Slot entry: a point is free while it has no child, so the SetParent in
// TryAcceptOwnedIce is what takes it.
int CampfireRescueStation::FindEmptyOwnedSlot() const {
    for (size_t i = 0; i < slotPointsOwned.size(); ++i) {
        const eng::Transform* point = slotPointsOwned[i].get();
        if (point && point->childCount() == 0) return static_cast<int>(i);
    }
    return -1;
}

void CampfireRescueStation::Occupy(int index, FrozenCompanion& fc) {
    Slot& slot = slots[static_cast<size_t>(index)];
    slot.occupant = fc;
    fc.SnapToStation(*this, *slotPoints[static_cast<size_t>(index)]);
}

// Stops a countdown still held by the slot before starting the new one, so two never run for the
// same slot.
void CampfireRescueStation::StartCountdown(int index, FrozenCompanion& fc, float remain) {
    Slot& slot = slots[static_cast<size_t>(index)];
    if (slot.co) StopCoroutine(slot.co);
    // With no time left the first pass readies the block and ends before the handle is stored.
    eng::Coroutine handle = StartCoroutine(CoRescueCountdown(index, fc, remain));
    slots[static_cast<size_t>(index)].co = handle;
}

bool CampfireRescueStation::TryAccept(FrozenCompanion* fc) {
    if (fc == nullptr) return false;
    const int index = FindEmptySlot();
    if (index < 0) return false;
    // The block leaves the player's back and its countdown starts in one flush: a crash keeps the block
    // carried or the whole countdown, never a block that is ready before its time.
    eng::KeyValueStore::Batch drop(Store());
    Occupy(index, *fc);
    const float remain = CountdownFor(*fc);
    // An absolute end time: at 1000 with 30 seconds to go it is 1030. It is set before
    // SaveAllFrozen so that the save sees the new value.
    fc->nextReadyUtc = FrozenCompanion::UtcNowSec(scene()) + remain;
    FrozenCompanion::SaveAllFrozen(scene());
    StartCountdown(index, *fc, remain);
    return true;
}

// Differs from TryAccept in that the caller gives the time and CountdownFor is not asked. At zero
// or below the block is ready at once, with no end time set and no coroutine started.
bool CampfireRescueStation::TryAcceptWithRemain(FrozenCompanion* fc, float remainSeconds) {
    if (fc == nullptr) return false;
    const int index = FindEmptySlot();
    if (index < 0) return false;
    eng::KeyValueStore::Batch drop(Store());
    Occupy(index, *fc);
    if (remainSeconds <= 0) {
        fc->SetReadyToRescue();
        return true;
    }
    fc->nextReadyUtc = FrozenCompanion::UtcNowSec(scene()) + remainSeconds;
    FrozenCompanion::SaveAllFrozen(scene());
    StartCountdown(index, *fc, remainSeconds);
    return true;
}

// fc is a Ref held by value in the coroutine, so it can be tested again after each wait, when the
// block may be gone or the slot may hold another one.
eng::Routine CampfireRescueStation::CoRescueCountdown(int slotIndex, eng::Ref<FrozenCompanion> fc,
                                                      float remain) {
    float left = std::max(remain, 0.0f);
    const auto holds = [this, slotIndex, &fc] {
        return slotIndex >= 0 && static_cast<size_t>(slotIndex) < slots.size() && fc &&
               slots[static_cast<size_t>(slotIndex)].occupant.get() == fc.get();
    };
    while (true) {
        if (!holds()) co_return;  // the slot moved on: its handle belongs to someone else now
        // Tested after holds(), so fc is still valid when it is made ready. With 0.05 s left and
        // frames of 0.02 s, left goes 0.03, 0.01, -0.01, and the fourth pass leaves the loop.
        if (left <= 0) break;
        left -= Time().deltaTime();
        fc->UpdateCountdownUI(left);
        co_await eng::NextFrame();
    }
    // Being ready does not free the slot here: the occupant stays until CleanupSlot, and
    // FindEmptySlot keeps skipping it.
    fc->SetReadyToRescue();
    slots[static_cast<size_t>(slotIndex)].co = {};
}

void CampfireRescueStation::ClaimRescue(FrozenCompanion& fc) {
    // A second claim for the same block finds no slot and returns, so the companion is not added
    // twice.
    const int index = FindSlotIndex(fc);
    if (index < 0) return;
    // The companion joins the roster and leaves the ice in one flush.
    eng::KeyValueStore::Batch rescue(Store());
    if (CompanionManager::Instance) CompanionManager::Instance->Add(fc);
    fc.MarkRescued();
    CleanupSlot(index);
}

void CampfireRescueStation::CleanupSlot(int idx) {
    // FindSlotIndex's -1 ends here, which lets ReleaseSlotOf pass its result on unchecked for a
    // block that is in no slot.
    if (idx < 0 || static_cast<size_t>(idx) >= slots.size()) return;
    Slot& slot = slots[static_cast<size_t>(idx)];
    if (slot.co) StopCoroutine(slot.co);
    slot.co = {};
    slot.occupant = nullptr;
}

void CampfireRescueStation::ReleaseSlotOf(const FrozenCompanion& fc) {
    CleanupSlot(FindSlotIndex(fc));
}

bool CampfireRescueStation::TryAcceptOwnedIce(eng::GameObject* ice) {
    if (ice == nullptr) return false;
    const int index = FindEmptyOwnedSlot();
    if (index < 0) return false;
    eng::Transform& t = ice->transform();
    t.SetParent(slotPointsOwned[static_cast<size_t>(index)].get(), false);
    // The local pose is reset after parenting, so the ice sits exactly on the point whatever pose
    // it had before.
    t.SetLocalPosition(eng::Vector3::zero());
    t.SetLocalRotation(eng::Quaternion::identity());
    t.SetLocalScale(eng::Vector3::one());
    if (auto* body = ice->GetComponent<eng::Rigidbody>()) {
        // A kinematic body is not moved by gravity or contacts, so the ice stays on its point; the
        // trigger collider below no longer blocks others.
        body->isKinematic = true;
        body->useGravity = false;
        body->velocity = eng::Vector3::zero();
        body->angularVelocity = eng::Vector3::zero();
    }
    if (auto* collider = ice->GetComponent<eng::Collider>()) collider->isTrigger = true;
    return true;
}

void CampfireRescueStation::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.List("slotPoints", slotPoints);
    visitor.List("slotPointsOwned", slotPointsOwned);
}

}  // namespace game
