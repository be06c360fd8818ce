/*
 * Moves banked gems into the campfire's purchase while the player stays in the trigger, one per
 * pass of a single coroutine. Setup has to come first, since it gives the price, the deposit so
 * far and the campfire to notify. PlayerEntered starts the loop and PlayerLeft stops it; they
 * share playerInZone, currentPlayer and deliverRoutine with it. The flying gem is an effect and
 * carries no count.
 */
#include "Scripts/campfire/CampfireUpgradeZone.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/inventory/PlayerInventory.h"

namespace game {

void CampfireUpgradeZone::Setup(CampfireManager* manager, int target, int required, int initialDeposited) {
    campfireManager = manager;
    targetLevel = target;
    requiredGems = required;
    // With a price of 50, an initial deposit of 70 becomes 50, so the loop pays out on its first
    // pass without taking a gem. The inner max keeps the bounds in order for a negative price, as
    // std::clamp requires.
    depositedGems = std::clamp(initialDeposited, 0, std::max(0, required));
}

void CampfireUpgradeZone::PlayerEntered(eng::Transform& player) {
    currentPlayer = &player;
    playerInZone = true;
    // A held handle means a loop is already running; a second one would drain gems at twice the
    // pace.
    if (!deliverRoutine) deliverRoutine = StartCoroutine(DeliverGemRoutine());
}

void CampfireUpgradeZone::PlayerLeft() {
    playerInZone = false;
    currentPlayer = nullptr;
    if (deliverRoutine) StopCoroutine(deliverRoutine);
    deliverRoutine = {};
}

void CampfireUpgradeZone::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Player")) PlayerEntered(other.gameObject().transform());
}

void CampfireUpgradeZone::OnTriggerExit(eng::Collider& other) {
    if (other.gameObject().CompareTag("Player")) PlayerLeft();
}

eng::Routine CampfireUpgradeZone::DeliverGemRoutine() {
    while (playerInZone && PlayerInventory::Instance && currentPlayer) {
        if (depositedGems >= requiredGems) {
            // Dropped before the calls below, so a PlayerLeft reached from them does not stop the
            // coroutine they run in.
            deliverRoutine = {};
            if (campfireManager) campfireManager->OnUpgradePaid(targetLevel);
            gameObject().SetActive(false);
            co_return;
        }
        {
            // The gem leaves the bank and enters the campfire's deposit in one flush.
            eng::KeyValueStore::Batch transfer(Store());
            PlayerInventory* inventory = PlayerInventory::Instance;
            // With no gem to take, break ends the whole loop, and the reset after it lets the next
            // PlayerEntered start again.
            if (inventory->GetAmount(ResourceType::Gem) < 1 || !inventory->TryConsume(ResourceType::Gem, 1))
                break;
            ++depositedGems;
            if (campfireManager)
                campfireManager->OnUpgradeDepositProgress(targetLevel, depositedGems, requiredGems);
        }
        PlayGemJumpVFX();
        // The batch has closed by now, so it is not held open across the wait.
        co_await eng::WaitForSeconds(deliverInterval);
    }
    deliverRoutine = {};
}

void CampfireUpgradeZone::PlayGemJumpVFX() {
    if (!gemPiecePrefab) return;
    if (!playerVFXOrigin) {
        if (eng::GameObject* player = scene().FindWithTag("Player")) playerVFXOrigin = &player->transform();
    }
    eng::Vector3 start = transform().position();
    if (playerVFXOrigin) {
        start = playerVFXOrigin->position();
    } else if (currentPlayer) {
        start = currentPlayer->position() + eng::Vector3(0.0f, 1.0f, 0.0f);
    }
    eng::Vector3 base;
    if (campfireCenter) {
        base = campfireCenter->position();
    } else if (campfireManager && campfireManager->fireEffect) {
        base = campfireManager->fireEffect->transform().position();
    } else if (campfireManager) {
        base = campfireManager->transform().position();
    } else {
        base = transform().position();
    }
    eng::GameObject* gem = scene().Instantiate(gemPiecePrefab, start, eng::Quaternion::identity());
    if (!gem) return;
    // The callback does not use the zone: with the default timings the zone switches itself off
    // about 0.1 s after the last gem, while that gem flies for 0.3 s.
    eng::Ref<eng::GameObject> gemRef = gem;
    eng::Scene* owner = &scene();
    Tweens()
        .DOJump(gem->transform(), base + campfireOffset, throwHeight, 1, vfxDuration)
        .SetEase(eng::Ease::OutQuad)
        .OnComplete([gemRef, owner] {
            if (gemRef) owner->Destroy(*gemRef);
        });
}

void CampfireUpgradeZone::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Template("gemPiecePrefab", gemPiecePrefab);
    visitor.Ref("playerVFXOrigin", playerVFXOrigin);
    visitor.Ref("campfireCenter", campfireCenter);
}

}  // namespace game
