/*
 * Turns the game's state into one step for the player, with a HUD line and a target for the arrow.
 * Evaluate notes zone openings, reads the state into one Facts value, lets Choose map that to a
 * step, and has Aim store the step's place and radius. ApplyVisibility works on that stored result
 * every frame, so hiding on arrival or behind a screen does not wait for the next evaluation. The
 * bank, campfire, progression and player events only set a dirty flag that shortens the wait, so a
 * burst of them costs one evaluation.
 */
#include "Scripts/interface/ObjectiveGuide.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/companions/CampfireRescueStation.h"
#include "Scripts/companions/FrozenCompanion.h"
#include "Scripts/companions/PlayerCarrier.h"
#include "Scripts/interface/GuideArrow.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/interface/UpgradePopup.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/texts/GameTexts.h"
#include "Scripts/weapons/WeaponData.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Scripts/world/Tree.h"

namespace game {
namespace {

// Height is ignored, so a slope or a raised pivot does not add to the distance. The result stays
// squared: callers compare it with other squares or with a radius times itself, and take the root
// only where metres are added.
float GroundDistanceSquared(const eng::Vector3& a, const eng::Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The nearest of the components T found on `hits` that `accept` takes, by ground distance from
// `origin`, and how far `current` is when it is among them (-1 when it is not).
struct Nearest {
    // Null when nothing was accepted; distanceSquared means something only when this is set.
    eng::Transform* place = nullptr;
    float distanceSquared = 0.0f;
    float currentDistanceSquared = -1.0f;
};

// Null entries and colliders without a T are skipped. An object hit through several colliders does
// no harm, because its distance is equal and the test for a nearer one is strict. `accept` runs
// before the comparison with `current`, so a current target that no longer qualifies, such as a
// felled tree, reports -1.
template <class T, class Accept>
Nearest NearestOf(const std::vector<eng::Collider*>& hits, const eng::Vector3& origin, Accept accept,
                  const eng::Transform* current = nullptr) {
    Nearest n;
    for (eng::Collider* hit : hits) {
        T* found = hit ? hit->GetComponentInParent<T>() : nullptr;
        if (!found || !accept(*found)) continue;
        eng::Transform& place = found->transform();
        const float d = GroundDistanceSquared(place.position(), origin);
        if (&place == current) n.currentDistanceSquared = d;
        if (!n.place || d < n.distanceSquared) {
            n.place = &place;
            n.distanceSquared = d;
        }
    }
    return n;
}

}  // namespace

// The few numbers the choice is made from, read once per evaluation.
struct ObjectiveGuide::Facts {
    bool fireNeedsWood = false;  // out (and not locked), or burning its last minute's stock
    bool fireOut = false;
    int bankedWood = 0;
    int bankedGems = 0;
    int woodPerMinute = 1;
    int carriedWood = 0;
    bool bagFull = false;
    bool gemPadPayable = false;
    bool upgradeAffordable = false;
    bool anyZoneOpen = false;
    bool newZone = false;
    bool shopEmpty = false;  // every stage, rank and weapon bought and the fire at its top level
    bool carryingIce = false;
    eng::Transform* thawedIce = nullptr;  // a block at the station, ready to be opened
    eng::Transform* fieldIce = nullptr;   // the nearest block lying in the field, with room at the station
};

void ObjectiveGuide::OnEnable() {
    Subscribe();
    // Whatever changed while the guide was disabled reached no handler, so the next evaluation is
    // asked for at the short interval.
    MarkDirty();
    // Added here and not in Subscribe, which runs a second time from Start. The handler has to
    // write the text itself, because ShowLine returns early while the step is unchanged.
    _languageSub = GameTexts::OnLanguageChanged.Add([this](Language) {
        if (lineText && _shownLine != GuideStep::None) lineText->text = GuideStepLine(_shownLine);
    });
}

void ObjectiveGuide::Start() {
    // Singletons that woke after this guide are found here.
    Subscribe();
    FindPlayerParts();
}

// Looks up only what is still missing, so it can run at every evaluation and picks up a player or
// station that is assigned late.
void ObjectiveGuide::FindPlayerParts() {
    if (player && !_playerController) _playerController = player->GetComponent<PlayerController>();
    if (player && !_carrier) _carrier = player->GetComponent<PlayerCarrier>();
    if (rescueStation && !_station) _station = rescueStation->GetComponent<CampfireRescueStation>();
}

void ObjectiveGuide::OnDisable() {
    Unsubscribe();
    GameTexts::OnLanguageChanged.Remove(_languageSub);
}

// May be called repeatedly: each source is hooked only while its kept reference is null, and the
// static events only while _subscribed is false. Without these guards the calls from OnEnable and
// Start would add handlers twice, and Unsubscribe, which knows one subscription for each event,
// would leave the first ones behind.
void ObjectiveGuide::Subscribe() {
    if (!_inventory && PlayerInventory::Instance) {
        _inventory = PlayerInventory::Instance;
        _bankSub = _inventory->OnLabelsChanged.Add([this](int, int, int) { MarkDirty(); });
    }
    if (!_campfire && campfire) {
        _campfire = campfire;
        _zoneToggleSub = _campfire->OnUpgradeZoneToggleEvent.Add([this](bool, int, int) { MarkDirty(); });
        _zoneProgressSub = _campfire->OnUpgradeProgressEvent.Add([this](int, int, int) { MarkDirty(); });
    }
    if (!_progression && GameManager::Instance) {
        _progression = GameManager::Instance;
        _statsSub = _progression->OnStatsApplied.Add([this](const PlayerStatsFinal&) { MarkDirty(); });
        _levelSub = _progression->OnLevelExpChanged.Add([this](int, int, int) { MarkDirty(); });
    }
    if (!_subscribed) {
        _subscribed = true;
        _ignitedSub = CampfireManager::OnCampfireIgnitedEvent.Add([this](CampfireManager&) { MarkDirty(); });
        _extinguishedSub =
            CampfireManager::OnCampfireExtinguishedEvent.Add([this](CampfireManager&) { MarkDirty(); });
        _diedSub = PlayerController::OnPlayerDied.Add([this](PlayerController&) { MarkDirty(); });
        _revivedSub = PlayerController::OnPlayerRevived.Add(
            [this](PlayerController&, const eng::Vector3&) { MarkDirty(); });
    }
}

void ObjectiveGuide::Unsubscribe() {
    if (_inventory) _inventory->OnLabelsChanged.Remove(_bankSub);
    if (_campfire) {
        _campfire->OnUpgradeZoneToggleEvent.Remove(_zoneToggleSub);
        _campfire->OnUpgradeProgressEvent.Remove(_zoneProgressSub);
    }
    if (_progression) {
        _progression->OnStatsApplied.Remove(_statsSub);
        _progression->OnLevelExpChanged.Remove(_levelSub);
    }
    if (_subscribed) {
        CampfireManager::OnCampfireIgnitedEvent.Remove(_ignitedSub);
        CampfireManager::OnCampfireExtinguishedEvent.Remove(_extinguishedSub);
        PlayerController::OnPlayerDied.Remove(_diedSub);
        PlayerController::OnPlayerRevived.Remove(_revivedSub);
    }
    // Clearing the references and the flag reopens the guards in Subscribe, so the next OnEnable
    // hooks everything again.
    _inventory = nullptr;
    _campfire = nullptr;
    _progression = nullptr;
    _subscribed = false;
}

// With the default intervals a notified change is taken up once 0.25 s have passed since the last
// evaluation, and a quiet game is looked at every 0.5 s. _sinceEvaluation starts at a huge value,
// so the first Update evaluates at once.
void ObjectiveGuide::Update() {
    _sinceEvaluation += Time().deltaTime();
    if (_sinceEvaluation >= (_dirty ? evaluateInterval : beatInterval)) Evaluate();
    ApplyVisibility();
}

// WatchZones and FindPlayerParts must run before Gather, which reads the new zone, the carrier and
// the station they set. The flag is cleared first, so a notification raised during the evaluation
// is kept for the next one.
void ObjectiveGuide::Evaluate() {
    _sinceEvaluation = 0.0f;
    _dirty = false;
    WatchZones();
    FindPlayerParts();
    if (player) {
        const Facts facts = Gather();
        Aim(Choose(facts), facts);
    } else {
        Aim(GuideStep::None, Facts{});
    }
    // Gives a direct caller of Evaluate an up-to-date line and arrow without waiting for Update.
    ApplyVisibility();
}

// Needs a player, because the search for field ice dereferences it; Evaluate calls this only when
// there is one. A missing bank, bag or campfire leaves its facts at their defaults: nothing
// banked, nothing carried, no fire in need.
ObjectiveGuide::Facts ObjectiveGuide::Gather() {
    Facts f;
    const PlayerInventory* bank = PlayerInventory::Instance;
    const Backpack* bag = Backpack::Instance;
    if (bank) {
        f.bankedWood = bank->GetAmount(ResourceType::Wood);
        f.bankedGems = bank->GetAmount(ResourceType::Gem);
    }
    if (bag) {
        f.carriedWood = bag->GetAmount(ResourceType::Wood);
        // Full also requires some content, so a bag with no capacity at all does not send the
        // player to the camp empty-handed.
        f.bagFull = bag->GetUsedCapacity() > 0 && bag->GetRemainingCapacity() <= 0;
    }
    if (campfire) {
        f.woodPerMinute = campfire->GetConsumeCountForLevel(campfire->currentLevel);
        const bool locked = campfire->IsLockedBeforeActivation();
        // A fire still locked is neither out nor in need. With 10 logs a minute, a burning fire is
        // in need at 10 banked logs but not at 11, and an out fire at 9 but not at 10.
        f.fireOut = !locked && !campfire->IsBurning();
        // Burning with at most one minute's count left: the next minute's take empties the stock.
        f.fireNeedsWood =
            f.fireOut ? f.bankedWood < f.woodPerMinute : !locked && f.bankedWood <= f.woodPerMinute;
        // The later test for more than zero matters: with nothing left to pay, even an empty bank
        // would count as enough.
        const int toPay = campfire->GetRemainingGemsToPay();
        f.gemPadPayable = campfire->IsUpgradeZoneActive() && toPay > 0 && f.bankedGems >= toPay;
    }
    f.upgradeAffordable = UpgradeAffordable();
    f.shopEmpty = ShopEmpty();
    for (const Zone& zone : zones)
        f.anyZoneOpen = f.anyZoneOpen || IsZoneOpen(zone.opensAtCampfireLevel);
    // The step lapses by this time test alone if the player never goes there; _newZone itself
    // stays set.
    f.newZone = _newZone >= 0 && Time().time() - _newZoneSince < newZoneSeconds;
    f.carryingIce = _carrier && _carrier->Current();
    f.thawedIce = ThawedIceAtStation();
    // A block is only worth fetching with free hands and a free slot to bring it to.
    if (!f.carryingIce && _station && _station->HasEmptySlot()) f.fieldIce = NearestFieldIce(*player);
    return f;
}

// The first match wins, so the order of the tests is the priority. Take an out fire, 10 logs a
// minute and 4 banked: 6 carried logs give FeedFire, 5 give ChopForFire. If the bag is full with
// those 5, it is FeedFire after all, since no more would fit. A full bag without wood falls
// through to UnloadBag.
GuideStep ObjectiveGuide::Choose(const Facts& f) const {
    if (f.fireNeedsWood) {
        // An out fire needs one minute's count to light again; a burning one gains from any log.
        const bool enough = f.fireOut ? f.carriedWood > 0 && f.bankedWood + f.carriedWood >= f.woodPerMinute
                                      : f.carriedWood > 0;
        if (enough || (f.bagFull && f.carriedWood > 0)) return GuideStep::FeedFire;
        if (!f.bagFull) return GuideStep::ChopForFire;
    }
    if (f.bagFull) return GuideStep::UnloadBag;
    if (f.carryingIce) return GuideStep::CarryIceToStation;
    if (f.thawedIce) return GuideStep::OpenThawedIce;
    if (f.fieldIce) return GuideStep::PickUpIce;
    if (f.gemPadPayable) return GuideStep::PayGems;
    if (f.upgradeAffordable) return GuideStep::BuyUpgrade;
    if (f.newZone) return GuideStep::VisitNewZone;
    // Three minutes' wood fill the fire's gauge; below that, wood comes first.
    if (!f.anyZoneOpen || f.bankedWood < 3 * f.woodPerMinute) return GuideStep::ChopTrees;
    // Reached only with an open zone and three minutes' wood in the bank: at 10 logs a minute, 30
    // logs get here and 29 still mean chopping.
    return f.shopEmpty ? GuideStep::ShopEmpty : GuideStep::HuntMonsters;
}

// Stores the step with its place and the radius within which the player counts as having arrived.
// The place may be null, because the step has none or the search found nothing; the line then
// shows without an arrow and no distance hides it.
void ObjectiveGuide::Aim(GuideStep step, const Facts& facts) {
    _step = step;
    eng::Transform* place = nullptr;
    float radius = 0.0f;
    eng::Transform* from = player.get();
    switch (step) {
        case GuideStep::FeedFire:
        case GuideStep::UnloadBag:
            place = deliveryPoint.get();
            radius = deliveryRadius;
            break;
        case GuideStep::ChopForFire:
        case GuideStep::ChopTrees:
            place = from ? NearestTree(*from) : nullptr;
            radius = treeReach;
            break;
        case GuideStep::CarryIceToStation:
            place = rescueStation.get();
            radius = rescueRadius;
            break;
        case GuideStep::OpenThawedIce:
            // Taken from the facts, so the arrow points at the very block the step was chosen for.
            place = facts.thawedIce;
            radius = iceReach;
            break;
        case GuideStep::PickUpIce:
            place = facts.fieldIce;
            radius = iceReach;
            break;
        case GuideStep::PayGems:
            place = depositPoint.get();
            radius = depositRadius;
            break;
        case GuideStep::VisitNewZone:
            if (_newZone >= 0 && _newZone < static_cast<int>(zones.size())) {
                place = zones[_newZone].center.get();
                radius = zones[_newZone].radius;
            }
            break;
        case GuideStep::HuntMonsters:
            // The zone searches write the radius only when they find a zone; otherwise it stays 0
            // beside a null place.
            place = from ? NearestOpenZone(*from, &radius) : nullptr;
            break;
        case GuideStep::ShopEmpty:
            place = LastOpenZone(&radius);
            break;
        case GuideStep::BuyUpgrade:
        case GuideStep::None:
            break;
    }
    _target = place;
    _targetRadius = radius;
}

eng::Transform* ObjectiveGuide::NearestTree(const eng::Transform& from) {
    const eng::Vector3 origin = from.position();
    Physics().OverlapSphereNonAlloc(origin, treeSearchRadius, _hits, treeLayerMask,
                                    eng::QueryTriggerInteraction::Collide);
    // This is still the previous evaluation's target, since Aim stores the new one only at its
    // end. If it was not a tree, it is not matched among the hits and the nearest tree is taken.
    eng::Transform* current = _target.get();
    const Nearest n = NearestOf<Tree>(
        _hits, origin,
        [this](const Tree& tree) { return tree.currentHealth > 0 && !IsInsideClosedZone(tree.transform()); },
        current);
    // The tree already pointed at stays until another is clearly nearer, so the arrow does not
    // flick between two neighbours.
    constexpr float kSwitchMargin = 2.0f;
    // The margin is in metres, hence the roots. A current tree at 6 m stays while the nearest is
    // at 4.5 m (6 < 6.5) and is given up for one at 3.9 m (6 is not below 5.9).
    if (n.currentDistanceSquared >= 0.0f &&
        std::sqrt(n.currentDistanceSquared) < std::sqrt(n.distanceSquared) + kSwitchMargin)
        return current;
    return n.place;
}

// Returns the first ready block in slot order, not the nearest one.
eng::Transform* ObjectiveGuide::ThawedIceAtStation() const {
    if (!_station) return nullptr;
    for (const CampfireRescueStation::Slot& slot : _station->slots) {
        const FrozenCompanion* block = slot.occupant.get();
        if (block && block->state == FrozenState::ReadyToRescue) return &block->transform();
    }
    return nullptr;
}

// Keeps no preference for the current target, unlike the tree search: the nearest block that can
// be picked wins each time. It overwrites the same _hits buffer, so no search may rely on the hits
// of an earlier one.
eng::Transform* ObjectiveGuide::NearestFieldIce(const eng::Transform& from) {
    const eng::Vector3 origin = from.position();
    Physics().OverlapSphereNonAlloc(origin, iceSearchRadius, _hits, iceLayerMask,
                                    eng::QueryTriggerInteraction::Collide);
    return NearestOf<FrozenCompanion>(_hits, origin,
                                      [this](const FrozenCompanion& block) {
                                          return block.CanBePicked() &&
                                                 !IsInsideClosedZone(block.transform());
                                      })
        .place;
}

// Distance is measured to the centres, not the edges. Without an open zone it returns null and
// leaves radius untouched.
eng::Transform* ObjectiveGuide::NearestOpenZone(const eng::Transform& from, float* radius) const {
    eng::Transform* best = nullptr;
    float bestDistance = 0.0f;
    for (const Zone& zone : zones) {
        if (!zone.center || !IsZoneOpen(zone.opensAtCampfireLevel)) continue;
        const float d = GroundDistanceSquared(zone.center->position(), from.position());
        if (!best || d < bestDistance) {
            best = zone.center.get();
            bestDistance = d;
            *radius = zone.radius;
        }
    }
    return best;
}

// Last means the highest opening level, not the latest moment; among equal levels the earlier list
// entry stays.
eng::Transform* ObjectiveGuide::LastOpenZone(float* radius) const {
    const Zone* last = nullptr;
    for (const Zone& zone : zones)
        if (zone.center && IsZoneOpen(zone.opensAtCampfireLevel) &&
            (!last || zone.opensAtCampfireLevel > last->opensAtCampfireLevel))
            last = &zone;
    if (!last) return nullptr;
    *radius = last->radius;
    return last->center.get();
}

// Each test looks for something still to buy. Without the progression, its table for the rank or
// the campfire the answer is no, while a missing weapon manager only drops the weapons from the
// question.
bool ObjectiveGuide::ShopEmpty() const {
    const GameManager* gm = GameManager::Instance;
    if (!gm || !campfire || !gm->GetTableForCurrentRank()) return false;
    // Maxed stats end the buying only at the final rank; before that the next rank-up is still for
    // sale.
    if (!gm->IsAllStatsMaxedInCurrentRank() || gm->HasRankUpFrom(gm->currentRank)) return false;
    if (!campfire->level1ActivatedOnce || campfire->currentLevel < campfire->maxLevel) return false;
    if (const WeaponManager* weapons = WeaponManager::Instance)
        for (const WeaponDataPtr& weapon : weapons->weaponDataList)
            if (weapon && !weapons->IsUnlocked(weapon)) return false;
    return true;
}

// Without a campfire, and for levels other than 1 to 3, a zone counts as closed. It is then no
// hunting target, and trees and ice inside it are not suggested.
bool ObjectiveGuide::IsZoneOpen(int campfireLevel) const {
    if (!campfire) return false;
    switch (campfireLevel) {
        case 1:
            return campfire->zone1Opened;
        case 2:
            return campfire->zone2Opened;
        case 3:
            return campfire->zone3Opened;
        default:
            return false;
    }
}

// One closed zone is enough, even where an open one overlaps it, and a place exactly on the edge
// counts as inside.
bool ObjectiveGuide::IsInsideClosedZone(const eng::Transform& place) const {
    for (const Zone& zone : zones) {
        if (!zone.center || IsZoneOpen(zone.opensAtCampfireLevel)) continue;
        if (GroundDistanceSquared(place.position(), zone.center->position()) <= zone.radius * zone.radius)
            return true;
    }
    return false;
}

void ObjectiveGuide::WatchZones() {
    // Flags kept for a list of another length no longer match, so they are reset and this pass
    // only records what is open.
    if (_zoneWasOpen.size() != zones.size()) {
        _zoneWasOpen.assign(zones.size(), false);
        _zonesKnown = false;
    }
    for (size_t i = 0; i < zones.size(); ++i) {
        const bool open = IsZoneOpen(zones[i].opensAtCampfireLevel);
        // Zones already open when the game starts are not news.
        if (open && !_zoneWasOpen[i] && _zonesKnown) {
            // When several zones open between two evaluations, the last one in the list is
            // announced.
            _newZone = static_cast<int>(i);
            _newZoneSince = Time().time();
        }
        _zoneWasOpen[i] = open;
    }
    _zonesKnown = true;
    // Reaching the new zone ends its step.
    if (_newZone >= 0 && _newZone < static_cast<int>(zones.size()) && player && zones[_newZone].center) {
        const float r = zones[_newZone].radius;
        if (GroundDistanceSquared(player->position(), zones[_newZone].center->position()) <= r * r)
            _newZone = -1;
    }
}

// Either a stat stage or a rank-up that is both ready and affordable is enough; a missing manager
// counts as nothing to buy.
bool ObjectiveGuide::UpgradeAffordable() const {
    if (UIManager::Instance && UIManager::Instance->IsAnyStatUpgradableNow()) return true;
    const GameManager* gm = GameManager::Instance;
    return gm && UpgradePopup::IsRankUpReady() && gm->CanAffordRankUp();
}

// Compares the stored target with the player's position of this frame: with a radius of 2.5 the
// guide disappears at 2.5 m and returns beyond it, with no evaluation between. The test for a
// player comes first because the distance test dereferences it.
bool ObjectiveGuide::ShouldHide() const {
    if (_step == GuideStep::None || !player || (_playerController && _playerController->isDead)) return true;
    for (const auto& screen : screens)
        if (screen && screen->activeInHierarchy()) return true;
    if (_target) {
        const float r = _targetRadius;
        if (GroundDistanceSquared(player->position(), _target->position()) <= r * r) return true;
    }
    return false;
}

void ObjectiveGuide::ApplyVisibility() {
    const bool show = !ShouldHide();
    // Set before the panel is activated, so it does not come up with the previous step's text.
    if (show) ShowLine(_step);
    if (lineRoot && lineRoot->activeSelf() != show) lineRoot->SetActive(show);
    _shown = show;
    if (!arrow) return;
    eng::Transform* pointAt = show ? _target.get() : nullptr;
    // Both target and shown state are compared, so an arrow hidden by other code is shown again,
    // while an unchanged one is left alone.
    if (arrow->target() != pointAt || arrow->IsShown() != (pointAt != nullptr)) arrow->Point(pointAt);
}

void ObjectiveGuide::ShowLine(GuideStep step) {
    // Runs every frame while the line shows; this return limits the text, the icon and the bounce
    // to real changes of step.
    if (step == _shownLine) return;
    // A new step gives the line a small bounce, so the change is noticed; the first one just appears.
    if (lineRoot && _shownLine != GuideStep::None) {
        eng::Transform& t = lineRoot->transform();
        // A punch cut off midway would leave the panel at an odd size, and the next one would
        // start from there; so the old tween is ended and the scale reset first.
        Tweens().Kill(&t);
        t.SetLocalScale(eng::Vector3::one());
        Tweens().DOPunchScale(t, {0.08f, 0.08f, 0.0f}, 0.35f, 6, 0.5f);
    }
    _shownLine = step;
    if (lineText) lineText->text = GuideStepLine(step);
    if (lineIcon) {
        lineIcon->sprite = eng::Sprite::MakeIcon(GuideStepIcon(step));
        lineIcon->color = GuideStepIconColor(step);
    }
}

void ObjectiveGuide::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("player", player);
    visitor.Ref("campfire", campfire);
    visitor.Ref("deliveryPoint", deliveryPoint);
    visitor.Ref("depositPoint", depositPoint);
    visitor.Ref("rescueStation", rescueStation);
    visitor.List("screens", screens);
    visitor.Ref("lineRoot", lineRoot);
    visitor.Ref("lineText", lineText);
    visitor.Ref("lineIcon", lineIcon);
    visitor.Ref("arrow", arrow);
}

}  // namespace game
