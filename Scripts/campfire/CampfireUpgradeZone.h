#pragma once
// The gem deposit zone next to the campfire. While the player stands in its trigger volume, gems go from
// the banked inventory into the zone one at a time; when the price is reached it tells the campfire.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Vector3.h"

namespace eng {
class Prefab;
class ReferenceVisitor;
class Transform;
}  // namespace eng

namespace game {

class CampfireManager;

class CampfireUpgradeZone : public eng::Behaviour {
public:
    eng::Ref<CampfireManager> campfireManager;  // set by the campfire
    float deliverInterval = 0.1f;               // seconds between two gems
    int targetLevel = 0;                        // set by the campfire
    int requiredGems = 0;
    int depositedGems = 0;  // 0 .. requiredGems
    bool playerInZone = false;
    eng::Coroutine deliverRoutine;
    eng::Ref<eng::Transform> currentPlayer;
    const eng::Prefab* gemPiecePrefab = nullptr;  // the flying gem of the deposit effect
    eng::Ref<eng::Transform> playerVFXOrigin;     // else the object tagged "Player"
    eng::Ref<eng::Transform> campfireCenter;      // where the flying gem lands
    eng::Vector3 campfireOffset{0.0f, 0.5f, 0.0f};
    float throwHeight = 1.2f;
    float vfxDuration = 0.3f;

    // Sets the purchase; the deposit is clamped to 0 .. required.
    void Setup(CampfireManager* manager, int target, int required, int initialDeposited);

    // The player's arrival and departure (the trigger handlers call these for a "Player" collider).
    void PlayerEntered(eng::Transform& player);
    void PlayerLeft();

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

private:
    eng::Routine DeliverGemRoutine();
    void PlayGemJumpVFX();
};

}  // namespace game
