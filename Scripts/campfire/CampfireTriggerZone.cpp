/*
 * Unloads the player's backpack and heals the player on arrival at the campfire. Update compares
 * the distance each frame and acts only on the change from outside to inside, so standing still at
 * the fire delivers once. DeliverWoodRoutine reads the carried amounts, moves them inside one
 * storage batch, then starts the bursts and the delivered counts, and finally waits while the
 * pieces fly. Its local counts drop to zero for whatever did not reach the bank, which keeps the
 * visuals in step with the transfer. deliveringRoutine marks a delivery under way, and
 * StopDelivery clears it.
 */
#include "Scripts/campfire/CampfireTriggerZone.h"

#include <algorithm>
#include <optional>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/world/ObjectPoolManager.h"

namespace game {
namespace {
constexpr int kMaxBurstPieces = 10;
}

void CampfireTriggerZone::Update() {
    // The lookup by tag repeats each frame for as long as the reference is empty.
    if (!playerTransform) {
        if (eng::GameObject* player = scene().FindWithTag("Player")) playerTransform = &player->transform();
    }
    eng::Transform* player = playerTransform.get();
    // While the campfire is locked playerInRange is not updated, so a player already standing here
    // at the first activation counts as arriving on the next frame.
    if ((campfire && campfire->IsLockedBeforeActivation()) || !player) return;

    const float distance = eng::Vector3::Distance(transform().position(), player->position());
    if (distance <= activationDistance) {
        if (playerInRange) return;
        playerInRange = true;
        TryHeal(*player);
        if (!deliveringRoutine) deliveringRoutine = StartCoroutine(DeliverWoodRoutine(*player));
    } else if (playerInRange) {
        playerInRange = false;
        // Leaving early cuts short only the closing wait, since the goods moved in the routine's
        // first step. Clearing the handle lets a quick return start a new delivery.
        StopDelivery();
    }
}

eng::Routine CampfireTriggerZone::DeliverWoodRoutine(eng::Transform& player) {
    // Everything moves in this first step, before the routine waits; the player is not used afterwards.
    int wood = CarriedAmount(ResourceType::Wood);
    int meat = CarriedAmount(ResourceType::Meat);
    int gems = CarriedAmount(ResourceType::Gem);
    // Read once, so the check for the frozen drop and the choice between banking and dropping use
    // the same answer.
    const bool burning = campfire && campfire->IsBurning();
    PlayerInventory* inventory = PlayerInventory::Instance;

    if (wood + meat + gems > 0) PlayDeliverySound();

    // The backpack's removals and the bank's additions become durable together.
    std::optional<eng::KeyValueStore::Batch> transfer(std::in_place, Store());
    if (wood > 0 && TakeFromBackpack(ResourceType::Wood, wood)) {
        if (inventory) inventory->TryAdd(ResourceType::Wood, wood);
    } else {
        // Zero here means nothing was taken, and the burst and the count below are skipped for it.
        wood = 0;
    }
    if (gems > 0 && TakeFromBackpack(ResourceType::Gem, gems)) {
        if (inventory) inventory->TryAdd(ResourceType::Gem, gems);
    } else {
        gems = 0;
    }
    // This test has to come before TakeFromBackpack: DropFrozenMeatBurst returns silently when it
    // lacks a controller or template, and the meat would already be gone from the backpack.
    if (meat > 0 && !burning && !CanDropFrozenMeat(player)) {
        meat = 0;  // no way to throw it out frozen: it stays in the backpack rather than vanish
    } else if (meat > 0 && TakeFromBackpack(ResourceType::Meat, meat)) {
        if (burning) {
            if (inventory) inventory->TryAdd(ResourceType::Meat, meat);
        } else {
            DropFrozenMeatBurst(player, meat);
            // Dropped meat was not banked, so no pieces fly to the fire and no count is shown for
            // it.
            meat = 0;
        }
    } else {
        meat = 0;
    }
    // Ends the batch before the visuals and the wait. As a local of the coroutine it would
    // otherwise live on across co_await.
    transfer.reset();

    if (wood > 0) PlayBurstToCamp(player, woodPiecePoolTag, woodPiecePrefab);
    if (meat > 0) PlayBurstToCamp(player, meatPiecePoolTag, meatPiecePrefab);
    if (gems > 0) PlayBurstToCamp(player, gemPiecePoolTag, gemPiecePrefab);

    if (wood > 0) ShowDelivered(ResourceType::Wood, wood);
    if (meat > 0) ShowDelivered(ResourceType::Meat, meat);
    if (gems > 0) ShowDelivered(ResourceType::Gem, gems);

    // The last piece's delay plus its flight: with the defaults 0.3 + 0.1 * 4 = 0.7 seconds.
    const float wait = pieceFlightTime + pieceStagger * static_cast<float>(maxPiecesPerType - 1);
    if (wait > 0) co_await eng::WaitForSeconds(wait);
    StopDelivery();
}

// The number of pieces depends on the settings, not on the amount delivered: one log shows as many
// pieces as fifty.
void CampfireTriggerZone::PlayBurstToCamp(eng::Transform& player, const std::string& poolTag,
                                          const eng::Prefab* prefab) {
    if (maxPiecesPerType <= 0 || !prefab) return;
    const int pieces = std::min(maxPiecesPerType, kMaxBurstPieces);
    const eng::Vector3 start = player.position() + eng::Vector3(0.0f, 1.0f, 0.0f);
    const eng::Vector3 landing = (campfireCenter ? campfireCenter->position() : transform().position()) +
                                 eng::Vector3(0.0f, 0.5f, 0.0f);
    for (int i = 0; i < pieces; ++i) {
        eng::GameObject* piece = ObjectPoolManager::SpawnFromPoolOrInstantiate(
            scene(), poolTag, prefab, start, eng::Quaternion::identity());
        if (!piece) continue;
        piece->transform().SetLocalScale(eng::Vector3::one());
        const eng::Vector2 r = Random().insideUnitCircle();
        // Spreads the landing points up to 0.3 units sideways; the circle's y becomes the world's
        // z, so the height stays the same.
        const eng::Vector3 target = landing + eng::Vector3(r.x * 0.3f, 0.0f, r.y * 0.3f);
        eng::Ref<eng::GameObject> pieceRef = piece;
        Tweens()
            .DOJump(piece->transform(), target, pieceArc, 1, pieceFlightTime)
            .SetDelay(pieceStagger * static_cast<float>(i))
            .OnComplete([pieceRef] {
                // Deactivated, not destroyed: a pooled piece goes back to its ring.
                if (pieceRef) pieceRef->SetActive(false);
            });
    }
}

void CampfireTriggerZone::TryHeal(eng::Transform& player) {
    // The cooldown runs from the last real heal, since arriving at full health returns before
    // lastHealTime is set. After a heal at 10.0 with a cooldown of 1.0, an arrival at 10.5 is
    // refused and one at 11.0 passes.
    if (!healOnEnter || Time().time() - lastHealTime < healCooldown) return;
    PlayerController* controller = player.gameObject().GetComponent<PlayerController>();
    if (!controller || controller->IsFullHp()) return;
    controller->HealToFull();
    controller->PlayHealEffect(-1.0f);
    lastHealTime = Time().time();
}

bool CampfireTriggerZone::CanDropFrozenMeat(eng::Transform& player) const {
    const PlayerController* controller = player.gameObject().GetComponent<PlayerController>();
    return meatPiecePrefab && controller && controller->meatDropPrefab;
}

// The frozen pieces carry all the meat taken, split over at most five pieces by the player's drop.
void CampfireTriggerZone::DropFrozenMeatBurst(eng::Transform& player, int totalMeat) {
    if (!meatPiecePrefab) return;
    PlayerController* controller = player.gameObject().GetComponent<PlayerController>();
    if (!controller) return;
    controller->SpawnPiecesFixedFive_Ice(controller->meatDropPrefab, totalMeat, ResourceType::Meat);
}

void CampfireTriggerZone::StopDelivery() {
    if (deliveringRoutine) StopCoroutine(deliveringRoutine);
    deliveringRoutine = {};
}

void CampfireTriggerZone::ShowDelivered(ResourceType type, int count) {
    if (UIManager::Instance) UIManager::Instance->ShowDeliveredCount(type, count);
}

// ---- partner calls ----

int CampfireTriggerZone::CarriedAmount(ResourceType type) const {
    // Without a backpack the amounts are 0, so a delivery moves nothing and makes no sound.
    return Backpack::Instance ? Backpack::Instance->GetAmount(type) : 0;
}

bool CampfireTriggerZone::TakeFromBackpack(ResourceType type, int amount) {
    return Backpack::Instance && Backpack::Instance->TryConsume(type, amount);
}

void CampfireTriggerZone::PlayDeliverySound() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(11);
}

// playerTransform is left out because it is found by tag at run time.
void CampfireTriggerZone::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("campfire", campfire);
    visitor.Ref("campfireCenter", campfireCenter);
    visitor.Template("woodPiecePrefab", woodPiecePrefab);
    visitor.Template("meatPiecePrefab", meatPiecePrefab);
    visitor.Template("gemPiecePrefab", gemPiecePrefab);
}

}  // namespace game
