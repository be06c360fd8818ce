#pragma once
// The delivery area around the campfire. When the player comes within reach it heals them (at most once
// per healCooldown) and unloads the whole backpack into the banked inventory in one step; meat delivered
// while the fire is out comes back out as frozen meat. A decorative burst of pieces flies to the fire.
// Woodcutters read campfireCenter and campfire to find their delivery point.
#include <string>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Scripts/common/ResourceType.h"

namespace eng {
class Prefab;
class ReferenceVisitor;
class Transform;
}  // namespace eng

namespace game {

class CampfireManager;

class CampfireTriggerZone : public eng::Behaviour {
public:
    eng::Ref<CampfireManager> campfire;
    bool healOnEnter = true;
    float healCooldown = 1.0f;     // seconds between two heals
    float lastHealTime = -999.0f;  // game time of the last heal
    eng::Ref<eng::Transform> campfireCenter;
    const eng::Prefab* woodPiecePrefab = nullptr;
    const eng::Prefab* meatPiecePrefab = nullptr;
    const eng::Prefab* gemPiecePrefab = nullptr;
    std::string woodPiecePoolTag = "Piece_Wood";
    std::string meatPiecePoolTag = "Piece_Meat";
    std::string gemPiecePoolTag = "Piece_Gem";
    float activationDistance = 2.0f;  // straight 3D distance to the player
    eng::Coroutine deliveringRoutine;
    eng::Ref<eng::Transform> playerTransform;  // found by the tag "Player"
    bool playerInRange = false;
    int maxPiecesPerType = 5;  // pieces per burst (at most 10 fly)
    float pieceFlightTime = 0.3f;
    float pieceArc = 2.0f;
    float pieceStagger = 0.1f;

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Update() override;

private:
    eng::Routine DeliverWoodRoutine(eng::Transform& player);
    void PlayBurstToCamp(eng::Transform& player, const std::string& poolTag, const eng::Prefab* prefab);
    void DropFrozenMeatBurst(eng::Transform& player, int totalMeat);
    void StopDelivery();
    // Heals a hurt player on arrival, at most once per healCooldown.
    void TryHeal(eng::Transform& player);
    // The frozen drop needs the player's controller and both meat templates.
    bool CanDropFrozenMeat(eng::Transform& player) const;
    // Partner calls kept in one place each.
    int CarriedAmount(ResourceType type) const;
    bool TakeFromBackpack(ResourceType type, int amount);
    void PlayDeliverySound();
    void ShowDelivered(ResourceType type, int count);
};

}  // namespace game
