#include "Scripts/campfire/CampfireUpgradeZone.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/inventory/PlayerInventory.h"

namespace game {

void CampfireUpgradeZone::Setup(CampfireManager* manager, int target, int required, int initialDeposited) {
    campfireManager = manager;
    targetLevel = target;
    requiredGems = required;
    depositedGems = std::clamp(initialDeposited, 0, std::max(0, required));
}

void CampfireUpgradeZone::PlayerEntered(eng::Transform& player) {
    currentPlayer = &player;
    playerInZone = true;
    if (!deliverRoutine) deliverRoutine = StartCoroutine(DeliverGemRoutine());
}

void CampfireUpgradeZone::PlayerLeft() {
    playerInZone = false;
    currentPlayer = nullptr;
    if (deliverRoutine) StopCoroutine(deliverRoutine);
    deliverRoutine = {};
}

void CampfireUpgradeZone::OnTriggerEnter(eng::Collider& /*other*/) {}
void CampfireUpgradeZone::OnTriggerExit(eng::Collider& /*other*/) {}

eng::Routine CampfireUpgradeZone::DeliverGemRoutine() {
    while (playerInZone && PlayerInventory::Instance && currentPlayer) {
        if (depositedGems >= requiredGems) {
            deliverRoutine = {};
            if (campfireManager) campfireManager->OnUpgradePaid(targetLevel);
            gameObject().SetActive(false);
            co_return;
        }
        PlayerInventory* inventory = PlayerInventory::Instance;
        if (inventory->GetAmount(ResourceType::Gem) < 1 || !inventory->TryConsume(ResourceType::Gem, 1))
            break;
        ++depositedGems;
        if (campfireManager)
            campfireManager->OnUpgradeDepositProgress(targetLevel, depositedGems, requiredGems);
        PlayGemJumpVFX();
        co_await eng::WaitForSeconds(deliverInterval);
    }
    deliverRoutine = {};
}

void CampfireUpgradeZone::PlayGemJumpVFX() {}

}  // namespace game
