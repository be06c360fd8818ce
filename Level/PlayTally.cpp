/*
 * Tallies a run's costs in two ways: deaths arrive through a static player event, while fire-out
 * time and burned wood are sampled once per frame in LateUpdate.
 */
#include "Level/PlayTally.h"

#include "Engine/Core/GameTime.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"

namespace game {

void PlayTally::OnEnable() {
    _died = PlayerController::OnPlayerDied.Add([this](PlayerController&) { ++_deaths; });
}

void PlayTally::OnDisable() {
    // The handler captures this, so it must not outlive the enabled component.
    PlayerController::OnPlayerDied.Remove(_died);
}

void PlayTally::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("campfire", campfire);
}

void PlayTally::LateUpdate() {
    if (!campfire || !campfire->IsBurning()) _fireOutSeconds += Time().deltaTime();
    if (const PlayerInventory* bank = PlayerInventory::Instance) {
        const int wood = bank->GetAmount(ResourceType::Wood);
        // A fall from 10 to 7 adds 3; the initial -1 keeps the first sample from counting.
        if (_lastWood > wood) _woodBurned += _lastWood - wood;
        _lastWood = wood;
    }
}

}  // namespace game
