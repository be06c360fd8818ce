#pragma once
// The objective guide: one line on the HUD and an arrow on the snow that always name the single most
// useful next step. The step is picked from the game's state in a fixed order (the README's Balance
// section lists it): a dying fire first, then a full bag, the companions' ice blocks, the gem pad, an
// affordable upgrade, a freshly opened zone, and otherwise chopping or hunting (with everything bought,
// the bosses of the last zone).
//
// The player is a transform; its PlayerController (for death) and PlayerCarrier (for a carried ice
// block) are found on it, and the rescue station on the station's transform. Each one missing only
// skips the steps that need it.
//
// It re-evaluates shortly after any notification of the bank, the campfire, the progression or the
// player, and at a slow beat otherwise (the backpack's load, felled trees and distances raise
// nothing), never faster than evaluateInterval. Each frame it only decides whether line and arrow
// show: not while a screen is open, not while the player is dead, and not while the player stands at
// the target.
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Scripts/interface/GuideStep.h"

namespace eng {
class ReferenceVisitor;
class Collider;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace game {

class CampfireManager;
class CampfireRescueStation;
class GameManager;
class GuideArrow;
class PlayerCarrier;
class PlayerController;
class PlayerInventory;

class ObjectiveGuide : public eng::Behaviour {
public:
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;
    // A monster zone: its centre, the campfire level that opens it (1 = the first ignition) and the
    // radius within which the player counts as inside it.
    struct Zone {
        eng::Ref<eng::Transform> center;
        int opensAtCampfireLevel = 1;
        float radius = 12.0f;
    };

    eng::Ref<eng::Transform> player;         // scene-set: the player object's transform
    eng::Ref<CampfireManager> campfire;      // scene-set
    eng::Ref<eng::Transform> deliveryPoint;  // the camp, where the bag is emptied
    float deliveryRadius = 2.5f;
    eng::Ref<eng::Transform> depositPoint;  // the gem pad
    float depositRadius = 1.2f;
    eng::Ref<eng::Transform> rescueStation;  // where ice blocks are carried (a CampfireRescueStation)
    float rescueRadius = 2.5f;
    int iceLayerMask = ~0;          // layers of the ice blocks' colliders
    float iceSearchRadius = 25.0f;  // blocks further from the player are not suggested
    float iceReach = 1.0f;          // walking into a block picks it up or opens it
    std::vector<Zone> zones;
    int treeLayerMask = ~0;          // layers of the trees' colliders
    float treeSearchRadius = 45.0f;  // trees further from the player are not suggested
    float treeReach = 2.5f;          // at a tree within this distance the player is chopping it
    float newZoneSeconds = 60.0f;    // how long a freshly opened zone stays the step
    float evaluateInterval = 0.25f;  // least time between two evaluations
    float beatInterval = 0.5f;       // longest time between two evaluations
    std::vector<eng::Ref<eng::GameObject>> screens;  // the guide hides while any of them is active
    eng::Ref<eng::GameObject> lineRoot;              // the HUD line's panel
    eng::Ref<eng::Text> lineText;
    eng::Ref<eng::Image> lineIcon;
    eng::Ref<GuideArrow> arrow;

    // Picks the step and its target now.
    void Evaluate();
    GuideStep step() const { return _step; }
    // The step's place in the world; null for a step without one (the upgrade button).
    eng::Transform* target() const { return _target.get(); }
    // Whether the line shows this frame (the arrow also needs a target).
    bool IsShown() const { return _shown; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Facts;
    Facts Gather();
    GuideStep Choose(const Facts& facts) const;
    void Aim(GuideStep step, const Facts& facts);
    void FindPlayerParts();
    eng::Transform* NearestTree(const eng::Transform& from);
    eng::Transform* ThawedIceAtStation() const;
    eng::Transform* NearestFieldIce(const eng::Transform& from);
    eng::Transform* NearestOpenZone(const eng::Transform& from, float* radius) const;
    eng::Transform* LastOpenZone(float* radius) const;
    bool ShopEmpty() const;
    bool IsZoneOpen(int campfireLevel) const;
    bool IsInsideClosedZone(const eng::Transform& place) const;
    void WatchZones();
    bool UpgradeAffordable() const;
    bool ShouldHide() const;
    void ApplyVisibility();
    void ShowLine(GuideStep step);
    void Subscribe();
    void Unsubscribe();
    void MarkDirty() { _dirty = true; }

    GuideStep _step = GuideStep::None;
    GuideStep _shownLine = GuideStep::None;
    eng::Ref<eng::Transform> _target;
    float _targetRadius = 0.0f;
    bool _shown = false;
    bool _dirty = true;
    float _sinceEvaluation = 1e9f;
    // Zones seen open at the last evaluation; the one that opened last and when.
    std::vector<bool> _zoneWasOpen;
    bool _zonesKnown = false;
    int _newZone = -1;
    float _newZoneSince = 0.0f;
    std::vector<eng::Collider*> _hits;  // reused by every tree and ice search
    eng::Ref<PlayerController> _playerController;
    eng::Ref<PlayerCarrier> _carrier;
    eng::Ref<CampfireRescueStation> _station;

    // What was subscribed to, kept so that the same objects are given back.
    eng::Ref<PlayerInventory> _inventory;
    eng::Ref<CampfireManager> _campfire;
    eng::Ref<GameManager> _progression;
    eng::Subscription _bankSub, _zoneToggleSub, _zoneProgressSub, _ignitedSub, _extinguishedSub, _statsSub,
        _levelSub, _diedSub, _revivedSub, _languageSub;
    bool _subscribed = false;
};

}  // namespace game
