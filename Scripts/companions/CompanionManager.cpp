/*
 * Keeps the set of owned companions in the key-value store and turns it into working companions in
 * the scene. The record is read on waking; the first frame then checks it against the level's ice
 * blocks and summons a companion for each match, and later gains come in through Add. Campfire
 * events drive the other half: going out swaps active companions for ice blocks and notes each
 * pair in _frozenMap, and igniting empties that list and puts the companions back. A companion
 * summoned while the fire is out goes through the same freezing step on its own.
 */
#include "Scripts/companions/CompanionManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/campfire/CampfireTriggerZone.h"
#include "Scripts/companions/CampfireRescueStation.h"
#include "Scripts/companions/CompanionPopupUI.h"
#include "Scripts/companions/FrozenCompanion.h"
#include "Scripts/companions/HunterCompanion.h"
#include "Scripts/companions/WoodcutterCompanion.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"

namespace game {

CompanionManager* CompanionManager::Instance = nullptr;

namespace {

eng::StaticReset::Entry resetInstance{[] { CompanionManager::Instance = nullptr; }};

using eng::json::Json;

// The type an owned entry names, or -1 when the number is missing or unknown: such a companion must not
// be lost, and the block in the scene with that id tells what it was once the blocks are awake.
int OwnedTypeNumber(const Json& element) {
    int number = -1;
    eng::json::Read(element, "type", number);
    return IsKnownCompanionType(number) ? number : -1;
}

template <class T>
bool InScene(const T* c, const eng::Scene& scene) {
    // Compares addresses, since a station list spans every live scene and this manager may only
    // touch objects of its own.
    return &c->scene() == &scene;
}

}  // namespace

// An entry has at most one of the two refs set, so the order of the tests does not matter. The
// result is null once the companion is gone.
eng::Behaviour* CompanionManager::FrozenEntry::companion() const {
    if (HunterCompanion* h = hunter.get()) return h;
    return woodcutter.get();
}

// A second manager leaves before it subscribes or loads, so it never reacts to the campfire. The
// first one stays registered.
void CompanionManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    // One scene per run: nothing else is needed to keep the roster alive.
    _ignited =
        CampfireManager::OnCampfireIgnitedEvent.Add([this](CampfireManager& c) { OnCampfireIgnited(c); });
    _extinguished = CampfireManager::OnCampfireExtinguishedEvent.Add(
        [this](CampfireManager& c) { OnCampfireExtinguished(c); });
    // Loaded here, before any block's first frame, so every block can tell whether it was opened already.
    LoadOwned();
}

void CompanionManager::Start() {
    // Destroying an object takes effect only at the end of the frame, so a rejected duplicate must
    // be kept from summoning the roster a second time.
    if (Instance != this) return;
    // Every block is awake by now. Only an id the level has a block for is summoned: an owned id that no
    // block carries stays owned (and saved) but brings no companion, so a swollen roster cannot flood
    // the scene.
    std::unordered_map<std::string_view, const FrozenCompanion*> blocks;
    // The keys are views into the blocks' own id strings, so this map must not outlive the blocks
    // or a change of their ids; it stays local for that reason. If two blocks share an id, the
    // later one wins.
    for (const FrozenCompanion* block : FrozenCompanion::All())
        if (InScene(block, scene())) blocks[block->companionId] = block;
    // Must run before the summoning loop below, which reads the type from ownedMap. An id without
    // a block keeps the provisional type it was loaded with.
    for (const std::string& id : _untypedIds) {
        auto block = blocks.find(id);
        if (block != blocks.end()) ownedMap[id] = block->second->type;
    }
    _untypedIds.clear();
    int unknown = 0;
    const std::string* firstUnknown = nullptr;
    // Summon leaves ownedMap alone, so the iteration and the pointer kept to the first unknown key
    // stay valid.
    for (const auto& [id, type] : ownedMap) {
        if (blocks.count(id) == 0) {
            if (unknown++ == 0) firstUnknown = &id;
            continue;
        }
        Summon(type);
    }
    if (unknown > 0)
        eng::Log::Warning(fmt::format(
            "[CompanionManager] 레벨에 얼음 블록이 없는 동료 {}명은 소환하지 않습니다 (첫 ID: {}).", unknown,
            *firstUnknown));
    FrozenCompanion::LoadAllFrozen(scene());
}

void CompanionManager::OnDestroy() {
    CampfireManager::OnCampfireIgnitedEvent.Remove(_ignited);
    CampfireManager::OnCampfireExtinguishedEvent.Remove(_extinguished);
    // A duplicate being destroyed must not clear the registration of the manager that is in use.
    if (Instance == this) Instance = nullptr;
}

void CompanionManager::OnApplicationPause(bool paused) {
    if (paused) SaveAll();
}

void CompanionManager::OnApplicationQuit() {
    SaveAll();
}

void CompanionManager::SaveAll() {
    if (Instance != this) return;
    // Lives until the end of the method, so the owned record and the ice blocks' record are both
    // written while the batch is open.
    eng::KeyValueStore::Batch both(Store());
    SaveOwned();
    FrozenCompanion::SaveAllFrozen(scene());
}

// Starts from an empty roster, which is also the result when the key, a readable record or its
// list is missing. A bad element is skipped on its own: one that is no object or has no id does
// not cost the others.
void CompanionManager::LoadOwned() {
    ownedIds.clear();
    ownedMap.clear();
    _untypedIds.clear();
    if (!Store().HasKey(KEY_OWNED_COMPANIONS)) return;
    Json record;
    if (!eng::json::LoadRecord(Store(), KEY_OWNED_COMPANIONS, record)) return;
    const Json* list = eng::json::Find(record, "list");
    if (list == nullptr || !list->is_array()) return;
    for (const Json& element : *list) {
        if (!element.is_object()) continue;
        std::string id;
        eng::json::Read(element, "id", id);
        if (id.empty()) continue;
        ownedIds.insert(id);
        const int number = OwnedTypeNumber(element);
        // Woodcutter is a provisional type for an entry whose number is not known; the id is noted
        // as well so that Start can take the real type from the block.
        ownedMap[id] = number < 0 ? CompanionType::Woodcutter : static_cast<CompanionType>(number);
        if (number < 0) _untypedIds.push_back(id);
    }
}

void CompanionManager::SaveOwned() {
    Json list = Json::array();
    for (const auto& [id, type] : ownedMap)
        list.push_back(Json{{"id", id}, {"type", static_cast<int>(type)}});
    Json record;
    record["version"] = 1;
    record["list"] = std::move(list);
    eng::json::SaveRecord(Store(), KEY_OWNED_COMPANIONS, record, true);
}

// The insert doubles as the test for an id already owned, so a repeated call neither saves,
// announces nor summons again. Saving comes first, so the roster has been recorded before the card
// and the new companion appear.
void CompanionManager::Add(const FrozenCompanion& fc) {
    if (!ownedIds.insert(fc.companionId).second) return;
    ownedMap[fc.companionId] = fc.type;
    SaveOwned();
    if (CompanionPopupUI::Instance) CompanionPopupUI::Instance->Show(fc.type, fc.companionId);
    Summon(fc.type);
}

// Places the prefab at the anchor, then connects the companion to its partners: a hunter gets the
// player and the player's monster layer, a woodcutter gets the delivery zone's centre and
// campfire. A missing partner skips only that connection; the companion still appears.
void CompanionManager::Summon(CompanionType type) {
    const eng::Transform* anchor = spawnAnchor.get();
    const eng::Vector3 position = anchor ? anchor->position() : eng::Vector3::zero();
    const eng::Quaternion rotation = anchor ? anchor->rotation() : eng::Quaternion::identity();
    FrozenEntry summoned;
    if (type == CompanionType::Hunter) {
        eng::GameObject* go = scene().Instantiate(hunterPrefab, position, rotation);
        HunterCompanion* hunter = go ? go->GetComponentInChildren<HunterCompanion>(true) : nullptr;
        PlayerController* player = FindPartners().player.get();
        if (hunter && player) {
            hunter->SetOwner(player);
            hunter->monsterLayer = player->monsterLayer;
        }
        summoned.hunter = hunter;
    } else {
        eng::GameObject* go = scene().Instantiate(woodcutterPrefab, position, rotation);
        WoodcutterCompanion* woodcutter =
            go ? go->GetComponentInChildren<WoodcutterCompanion>(true) : nullptr;
        CampfireTriggerZone* zone = FindPartners().zone.get();
        if (woodcutter && zone)
            woodcutter->SetCampfireTarget(zone->campfireCenter.get(), zone->campfire.get());
        summoned.woodcutter = woodcutter;
    }
    // A companion gained while the fire is out freezes at once. The others are ice already (the fire's
    // going out froze them), so only the new one is frozen, on the next free spot.
    CampfireManager* camp = FindPartners().campfire.get();
    if (camp == nullptr || camp->IsBurning()) return;
    // Has to be set before freezing: ComputeFreezeSlot centres its rings on it, and at start no
    // campfire event may have filled it yet.
    _lastCampfire = camp;
    eng::Behaviour* companion = summoned.companion();
    if (companionIcePrefab == nullptr || companion == nullptr || !companion->gameObject().activeInHierarchy())
        return;
    // The count is taken before the new entry is added, so it is the next free index: with three
    // companions frozen on spots 0 to 2, this one gets 3.
    Freeze(*companion, summoned, FrozenCount(), GetFreezeStationFor(camp));
}

const CompanionManager::Partners& CompanionManager::FindPartners() {
    // Looked up once and kept: summoning a roster never walks the scene per companion.
    if (!_partners.player) {
        // The game manager's player is preferred and the scene search is the fallback. A ref that
        // is empty, because nothing was found or the object is gone, is looked up again on the
        // next call.
        if (GameManager::Instance && GameManager::Instance->player)
            _partners.player = GameManager::Instance->player.get();
        else
            _partners.player = scene().FindObjectOfType<PlayerController>();
    }
    if (!_partners.zone) _partners.zone = scene().FindObjectOfType<CampfireTriggerZone>();
    if (!_partners.campfire) _partners.campfire = scene().FindObjectOfType<CampfireManager>();
    return _partners;
}

void CompanionManager::OnCampfireExtinguished(CampfireManager& camp) {
    _lastCampfire = camp;
    FreezeAll(&camp);
}

void CompanionManager::OnCampfireIgnited(CampfireManager& camp) {
    _lastCampfire = camp;
    ThawAll();
}

// Inactive companions are passed over, which covers those already frozen, so a second call gives
// nobody a second block. Hunters take the first indices and woodcutters follow on: two hunters and
// a woodcutter on an empty list get 0, 1 and 2.
void CompanionManager::FreezeAll(CampfireManager* camp) {
    if (companionIcePrefab == nullptr || camp == nullptr) return;
    CampfireRescueStation* station = GetFreezeStationFor(camp);
    // Spots already taken by companions frozen earlier are passed over, so a companion summoned while
    // the fire is out never stands in another one's block.
    int index = FrozenCount();
    for (HunterCompanion* hunter : HunterCompanion::All()) {
        if (!InScene(hunter, scene()) || !hunter->gameObject().activeInHierarchy()) continue;
        FrozenEntry entry;
        entry.hunter = hunter;
        Freeze(*hunter, entry, index++, station);
    }
    for (WoodcutterCompanion* woodcutter : WoodcutterCompanion::All()) {
        if (!InScene(woodcutter, scene()) || !woodcutter->gameObject().activeInHierarchy()) continue;
        FrozenEntry entry;
        entry.woodcutter = woodcutter;
        Freeze(*woodcutter, entry, index++, station);
    }
}

// The entry comes by value because this method completes it with the ice block before storing it.
// It is stored even when no block could be made, since ThawAll finds the companions to wake
// through this list alone.
void CompanionManager::Freeze(eng::Behaviour& companion, FrozenEntry entry, int index,
                              CampfireRescueStation* station) {
    const auto [position, rotation] = ComputeFreezeSlot(index, station);
    eng::GameObject* ice = scene().Instantiate(companionIcePrefab, position, rotation);
    // The result is not needed: when no parking point is free, the block simply stays at the
    // computed spot.
    if (ice && station) station->TryAcceptOwnedIce(ice);
    if (HunterCompanion* hunter = entry.hunter.get()) hunter->OnFreezeEnter();
    if (WoodcutterCompanion* woodcutter = entry.woodcutter.get()) woodcutter->OnFreezeEnter();
    // Comes after OnFreezeEnter, so the companion winds down its work while its object is still
    // active.
    companion.gameObject().SetActive(false);
    entry.ice = ice;
    _frozenMap.push_back(entry);
}

void CompanionManager::ThawAll() {
    // The list is taken over first, so FrozenCount is already 0 while the companions wake. The
    // clear gives the moved-from vector a definite empty state.
    const std::vector<FrozenEntry> frozen = std::move(_frozenMap);
    _frozenMap.clear();
    for (const FrozenEntry& entry : frozen) {
        eng::GameObject* ice = entry.ice.get();
        if (eng::Behaviour* companion = entry.companion()) {
            // The block may have been moved to a parking point after it was made, so its present
            // place counts; without a block the companion stays where it was.
            const eng::Transform& from = ice ? ice->transform() : companion->transform();
            const eng::Vector3 position = from.position();
            const eng::Quaternion rotation = from.rotation();
            // A companion that something else has already activated keeps its place and only gets
            // the exit call below.
            if (!companion->gameObject().activeSelf()) {
                companion->transform().SetPositionAndRotation(position, rotation);
                companion->gameObject().SetActive(true);
            }
            if (HunterCompanion* hunter = entry.hunter.get()) hunter->OnFreezeExit();
            if (WoodcutterCompanion* woodcutter = entry.woodcutter.get()) woodcutter->OnFreezeExitReset();
        }
        if (ice) {
            // Off its parking point now, not at the end of the frame: the point is free at once.
            ice->SetActive(false);
            ice->transform().SetParent(nullptr);
            scene().Destroy(*ice);
        }
    }
}

// Tries the override first, then a station beneath the campfire, then the one nearest to it.
// Without a campfire it takes the first station of this scene. The result may be null, and the
// freezing code then uses the rings alone.
CampfireRescueStation* CompanionManager::GetFreezeStationFor(CampfireManager* camp) {
    if (CampfireRescueStation* chosen = freezeStationOverride.get()) return chosen;
    if (camp == nullptr) {
        for (CampfireRescueStation* station : CampfireRescueStation::All())
            if (InScene(station, scene())) return station;
        return nullptr;
    }
    if (auto* own = camp->GetComponentInChildren<CampfireRescueStation>(true)) return own;
    return FrozenCompanion::FindNearestStation(scene(), camp->transform().position());
}

// Indices below the number of station points use those points; the rest fill rings around the
// fire, facing it. With 4 points and the default rings, index 15 gives k = 11: the second ring
// (radius 2.6 + 0.9 = 3.5) at 36 degrees.
std::pair<eng::Vector3, eng::Quaternion> CompanionManager::ComputeFreezeSlot(int index,
                                                                             CampfireRescueStation* station) {
    CampfireManager* camp = _lastCampfire.get();
    const eng::Vector3 centre = camp ? camp->transform().position() : eng::Vector3::zero();
    const int n = station ? static_cast<int>(station->slotPoints.size()) : 0;
    if (index < n) {
        if (const eng::Transform* point = station->slotPoints[static_cast<size_t>(index)].get())
            return {point->position(), point->rotation()};
    }
    // At least one spot per ring, as the count is a divisor below.
    const int perRing = freezeRingSlots > 1 ? freezeRingSlots : 1;
    // When a point within the range is gone, index - n is negative; the limit turns it into the
    // first ring spot.
    const int k = std::max(0, index - n);
    const float angle = (360.0f / static_cast<float>(perRing)) * static_cast<float>(k % perRing);
    const float radius =
        freezeRingRadius + std::max(freezeRingSpacing, 0.1f) * static_cast<float>(k / perRing);
    const float radians = angle * eng::Mathf::Deg2Rad;
    const eng::Vector3 position =
        centre + eng::Vector3(std::cos(radians) * radius, 0.0f, std::sin(radians) * radius);
    const eng::Vector3 toCentre = centre - position;
    // On a ring of radius zero the spot is the centre itself, and there is no direction to look
    // along.
    const eng::Quaternion rotation = toCentre.magnitude() < 0.00001f
                                         ? eng::Quaternion::identity()
                                         : eng::Quaternion::LookRotation(toCentre, eng::Vector3::up());
    return {position, rotation};
}

void CompanionManager::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("spawnAnchor", spawnAnchor);
    visitor.Template("woodcutterPrefab", woodcutterPrefab);
    visitor.Template("hunterPrefab", hunterPrefab);
    visitor.Template("companionIcePrefab", companionIcePrefab);
}

}  // namespace game
