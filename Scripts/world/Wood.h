#pragma once
// A resource piece lying in the world: a log, a chunk of meat or a gem, worth amountPerPiece units of
// pieceType. Every activation (the pool handing it out) restarts its life: it settles at 0.3 and spins
// after groundStopDelay, becomes collectable after attractDelay, and the backpack (or a woodcutter)
// may then take it. The backpack counts a piece before calling StartAbsorb, so the fly-in adds nothing;
// at its end the piece deactivates and is free again in its ring.
//
// Meat freezes while no campfire burns: sAnyCampfireBurning follows every ignition and extinction of
// any campfire, also while no piece is enabled, so meat activated while the fire is out starts frozen.
// The scene's assembly turns that following on with FollowCampfireNotifications().
//
// Named methods (for SendMessage / Invoke): "SetFrozenMeat" (int or float: non-zero freezes; a string
// "true"/"false"), "EnableCollect", "StopPhysicsAndSpin", and the pool's take-back message
// (ObjectPoolManager::kReclaimMessage), on which a piece not yet counted by a bag hands its value to
// the nearest lying piece of its kind.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/common/ResourceType.h"

namespace eng {
class Collider;
class GameObject;
class ReferenceVisitor;
class Transform;
}  // namespace eng

namespace game {

class CampfireManager;

class Wood : public eng::Behaviour {
public:
    Wood();
    ~Wood() override;

    ResourceType pieceType =
        ResourceType::Wood;               // set by the template; drops by players and monsters overwrite it
    bool isFrozenMeat = false;            // only ever set on Meat pieces
    eng::Ref<eng::GameObject> frozenVfx;  // optional ice effect, shown while frozen
    int amountPerPiece = 1;
    float attractDelay = 0.8f;  // seconds after activation until collectable
    bool canBeCollected = false;
    bool isJumping = false;           // collection refused while set; cleared on activation
    eng::Vector3 originalScale;       // local scale at creation, restored on every activation
    float groundStopDelay = 0.5f;     // seconds after activation until it settles and spins
    bool stopped = false;             // settled
    static bool sAnyCampfireBurning;  // last campfire notification: true after ignition; reset per scene
    bool isAbsorbing = false;
    eng::Ref<eng::Transform> absorbingTarget;

    // Height at which a settled piece rests, and its speeds.
    static constexpr float kRestHeight = 0.3f;
    static constexpr float kSpinSeconds = 3.0f;
    static constexpr float kFlySpeed = 15.0f;
    static constexpr int kAbsorbSfx = 12;

    // Makes sAnyCampfireBurning follow every campfire notification of the scene being built, whether
    // or not a piece is enabled when it comes. Call once where a scene is assembled, before its campfires
    // start; a later call replaces the earlier subscriptions.
    static void FollowCampfireNotifications();

    // The piece component of the collider's object, or null; a fast lookup for the sweeps, which
    // look at thousands of colliders a frame.
    static Wood* FromCollider(const eng::Collider& collider);

    bool IsFrozenMeat() const { return pieceType == ResourceType::Meat && isFrozenMeat; }
    // Collectable, not jumping, not already flying in, not frozen meat.
    bool CanBeAbsorbed() const;
    // Starts the fly-in towards target (hop up, then fly and shrink into it, then deactivate).
    // Ignored for frozen meat and for a piece already absorbing. Counts nothing.
    void StartAbsorb(eng::Transform& target);
    // Freezes or thaws a Meat piece; other types ignore it.
    void SetFrozenMeat(bool frozen);
    void EnableCollect();
    // Settles: height 0.3, upright, then spins (once per activation); or, when many pieces lie
    // about, joins a lying piece of its kind nearby (see LyingPieces).
    void StopPhysicsAndSpin();
    void OnCampIgnited(CampfireManager& campfire);
    void OnCampExtinguished(CampfireManager& campfire);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

private:
    friend class LyingPieces;
    // Its value already handed to other: flies into it without a sound and goes back to its ring
    // (frozen meat, which does not fly, at once).
    void JoinInto(Wood& other);
    void StartSpinIfAllowed(bool animationsStopped);
    void FlyToTarget();
    void OnFlyPartDone();
    void FinishAbsorb();
    void PlayAbsorbSound();
    void StopAllAnimations();  // sound effect 12 through the audio manager, when there is one

    eng::Subscription _ignitedSub;
    eng::Subscription _extinguishedSub;
    // The piece's own animations. Droppers animate a piece only between its activation and its
    // settling, which stops everything; after that these are the only animations it has, so it can
    // end them one by one instead of searching every running tween for its transform.
    eng::Tween _spin;
    eng::Tween _tumble;
    eng::Tween _hop;
    eng::Tween _flyMove;
    eng::Tween _flyScale;
    // Game times of the two delayed steps of this activation (< 0 once done).
    double _collectAt = -1.0;
    double _settleAt = -1.0;
    int _flyPartsLeft = 0;
    int _lyingIndex = -1;     // place among the lying pieces, or -1
    bool _joining = false;    // this activation's fly-in is a join, not a pick-up
    int _templateAmount = 1;  // amountPerPiece as made: every activation starts from it
};

}  // namespace game
