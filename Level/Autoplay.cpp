/*
 * Plays the level by choosing a goal and steering towards it. Update finds the player, then closes
 * popups and steers each frame, while Shop and Think run on their own slower timers. Think leaves
 * its choice in _goal, _target and _arriveDistance, and Steer follows these until the next choice,
 * so movement stays smooth between decisions. Steer output goes to the keyboard axes and the popup
 * and revive presses go in as taps, whereas purchases call the managers directly.
 */
#include "Level/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/common/StatType.h"
#include "Scripts/companions/CompanionPopupUI.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/monsters/Monster.h"
#include "Scripts/monsters/ZoneManager.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/weapons/WeaponData.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Scripts/world/Tree.h"

namespace game {
namespace {

// Distance on the ground plane: height is left out, so a target on a slope or with a raised pivot
// counts as near as it looks from above.
float FlatDistance(const eng::Vector3& a, const eng::Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Stats in the order the bot buys them: the bag first (it paces everything), then the fight.
constexpr StatType kShoppingOrder[] = {StatType::Capacity,  StatType::Attack,      StatType::HP,
                                       StatType::MoveSpeed, StatType::AttackSpeed, StatType::Regen,
                                       StatType::Crit};

}  // namespace

// The names follow the order of the Goal enum, so a new goal needs its name at the same position;
// a value past the end gives "?".
const char* Autoplay::GoalName(Goal goal) {
    static const char* const names[] = {"idle", "chop", "deliver", "deposit", "hunt", "revive", "rescue"};
    const auto i = static_cast<size_t>(goal);
    return i < std::size(names) ? names[i] : "?";
}

// Collects the trees once. Felled or inactive ones stay in the list and are skipped by
// NearestTree, so they count again when they come back; trees added to the scene later are not
// seen.
void Autoplay::Start() {
    _trees.clear();
    for (const auto& go : scene().objects()) {
        if (!go) continue;
        if (Tree* tree = go->GetComponent<Tree>()) _trees.emplace_back(tree);
    }
}

void Autoplay::Update() {
    const float now = Time().time();
    // Looked up again each frame until a tagged object with a PlayerController turns up; nothing
    // below runs without one, and Think and Steer rely on that when they dereference _player.
    if (!_player) {
        if (eng::GameObject* go = scene().FindWithTag("Player"))
            _player = go->GetComponent<PlayerController>();
        if (!_player) return;
    }
    ClosePopup(now);
    if (now >= _nextShop) {
        // Counted from now, not from the missed time, so a long frame causes one round and no
        // burst of catching up.
        _nextShop = now + shopInterval;
        Shop();
    }
    if (now >= _nextThink) {
        _nextThink = now + thinkInterval;
        Think();
    }
    Steer(Time().deltaTime());
}

bool Autoplay::ZoneOpen(int number) const {
    if (!campfire) return false;
    switch (number) {
        case 1:
            return campfire->zone1Opened;
        case 2:
            return campfire->zone2Opened;
        default:
            return campfire->zone3Opened;
    }
}

// Returns null when no tree with health left is active; Think then turns Chop into Idle.
Tree* Autoplay::NearestTree(const eng::Vector3& from) const {
    Tree* best = nullptr;
    float bestDistance = 1e9f;
    for (const auto& ref : _trees) {
        Tree* tree = ref.get();
        if (!tree || tree->currentHealth <= 0 || !tree->gameObject().activeInHierarchy()) continue;
        const float d = FlatDistance(from, tree->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = tree;
        }
    }
    return best;
}

// The nearest monster of the richest open zone that has one awake: a player hunts where the loot is best,
// leaves alone a monster that would fell it in fewer blows than it takes to walk away, and plays safer
// for a while after a death.
Monster* Autoplay::NearestMonster(const eng::Vector3& from) const {
    Monster* best = nullptr;
    int bestZone = 0;
    float bestDistance = 1e9f;
    // Full health, not what is left of it: whether a monster is worth fighting depends on the
    // player's build, and Think deals with current wounds through its retreat rule.
    const float health = _player ? static_cast<float>(_player->maxHP) : 0.0f;
    const bool wary = _lastDeathAt >= 0 && Time().time() - _lastDeathAt < cautionSeconds;
    const float blows = wary ? cautiousBlows : blowsToWalkAway;
    // Monsters come and go through their pools; the active ones are listed as they wake.
    for (Monster* monster : Monster::Active()) {
        if (!monster->IsAlive() || !monster->gameObject().activeInHierarchy()) continue;
        // With 2.1 blows, a monster hitting for 40 needs a player with at least 84 full health; in
        // the wary time, at 3.5 blows, it needs 140.
        if (health < blows * static_cast<float>(monster->contactDamage)) continue;
        int number = 0;
        for (const Zone& zone : zones)
            if (zone.manager.get() == monster->zone.get() && ZoneOpen(zone.number)) number = zone.number;
        // Zero means that no open zone owns the monster. A higher zone number beats distance: a
        // monster 30 away in zone 2 wins over one 3 away in zone 1, and distance decides only
        // within the same zone.
        if (number == 0 || number < bestZone) continue;
        const float d = FlatDistance(from, monster->transform().position());
        if (number > bestZone || d < bestDistance) {
            bestZone = number;
            bestDistance = d;
            best = monster;
        }
    }
    return best;
}

// Picks the goal by priority, first match wins, then fills in the target and the arrival distance
// for it. It works from the bank, the bag, the fire and the player's health as they are now; the
// only memory is the previous goal, which keeps a trip home going.
void Autoplay::Think() {
    PlayerController& player = *_player;
    const eng::Vector3 at = player.transform().position();
    const Goal before = _goal;

    if (player.isDead) {
        // Rewritten on each round while the player lies dead, so the cautious time runs from about
        // the moment of revival.
        _lastDeathAt = Time().time();
        _goal = Goal::Revive;
        TapRevive();
        return;
    }

    const Backpack* bag = Backpack::Instance;
    const PlayerInventory* bank = PlayerInventory::Instance;
    const int carried = bag ? bag->GetUsedCapacity() : 0;
    // Stays 0 without a bag; the capacity > 0 test below keeps that from passing as a full bag.
    const int capacity = bag ? bag->maxCapacity : 0;
    const int woodBanked = bank ? bank->GetAmount(ResourceType::Wood) : 0;
    const int gemsBanked = bank ? bank->GetAmount(ResourceType::Gem) : 0;
    const bool burning = campfire && campfire->IsBurning();
    const int perMinute = campfire ? campfire->woodConsumePerMinute() : 1;
    const bool hurt = static_cast<float>(player.currentHP) < retreatHealth * static_cast<float>(player.maxHP);
    const bool depositOpen = campfire && campfire->IsUpgradeZoneActive() && depositPoint;
    // At 5 wood a minute and a reserve of 4 minutes, the bot wants wood while fewer than 20 are
    // banked, and whenever the fire is out.
    const bool wantWood = !burning || woodBanked < woodReserveMinutes * perMinute;
    // Once heading home with a load, finish the trip.
    const bool homeward = before == Goal::Deliver && carried > 0;
    const bool buys = LoadBuysSomething(carried, capacity);

    const bool zonesOpen[4] = {true, ZoneOpen(1), ZoneOpen(2), ZoneOpen(3)};

    // Hurt, the bot goes home: the camp heals, and it banks the load on the way.
    if ((carried >= capacity && capacity > 0) || hurt || homeward || buys) {
        _goal = Goal::Deliver;
    } else if (rescue.Choose(player.gameObject(), at, zonesOpen, !wantWood && !hurt, _target,
                             _arriveDistance)) {
        // Choose has already written _target and _arriveDistance, which is why the switch below
        // has no case for Rescue.
        _goal = Goal::Rescue;
    } else if (depositOpen && gemsBanked > 0 && campfire->GetRemainingGemsToPay() > 0) {
        _goal = Goal::Deposit;
    } else if (wantWood && carried < capacity) {
        _goal = Goal::Chop;
    } else if (!hurt && NearestMonster(at)) {
        _goal = Goal::Hunt;
    } else if (carried > 0) {
        // Nothing better to do, so even a small load is brought home.
        _goal = Goal::Deliver;
    } else {
        // The last resort: chopping keeps the bot busy even when the wood reserve is full.
        _goal = Goal::Chop;
    }

    switch (_goal) {
        case Goal::Deliver:
            if (deliveryPoint) _target = deliveryPoint->position();
            _arriveDistance = 0.8f;
            break;
        case Goal::Deposit:
            _target = depositPoint->position();
            _arriveDistance = 0.3f;
            break;
        case Goal::Chop:
            if (Tree* tree = NearestTree(at)) {
                _target = tree->transform().position();
                _arriveDistance = 1.4f;
            } else {
                _goal = Goal::Idle;
            }
            break;
        case Goal::Hunt:
            if (Monster* monster = NearestMonster(at)) {
                _target = monster->transform().position();
                _arriveDistance = 1.2f;
            }
            break;
        default:
            break;
    }
    // A new errand starts a fresh one-second check from here. Otherwise time spent standing at the
    // last job, such as a harvest, would read as being stuck.
    if (_goal != before) {
        _checkFrom = at;
        _progressCheckAt = Time().time() + 1.0f;
    }
}

void Autoplay::Steer(float) {
    eng::InputSystem& input = Input();
    PlayerController& player = *_player;
    // Standing still lets the harvest and the attack run; on other errands the bot walks on, past trees
    // the player would stop to chop.
    if (_goal == Goal::Idle || _goal == Goal::Revive || player.isDead ||
        (_goal == Goal::Chop && player.isHarvesting) || (_goal == Goal::Hunt && player.isAttacking)) {
        input.SetKeyboardAxes(0, 0);
        return;
    }
    const eng::Vector3 at = player.transform().position();
    const float dx = _target.x - at.x;
    const float dz = _target.z - at.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    // Measured to the target itself, not to the next corner of the route, so passing a corner does
    // not end the walk.
    if (distance <= _arriveDistance) {
        input.SetKeyboardAxes(0, 0);
        _checkFrom = at;
        return;
    }
    const float now = Time().time();
    // Heads for the next corner of the walk, which may lead away from the target for a while.
    const eng::Vector3 aim = _route.Next(Navigation(), at, _target, now);
    float ax = aim.x - at.x;
    float az = aim.z - at.z;
    const float aimDistance = std::sqrt(ax * ax + az * az);
    if (aimDistance > 1e-3f) {
        ax /= aimDistance;
        az /= aimDistance;
    } else {
        // The bot stands on the corner, which gives no direction, so it heads straight for the
        // target. The distance is above _arriveDistance here and therefore not zero.
        ax = dx / distance;
        az = dz / distance;
    }
    if (now >= _progressCheckAt) {
        const float moved = std::hypot(at.x - _checkFrom.x, at.z - _checkFrom.z);
        // Less than half a unit in a second counts as stuck. The sign flips on each new sidestep,
        // so if one side did not help, the next attempt tries the other.
        if (moved < 0.5f && now >= _sidestepUntil) {
            _sidestepUntil = now + 0.8f;
            _sidestepSign = -_sidestepSign;
        }
        _checkFrom = at;
        _progressCheckAt = now + 1.0f;
    }
    float h = ax;
    float v = az;
    if (now < _sidestepUntil) {
        // Turns the heading by a quarter and keeps 0.3 of the forward part. Heading (0, 1) with
        // sign -1 gives (1, 0.3), scaled back to length 1 as about (0.96, 0.29). The two parts are
        // at right angles, so m cannot be zero for a unit heading.
        const float sh = -v * _sidestepSign;
        const float sv = h * _sidestepSign;
        h = 0.3f * h + sh;
        v = 0.3f * v + sv;
        const float m = std::sqrt(h * h + v * v);
        h /= m;
        v /= m;
    }
    input.SetKeyboardAxes(h, v);
}

// A player carries a load home early when, banked, it pays for an upgrade the bank alone cannot: a stage of
// the current rank or the rank-up. A small load is not worth the walk.
bool Autoplay::LoadBuysSomething(int carried, int capacity) const {
    const GameManager* gm = GameManager::Instance;
    const Backpack* bag = Backpack::Instance;
    const PlayerInventory* bank = PlayerInventory::Instance;
    // A load under a quarter of the bag does not count: with capacity 20, 4 items are too few and
    // 5 are enough.
    if (!gm || !bag || !bank || carried * 4 < capacity) return false;
    const int meat = bank->GetAmount(ResourceType::Meat);
    const int gems = bank->GetAmount(ResourceType::Gem);
    const int withMeat = meat + bag->GetAmount(ResourceType::Meat);
    const int withGems = gems + bag->GetAmount(ResourceType::Gem);
    // With 40 meat banked, 15 in the bag and a price of 50, this is true. With 50 banked it is
    // false, since Shop can pay without the trip.
    auto paysOnlyWithLoad = [&](const GameManager::Cost& cost) {
        const bool now = meat >= cost.first && gems >= cost.second;
        return !now && withMeat >= cost.first && withGems >= cost.second;
    };
    for (StatType stat : kShoppingOrder) {
        if (gm->GetStage(stat) >= gm->GetMaxStage(stat)) continue;
        if (paysOnlyWithLoad(gm->GetNextStageCost(stat))) return true;
    }
    // The rank-up is considered only once each stat is at its top stage for the rank, the same
    // condition Shop sets.
    return gm->IsAllStatsMaxedInCurrentRank() && gm->HasRankUpFrom(gm->currentRank) &&
           paysOnlyWithLoad(gm->GetRankUpCost(gm->currentRank));
}

void Autoplay::Shop() {
    // Prices only become payable when the bank or the level changes; asking the shops costs texts.
    const PlayerInventory* bank = PlayerInventory::Instance;
    // Folds meat, gems and level into one number: 2 meat, 3 gems and level 5 give 2000006 + 3027 +
    // 5 = 2003038.
    const long long signature =
        (bank ? bank->GetAmount(ResourceType::Meat) * 1000003LL + bank->GetAmount(ResourceType::Gem) * 1009LL
              : 0) +
        (GameManager::Instance ? GameManager::Instance->playerLevel : 0);
    if (signature == _shopSignature) return;
    // Stored before buying, so whatever this round spends shows as a change and the next round
    // looks again.
    _shopSignature = signature;
    if (GameManager* gm = GameManager::Instance) {
        for (StatType stat : kShoppingOrder) {
            // Buys as many stages of one stat as it can before looking at the next, so the order
            // of the list is a real priority. A refused purchase ends the loop even if the check
            // still says yes.
            while (gm->CanUpgradeStat(stat) && gm->TryUpgradeStat(stat))
                ++_purchases;
        }
        if (gm->IsAllStatsMaxedInCurrentRank() && gm->CanAffordRankUp() && gm->TryRankUpWithCost())
            ++_purchases;
    }
    // Asked without the reason texts first: most rounds nothing can be bought.
    if (WeaponManager* weapons = WeaponManager::Instance; weapons && weapons->HasAnyUnlockable()) {
        for (const WeaponDataPtr& weapon : weapons->weaponDataList) {
            if (!weapon || !weapons->CanOpen(weapon, _reason)) continue;
            if (weapons->TryOpen(weapon)) {
                ++_purchases;
                weapons->Equip(weapon);
            }
        }
    }
}

// Runs each frame. _popupSince notes when the card was first seen and returns to -1 when it
// closes, so each showing gets its full reading time: seen at 10.0 s, it is tapped from 12.0 s on,
// again each frame until it is gone.
void Autoplay::ClosePopup(float now) {
    const CompanionPopupUI* popup = CompanionPopupUI::Instance;
    eng::GameObject* card = popup ? popup->panel.get() : nullptr;
    if (!card || !card->activeInHierarchy()) {
        _popupSince = -1;
        return;
    }
    if (_popupSince < 0) _popupSince = now;
    if (now - _popupSince < popupReadSeconds) return;
    if (auto* rect = card->GetComponent<eng::RectTransform>()) Input().Tap(8, rect->GetScreenRect().center());
}

// Called from Think, so the button is pressed at most once per think interval while the player is
// dead; if the popup is not up yet, the next round tries again.
void Autoplay::TapRevive() {
    UIManager* ui = UIManager::Instance;
    if (!ui || !ui->deathPopup || !ui->deathPopup->activeInHierarchy() || !ui->reviveButton) return;
    auto* rect = ui->reviveButton->gameObject().GetComponent<eng::RectTransform>();
    if (!rect) return;
    Input().Tap(7, rect->GetScreenRect().center());
}

}  // namespace game
