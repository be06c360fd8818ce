#pragma once
// An ice block with a companion frozen inside, placed in the field by the level. The player walks into it
// to pick it up (PlayerCarrier), carries it to the rescue station, where it thaws over a countdown
// (CampfireRescueStation); once ready, walking into it or tapping it opens it and the companion joins the
// roster (CompanionManager). Every block the roster does not own yet is kept in one saved record, so a
// countdown resumes after a restart with the wall-clock time that is left.
#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Scripts/companions/CompanionType.h"
#include "Scripts/companions/FrozenState.h"

namespace eng {
class ReferenceVisitor;
class Canvas;
class Collider;
class GameObject;
struct Quaternion;
class Rigidbody;
class Scene;
class Text;
class Transform;
}  // namespace eng

namespace game {

class CampfireRescueStation;
class PlayerCarrier;

class FrozenCompanion : public eng::Behaviour {
public:
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;
    std::string companionId = "ice_001";  // unique per block; the roster's ownership key
    CompanionType type = CompanionType::Woodcutter;
    float rescueSeconds = 20.0f;  // <= 0: the station's defaultRescueSeconds
    double nextReadyUtc = 0;      // UTC seconds when the countdown ends; 0 when none runs
    FrozenState state = FrozenState::InField;
    eng::Vector3 localOffset{0.0f, -0.15f, 0.4f};  // under the carry anchor
    eng::Vector3 localEuler{0.0f, 180.0f, 0.0f};   // local while carried, world when dropped
    eng::Ref<eng::Canvas> worldCanvas;             // holds the countdown label
    eng::Ref<eng::Text> timeText;                  // the countdown label
    eng::Ref<eng::GameObject> Mark;                // shown while ready to be opened
    eng::Ref<eng::Rigidbody> rb;                   // own object's; kept kinematic without gravity
    eng::Ref<eng::Collider> col;                   // own object's; kept a trigger
    eng::Ref<PlayerCarrier> carrier;
    eng::Ref<CampfireRescueStation> currentStation;
    int clickMask = ~0;  // layers the tap ray tests
    // Half the size of the map around the world's origin: a saved position outside this box (a damaged
    // or hostile save) is not restored, and the block stays at its scene placement.
    eng::Vector3 mapExtents{10000.0f, 10000.0f, 10000.0f};
    static inline const std::string KEY_FROZEN = "HWL_FrozenCompanions_V1";

    // In the field and in no station.
    bool CanBePicked() const;

    // Calls of the carrier and the station.
    void OnPickedUp(PlayerCarrier& picker);
    void OnDropped(const eng::Vector3& worldPos);
    void SnapToStation(CampfireRescueStation& station, eng::Transform& snapPoint);
    // Shows the remaining time (never below zero) on the label, switching it on; nothing without a label.
    void UpdateCountdownUI(float remaining);
    void SetReadyToRescue();
    void MarkRescued();
    void BeginRescueCountdown(float seconds);
    // Opens a ready block that sits in a station (the station claims it for the roster).
    void OpenSnowman();

    // "mm:ss" of the seconds rounded up; minutes grow past two digits (6000 s is "100:00").
    static std::string FormatTime(float seconds);
    // Writes every block the roster does not own, that is not carried and not opened, and flushes.
    static void SaveAllFrozen(eng::Scene& scene);
    // Puts the saved blocks back: in the field, or into the nearest station's free slot.
    static void LoadAllFrozen(eng::Scene& scene);
    static double UtcNowSec(const eng::Scene& scene);
    // The station (inactive ones included) nearest to pos, or null.
    static CampfireRescueStation* FindNearestStation(const eng::Scene& scene, const eng::Vector3& pos);
    // Every block that has woken (inactive ones included), of every live scene, in waking order.
    static const std::vector<FrozenCompanion*>& All();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;   // a block the roster owns was opened in an earlier run: it hides
    void Update() override;  // the tap ray while ready
    void OnTriggerEnter(eng::Collider& other) override;
    void OnMouseDown() override;

private:
    void MakeBodyInert();
    void ShowLabel(bool visible);
    void ShowMark(bool visible);
    // Takes the block off any back or slot that holds it (a restore places it afresh).
    void LeaveHolders();
    // One saved entry applied: placement (null keeps the scene's), state and the countdown's end.
    void RestoreSaved(FrozenState saved, double savedReadyUtc, const eng::Vector3* pos,
                      const eng::Quaternion* rot);
    bool InsideMap(const eng::Vector3& pos) const;
    bool TapHitsBlock();
};

}  // namespace game
