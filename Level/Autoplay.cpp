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

const char* Autoplay::GoalName(Goal goal) {
    static const char* const names[] = {"idle", "chop", "deliver", "deposit", "hunt", "revive", "rescue"};
    const auto i = static_cast<size_t>(goal);
    return i < std::size(names) ? names[i] : "?";
}

void Autoplay::Start() {
    _trees.clear();
    for (const auto& go : scene().objects()) {
        if (!go) continue;
        if (Tree* tree = go->GetComponent<Tree>()) _trees.emplace_back(tree);
    }
}

void Autoplay::Update() {
    const float now = Time().time();
    if (!_player) {
        if (eng::GameObject* go = scene().FindWithTag("Player"))
            _player = go->GetComponent<PlayerController>();
        if (!_player) return;
    }
    if (now >= _nextShop) {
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

Monster* Autoplay::NearestMonster(const eng::Vector3& from) const {
    Monster* best = nullptr;
    float bestDistance = 1e9f;
    // Monsters come and go through their pools; the active ones are listed as they wake.
    for (Monster* monster : Monster::Active()) {
        if (!monster->IsAlive() || !monster->gameObject().activeInHierarchy()) continue;
        bool reachable = false;
        for (const Zone& zone : zones)
            reachable = reachable || (zone.manager.get() == monster->zone.get() && ZoneOpen(zone.number));
        if (!reachable) continue;
        const float d = FlatDistance(from, monster->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = monster;
        }
    }
    return best;
}

void Autoplay::Think() {
    PlayerController& player = *_player;
    const eng::Vector3 at = player.transform().position();
    const Goal before = _goal;

    if (player.isDead) {
        _goal = Goal::Revive;
        TapRevive();
        return;
    }

    const Backpack* bag = Backpack::Instance;
    const PlayerInventory* bank = PlayerInventory::Instance;
    const int carried = bag ? bag->GetUsedCapacity() : 0;
    const int capacity = bag ? bag->maxCapacity : 0;
    const int woodBanked = bank ? bank->GetAmount(ResourceType::Wood) : 0;
    const int gemsBanked = bank ? bank->GetAmount(ResourceType::Gem) : 0;
    const bool burning = campfire && campfire->IsBurning();
    const int perMinute = campfire ? campfire->woodConsumePerMinute() : 1;
    const bool hurt = player.currentHP * 3 < player.maxHP;
    const bool depositOpen = campfire && campfire->IsUpgradeZoneActive() && depositPoint;
    const bool wantWood = !burning || woodBanked < woodReserveMinutes * perMinute;
    // Once heading home with a load, finish the trip.
    const bool homeward = before == Goal::Deliver && carried > 0;

    const bool zonesOpen[4] = {true, ZoneOpen(1), ZoneOpen(2), ZoneOpen(3)};

    if ((carried >= capacity && capacity > 0) || (hurt && carried > 0) || homeward) {
        _goal = Goal::Deliver;
    } else if (rescue.Choose(player.gameObject(), at, zonesOpen, !wantWood && !hurt, _target,
                             _arriveDistance)) {
        _goal = Goal::Rescue;
    } else if (depositOpen && gemsBanked > 0 && campfire->GetRemainingGemsToPay() > 0) {
        _goal = Goal::Deposit;
    } else if (wantWood && carried < capacity) {
        _goal = Goal::Chop;
    } else if (!hurt && NearestMonster(at)) {
        _goal = Goal::Hunt;
    } else if (carried > 0) {
        _goal = Goal::Deliver;
    } else {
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
    if (_goal != before) {
        _bestDistance = 1e9f;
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
    if (distance <= _arriveDistance) {
        input.SetKeyboardAxes(0, 0);
        _bestDistance = 1e9f;
        return;
    }
    const float now = Time().time();
    if (distance < _bestDistance - 0.5f) _bestDistance = distance;
    if (now >= _progressCheckAt) {
        if (distance > _bestDistance - 0.5f && now >= _sidestepUntil) {
            _sidestepUntil = now + 0.8f;
            _sidestepSign = -_sidestepSign;
        }
        _bestDistance = distance;
        _progressCheckAt = now + 1.0f;
    }
    float h = dx / distance;
    float v = dz / distance;
    if (now < _sidestepUntil) {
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

void Autoplay::Shop() {
    // Prices only become payable when the bank or the level changes; asking the shops costs texts.
    const PlayerInventory* bank = PlayerInventory::Instance;
    const long long signature =
        (bank ? bank->GetAmount(ResourceType::Meat) * 1000003LL + bank->GetAmount(ResourceType::Gem) * 1009LL
              : 0) +
        (GameManager::Instance ? GameManager::Instance->playerLevel : 0);
    if (signature == _shopSignature) return;
    _shopSignature = signature;
    if (GameManager* gm = GameManager::Instance) {
        for (StatType stat : kShoppingOrder) {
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

void Autoplay::TapRevive() {
    UIManager* ui = UIManager::Instance;
    if (!ui || !ui->deathPopup || !ui->deathPopup->activeInHierarchy() || !ui->reviveButton) return;
    auto* rect = ui->reviveButton->gameObject().GetComponent<eng::RectTransform>();
    if (!rect) return;
    Input().Tap(7, rect->GetScreenRect().center());
}

}  // namespace game
