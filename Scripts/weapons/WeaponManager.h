#pragma once
// The weapon singleton: holds the catalogue, knows which weapons are unlocked, unlocks a weapon when
// the player's level suffices and the price is paid, equips unlocked weapons (never mid-attack) and
// keeps its state in the store, both as the JSON record and in the older per-key form.
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Scripts/common/WeaponType.h"
#include "Scripts/weapons/WeaponData.h"

namespace game {

class WeaponManager : public eng::Behaviour {
public:
    static WeaponManager* Instance;  // reset by eng::StaticReset

    // The catalogue, in the order of the equipment list and of stored lists. Set before the
    // manager wakes (its state is loaded at creation).
    std::vector<WeaponDataPtr> weaponDataList;
    WeaponDataPtr currentWeapon;   // null only with a catalogue without an axe
    eng::Event<> OnWeaponChanged;  // after every successful Equip

    static inline const std::string KEY_EQUIPPED = "HWL_EquippedWeapon";
    static inline const std::string KEY_UNLOCK_PREFIX = "HWL_WeaponUnlocked_";
    static inline const std::string KEY_WEAPON_STATE = "HWL_WeaponState_V1";

    // Level of the progression singleton; 0 without one.
    int PlayerLevel() const;
    // First catalogue entry of that type, or null.
    WeaponDataPtr GetWeapon(WeaponType type) const;
    // The stored flag when the type has one; otherwise true exactly for the axe. False for null.
    bool IsUnlocked(const WeaponDataPtr& w) const;
    bool IsUnlocked(WeaponType type) const;
    // Whether w could be unlocked now; otherwise `reason` is "이미 오픈됨", "레벨 {n} 필요" or "재화 부족".
    bool CanOpen(const WeaponDataPtr& w, std::string& reason) const;
    // Unlocks w and takes its price (all or nothing); does not equip.
    bool TryOpen(const WeaponDataPtr& w);
    // Equips an unlocked weapon, saves and raises OnWeaponChanged. Refused while the player attacks.
    void Equip(const WeaponDataPtr& w);
    // Some catalogue entry passes CanOpen (the HUD's equipment red dot).
    bool HasAnyUnlockable() const;
    float GetAttackMultiplier() const;       // current weapon's attackMultiplier; 1 without one
    float GetAttackSpeedMultiplier() const;  // its attackSpeedMultiplier x (1 + max(0, stat) / 100)

    // Writes all three forms and flushes.
    void SaveState();
    // Reads the JSON record, or the older keys when it is absent; then saves (converting old stores).
    void LoadState();
    void Save() { SaveState(); }
    void Load() { LoadState(); }

protected:
    void Awake() override;  // registers Instance (or destroys its own object), loads, unlocks the axe
    void OnDestroy() override;

private:
    enum class OpenBlock { None, Invalid, AlreadyOpen, Level, Funds };
    // CanOpen without building the reason text: the HUD asks every frame.
    OpenBlock CheckOpen(const WeaponDataPtr& w) const;
    WeaponDataPtr EntryOrAxe(WeaponType type) const;
    void SetUnlocked(WeaponType type, bool unlocked);
    // The player's attack flag; false while there is no player in the scene.
    bool IsPlayerAttacking() const;

    std::map<WeaponType, bool> _unlocksCache;
};

}  // namespace game
