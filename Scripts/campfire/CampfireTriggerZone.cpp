#include "Scripts/campfire/CampfireTriggerZone.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Scripts/campfire/CampfireManager.h"

namespace game {

void CampfireTriggerZone::Update() {}

eng::Routine CampfireTriggerZone::DeliverWoodRoutine(eng::Transform& /*player*/) {
    co_return;
}

void CampfireTriggerZone::PlayBurstToCamp(eng::Transform& /*player*/, const std::string& /*poolTag*/,
                                          const eng::Prefab* /*prefab*/) {}

void CampfireTriggerZone::DropFrozenMeatBurst(eng::Transform& /*player*/, int /*totalMeat*/) {}

void CampfireTriggerZone::StopDelivery() {
    if (deliveringRoutine) StopCoroutine(deliveringRoutine);
    deliveringRoutine = {};
}

void CampfireTriggerZone::TryHeal(eng::Transform& /*player*/) {}
void CampfireTriggerZone::PlayDeliverySound() {}
void CampfireTriggerZone::ShowDelivered(ResourceType /*type*/, int /*count*/) {}

}  // namespace game
