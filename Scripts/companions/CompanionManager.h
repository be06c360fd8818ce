#pragma once
// The companion roster: which companions the player owns, kept across runs. It summons one working
// companion per owned entry at start and one for every block opened at the rescue station, and while the
// campfire is out it turns every working companion into an ice block (parked at the station, or on rings
// around the fire) until the fire burns again.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Scripts/companions/CompanionType.h"

namespace eng {
class ReferenceVisitor;
class GameObject;
class Prefab;
class Transform;
}  // namespace eng

namespace game {

class CampfireManager;
class CampfireRescueStation;
class CampfireTriggerZone;
class PlayerController;
class FrozenCompanion;
class HunterCompanion;
class WoodcutterCompanion;

class CompanionManager : public eng::Behaviour {
public:
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;
    static CompanionManager* Instance;  // reset by eng::StaticReset

    eng::Ref<eng::Transform> spawnAnchor;  // where companions appear; the origin when unset
    const eng::Prefab* woodcutterPrefab = nullptr;
    const eng::Prefab* hunterPrefab = nullptr;
    const eng::Prefab* companionIcePrefab = nullptr;  // the block shown in place of a frozen companion
    float freezeRingRadius = 2.6f;
    int freezeRingSlots = 10;
    float freezeRingSpacing = 0.9f;  // added per further ring (at least 0.1)
    std::set<std::string> ownedIds;
    eng::Ref<CampfireRescueStation> freezeStationOverride;  // parks ice here instead of the lookup
    static inline const std::string KEY_OWNED_COMPANIONS = "HWL_CompanionsOwned_V1";
    std::map<std::string, CompanionType> ownedMap;  // same ids as ownedIds

    bool Has(const std::string& companionId) const { return ownedIds.count(companionId) > 0; }
    // Makes an opened block's companion owned, saves, announces and summons it; nothing for an owned id.
    void Add(const FrozenCompanion& fc);
    // Companions frozen right now.
    int FrozenCount() const { return static_cast<int>(_frozenMap.size()); }

protected:
    void Awake() override;  // registers Instance (or destroys its object) and reads the owned record
    void Start() override;  // summons the owned companions, then puts the saved ice blocks back
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    struct FrozenEntry {
        eng::Ref<HunterCompanion> hunter;
        eng::Ref<WoodcutterCompanion> woodcutter;
        eng::Ref<eng::GameObject> ice;
        eng::Behaviour* companion() const;
    };

    // The scene's player, campfire delivery zone and campfire, found once.
    struct Partners {
        eng::Ref<PlayerController> player;
        eng::Ref<CampfireTriggerZone> zone;
        eng::Ref<CampfireManager> campfire;
    };

    void Summon(CompanionType type);
    const Partners& FindPartners();
    void SaveOwned();
    void LoadOwned();
    void OnCampfireExtinguished(CampfireManager& camp);
    void OnCampfireIgnited(CampfireManager& camp);
    void FreezeAll(CampfireManager* camp);
    void Freeze(eng::Behaviour& companion, FrozenEntry entry, int index, CampfireRescueStation* station);
    void ThawAll();
    // Spot `index` around _lastCampfire; `station` is GetFreezeStationFor(_lastCampfire), looked up once
    // per freeze.
    std::pair<eng::Vector3, eng::Quaternion> ComputeFreezeSlot(int index, CampfireRescueStation* station);
    CampfireRescueStation* GetFreezeStationFor(CampfireManager* camp);
    void SaveAll();

    std::vector<FrozenEntry> _frozenMap;  // companion -> its ice block, in freezing order
    eng::Ref<CampfireManager> _lastCampfire;
    Partners _partners;
    std::vector<std::string> _untypedIds;  // owned entries whose saved type was unknown
    eng::Subscription _ignited;
    eng::Subscription _extinguished;
};

}  // namespace game
