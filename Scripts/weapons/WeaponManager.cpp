/*
 * Keeps an unlock flag per weapon type and one current weapon, and mirrors both in the key-value
 * store. Awake claims the singleton and loads, and LoadState itself ends in a save, so an older
 * store is converted at once. Unlocking runs CheckOpen, takes the price, sets the flag and saves;
 * equipping needs the flag already set, then saves and raises the event. Loading and saving both
 * walk the catalogue to decide which flags to read and write, so it has to be filled first.
 */
#include "Scripts/weapons/WeaponManager.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"

namespace game {

WeaponManager* WeaponManager::Instance = nullptr;

namespace {
eng::StaticReset::Entry resetInstance{[] { WeaponManager::Instance = nullptr; }};

// An unknown or empty name falls back to the axe.
WeaponType ParseEquipped(const std::string& name) {
    WeaponType type = WeaponType::Axe;
    TryParseWeaponType(name, type);
    return type;
}
}  // namespace

void WeaponManager::Awake() {
    // A second manager leaves before loading, so it neither reads nor rewrites the stored state.
    if (Instance != nullptr && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    LoadState();
    if (GetWeapon(WeaponType::Axe)) {
        SetUnlocked(WeaponType::Axe, true);
        SaveState();
    }
    // Silent: the player applies the current weapon itself before its first frame.
    if (!currentWeapon) currentWeapon = GetWeapon(WeaponType::Axe);
}

void WeaponManager::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the manager still in use, hence the
    // comparison.
    if (Instance == this) Instance = nullptr;
}

int WeaponManager::PlayerLevel() const {
    return GameManager::Instance ? GameManager::Instance->playerLevel : 0;
}

WeaponDataPtr WeaponManager::GetWeapon(WeaponType type) const {
    for (const WeaponDataPtr& w : weaponDataList)
        if (w && w->type == type) return w;
    return nullptr;
}

bool WeaponManager::IsUnlocked(const WeaponDataPtr& w) const {
    return w && IsUnlocked(w->type);
}

bool WeaponManager::IsUnlocked(WeaponType type) const {
    const auto it = _unlocksCache.find(type);
    // A cached false wins even for the axe; the default below applies just while the type has no
    // flag.
    if (it != _unlocksCache.end()) return it->second;
    return type == WeaponType::Axe;
}

// The order matters: null must be ruled out before w is read, and the first failing test decides
// which reason the player sees. Without an inventory the funds test is skipped, so None does not
// promise that a price can be paid; TryOpen checks that again.
WeaponManager::OpenBlock WeaponManager::CheckOpen(const WeaponDataPtr& w) const {
    if (!w) return OpenBlock::Invalid;
    if (IsUnlocked(w)) return OpenBlock::AlreadyOpen;
    if (PlayerLevel() < w->requiredLevel) return OpenBlock::Level;
    if (w->costAmount > 0 && PlayerInventory::Instance &&
        PlayerInventory::Instance->GetAmount(w->costResource) < w->costAmount)
        return OpenBlock::Funds;
    return OpenBlock::None;
}

bool WeaponManager::CanOpen(const WeaponDataPtr& w, std::string& reason) const {
    reason.clear();
    switch (CheckOpen(w)) {
        case OpenBlock::None:
            return true;
        case OpenBlock::Invalid:
            return false;
        case OpenBlock::AlreadyOpen:
            reason = "이미 오픈됨";
            return false;
        case OpenBlock::Level:
            reason = "레벨 " + std::to_string(w->requiredLevel) + " 필요";
            return false;
        case OpenBlock::Funds:
            reason = "재화 부족";
            return false;
    }
    return false;
}

bool WeaponManager::TryOpen(const WeaponDataPtr& w) {
    std::string reason;
    if (!CanOpen(w, reason)) return false;
    // The price leaves the bank and the weapon unlocks in one flush.
    eng::KeyValueStore::Batch purchase(Store());
    // A free weapon skips the inventory altogether. For a priced one the unlock comes after the
    // payment, so a refused payment returns with the flag unchanged.
    if (w->costAmount > 0) {
        if (!PlayerInventory::Instance) return false;
        if (!PlayerInventory::Instance->TryConsume(w->costResource, w->costAmount)) return false;
    }
    SetUnlocked(w->type, true);
    SaveState();
    if (UIManager::Instance) {
        UIManager::Instance->RefreshEquipmentRedDot();
        UIManager::Instance->RefreshStatRedDot();
    }
    return true;
}

void WeaponManager::Equip(const WeaponDataPtr& w) {
    if (IsPlayerAttacking()) {
        eng::Log::Info("장비 교체 불가: 공격 중");
        return;
    }
    if (!IsUnlocked(w)) return;
    // The weapon is set and saved before the event is raised, so listeners read the new one.
    // Equipping the weapon already held saves and raises again.
    currentWeapon = w;
    SaveState();
    OnWeaponChanged.Raise();
}

bool WeaponManager::HasAnyUnlockable() const {
    for (const WeaponDataPtr& w : weaponDataList)
        if (CheckOpen(w) == OpenBlock::None) return true;
    return false;
}

float WeaponManager::GetAttackMultiplier() const {
    return currentWeapon ? static_cast<float>(currentWeapon->attackMultiplier) : 1.0f;
}

float WeaponManager::GetAttackSpeedMultiplier() const {
    const float base = currentWeapon ? static_cast<float>(currentWeapon->attackSpeedMultiplier) : 1.0f;
    const float stat = GameManager::Instance ? GameManager::Instance->CurrentStats().attackSpeed : 0.0f;
    // The stat is a percentage bonus on the weapon's factor: base 2 with stat 50 gives 2 x 1.5 =
    // 3, while stat -20 counts as 0 and gives 2.
    return base * (1.0f + std::max(0.0f, stat) / 100.0f);
}

void WeaponManager::SaveState() {
    const std::string equipped = currentWeapon ? WeaponTypeName(currentWeapon->type) : "";
    eng::json::Json unlocked = eng::json::Json::array();
    // Built from the catalogue, so the array follows its order and a cached flag for a type
    // outside it is not written.
    for (const WeaponDataPtr& w : weaponDataList)
        if (w && IsUnlocked(w)) unlocked.push_back(WeaponTypeName(w->type));

    eng::json::Json record;
    record["version"] = 1;
    record["equipped"] = equipped;
    record["unlockedTypes"] = std::move(unlocked);

    eng::KeyValueStore& store = Store();
    eng::json::SaveRecord(store, KEY_WEAPON_STATE, record, false);
    store.SetString(KEY_EQUIPPED, equipped);
    for (const WeaponDataPtr& w : weaponDataList)
        if (w) store.SetInt(KEY_UNLOCK_PREFIX + WeaponTypeName(w->type), IsUnlocked(w) ? 1 : 0);
    store.Save();
}

void WeaponManager::LoadState() {
    _unlocksCache.clear();
    const eng::KeyValueStore& store = Store();
    WeaponType equipped = WeaponType::Axe;
    if (store.HasKey(KEY_WEAPON_STATE)) {
        // Text that does not parse reads as an empty record: nothing unlocked but the axe.
        eng::json::Json record = eng::json::Json::object();
        eng::json::LoadRecord(store, KEY_WEAPON_STATE, record);
        // Each catalogue type gets an explicit false first, so whatever the record does not list
        // ends up locked.
        for (const WeaponDataPtr& w : weaponDataList)
            if (w) SetUnlocked(w->type, false);
        std::vector<std::string> names;
        eng::json::ReadArray(record, "unlockedTypes", names, [](const eng::json::Json& e, std::string& out) {
            if (!e.is_string()) return false;
            out = e.get<std::string>();
            return true;
        });
        for (const std::string& typeName : names) {
            WeaponType type;
            if (TryParseWeaponType(typeName, type)) SetUnlocked(type, true);
        }
        std::string equippedName;
        eng::json::Read(record, "equipped", equippedName);
        equipped = ParseEquipped(equippedName);
    } else {
        equipped = ParseEquipped(store.GetString(KEY_EQUIPPED, "Axe"));
        for (const WeaponDataPtr& w : weaponDataList) {
            if (!w) continue;
            const int fallback = w->type == WeaponType::Axe ? 1 : 0;
            // Just the value 1 unlocks; a missing key falls back to 1 for the axe and 0 for the
            // others.
            SetUnlocked(w->type, store.GetInt(KEY_UNLOCK_PREFIX + WeaponTypeName(w->type), fallback) == 1);
        }
    }
    currentWeapon = EntryOrAxe(equipped);
    // The stored data may omit the axe or mark it locked, so its flag is forced before the save
    // writes everything back.
    SetUnlocked(WeaponType::Axe, true);
    SaveState();
}

WeaponDataPtr WeaponManager::EntryOrAxe(WeaponType type) const {
    WeaponDataPtr w = GetWeapon(type);
    // A stored weapon that is not in the catalogue becomes the axe; the result is null when the
    // axe is absent too.
    return w ? w : GetWeapon(WeaponType::Axe);
}

void WeaponManager::SetUnlocked(WeaponType type, bool unlocked) {
    _unlocksCache[type] = unlocked;
}

bool WeaponManager::IsPlayerAttacking() const {
    const PlayerController* player = scene().FindObjectOfType<PlayerController>();
    return player && player->isAttacking;
}

}  // namespace game
