/*
 * Chooses the next rescue errand from the current state alone, keeping nothing between calls.
 * Bringing home a carried block comes first, then opening a ready one, then picking up the nearest
 * block allowed. The two outputs are written only when the answer is true, so a caller may pass in
 * its live target.
 */
#include "Level/AutoplayRescue.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/companions/CampfireRescueStation.h"
#include "Scripts/companions/FrozenCompanion.h"
#include "Scripts/companions/PlayerCarrier.h"

namespace game {
namespace {

float FlatDistance(const eng::Vector3& a, const eng::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Walking into a block's trigger picks it up or opens it: the middle of the block is close enough.
constexpr float kIntoBlock = 0.2f;

}  // namespace

bool AutoplayRescue::Choose(const eng::GameObject& player, const eng::Vector3& at, const bool (&zoneOpen)[4],
                            bool spareTime, eng::Vector3& target, float& arriveDistance) const {
    CampfireRescueStation* home = station.get();
    const PlayerCarrier* carrier = player.GetComponent<PlayerCarrier>();
    // A full station leaves the block on the back until a ready block there is opened.
    if (home && carrier && carrier->Current() && home->HasEmptySlot()) {
        target = home->transform().position();
        arriveDistance = 0.5f;
        return true;
    }
    const FrozenCompanion* best = nullptr;
    float bestDistance = 0;
    for (const Block& entry : blocks) {
        const FrozenCompanion* block = entry.block.get();
        if (!block || !block->gameObject().activeInHierarchy()) continue;
        // The first ready block in the list wins at once, whatever its distance and whatever
        // pickup was found before it.
        if (block->state == FrozenState::ReadyToRescue && block->currentStation) {
            target = block->transform().position();
            arriveDistance = kIntoBlock;
            return true;
        }
        // The range check comes first, so a zone number outside 0..3 counts as closed instead of
        // reading past the array.
        const bool open = entry.zone >= 0 && entry.zone < 4 && zoneOpen[entry.zone];
        if (!block->CanBePicked() || !open || !carrier || carrier->Current()) continue;
        const float d = FlatDistance(at, block->transform().position());
        // With passingDistance 14, a block 20 away is taken only in spare time.
        if ((d <= passingDistance || spareTime) && (!best || d < bestDistance)) {
            best = block;
            bestDistance = d;
        }
    }
    if (!best) return false;
    target = best->transform().position();
    arriveDistance = kIntoBlock;
    return true;
}

}  // namespace game
