#pragma once
// The rescue station at the campfire. The player walks in carrying an ice block and the station takes it
// into its first free slot, where it thaws over a countdown run on frame time; a ready block keeps its
// slot until it is opened, and opening it hands the companion to the roster. A second set of points
// parks the ice blocks of the roster's own companions while the campfire is out.
//
// The station keeps no record: what its slots hold is rebuilt at start from the ice blocks' record.
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace eng {
class ReferenceVisitor;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class FrozenCompanion;

class CampfireRescueStation : public eng::Behaviour {
public:
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;
    struct Slot {
        eng::Ref<FrozenCompanion> occupant;  // free when none (a destroyed block counts as none)
        eng::Coroutine co;                   // the countdown of the occupant
    };

    std::vector<eng::Ref<eng::Transform>> slotPoints;       // one rescue slot per point
    std::vector<eng::Ref<eng::Transform>> slotPointsOwned;  // parking points; free while childless
    float defaultRescueSeconds = 20.0f;  // for blocks whose own rescueSeconds is not positive
    std::vector<Slot> slots;             // built at creation, parallel to slotPoints

    // A delivered block into the first free slot, with its full countdown.
    bool TryAccept(FrozenCompanion* fc);
    // A restored block into the first free slot with `remainSeconds` left (ready at once when <= 0).
    bool TryAcceptWithRemain(FrozenCompanion* fc, float remainSeconds);
    // Opens a block that sits in a slot: the roster gets it, the block is opened, the slot freed.
    void ClaimRescue(FrozenCompanion& fc);
    bool HasEmptySlot() const { return FindEmptySlot() >= 0; }
    // Parks an ice block on the first free parking point; false when none is free.
    bool TryAcceptOwnedIce(eng::GameObject* ice);
    // Parking points free themselves when their ice block goes away.
    void ReleaseOwnedIce(eng::GameObject* /*ice*/) {}
    // Frees the slot holding fc, if any, without touching the block.
    void ReleaseSlotOf(const FrozenCompanion& fc);
    // The full countdown of a block at this station, never below zero.
    float CountdownFor(const FrozenCompanion& fc) const;
    // Every station that has woken (inactive ones included), of every live scene, in waking order.
    static const std::vector<CampfireRescueStation*>& All();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    // A slot whose point is gone is never offered.
    int FindEmptySlot() const;
    int FindSlotIndex(const FrozenCompanion& fc) const;
    int FindEmptyOwnedSlot() const;
    void CleanupSlot(int idx);
    // Puts fc into slot `index` and snaps it there; the caller starts the countdown.
    void Occupy(int index, FrozenCompanion& fc);
    void StartCountdown(int index, FrozenCompanion& fc, float remain);
    eng::Routine CoRescueCountdown(int slotIndex, eng::Ref<FrozenCompanion> fc, float remain);
};

}  // namespace game
