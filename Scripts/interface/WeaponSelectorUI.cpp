/*
 * Turns a tap on a weapon button into an Equip call, then marks the weapon the manager reports as
 * current. Awake makes the click bindings, Start sets the first mark, and both Start and the taps
 * switch marks through UpdateButtonSelection.
 */
#include "Scripts/interface/WeaponSelectorUI.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/UI/Button.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/weapons/WeaponManager.h"

namespace game {

void WeaponSelectorUI::Awake() {
    for (const WeaponButton& entry : weaponButtons) {
        if (!entry.button) continue;
        // The handler holds its own copy of the weapon pointer, so it does not depend on the list
        // entry staying in place.
        WeaponDataPtr weapon = entry.weaponData;
        _bindings.push_back({entry.button, entry.button->onClick.AddListener(
                                               [this, weapon] { OnClick_EquipWeapon(weapon); })});
    }
}

void WeaponSelectorUI::Start() {
    // With no player, manager or current weapon, the marks stay as they were.
    if (!player || !WeaponManager::Instance || !WeaponManager::Instance->currentWeapon) return;
    UpdateButtonSelection(WeaponManager::Instance->currentWeapon);
}

void WeaponSelectorUI::OnDestroy() {
    // The handlers capture this and must not outlive the bar; a button that is already gone is
    // passed over.
    for (Binding& binding : _bindings)
        if (binding.button) binding.button->onClick.RemoveListener(binding.subscription);
    _bindings.clear();
}

void WeaponSelectorUI::OnClick_EquipWeapon(const WeaponDataPtr& selectedWeapon) {
    WeaponManager* manager = WeaponManager::Instance;
    if (!manager) {
        UpdateButtonSelection(selectedWeapon);
        return;
    }
    manager->Equip(selectedWeapon);
    // The mark follows what the player holds: a refused tap (mid-attack, locked) keeps the old mark.
    UpdateButtonSelection(manager->currentWeapon);
}

void WeaponSelectorUI::UpdateButtonSelection(const WeaponDataPtr& selectedWeapon) {
    for (const WeaponButton& entry : weaponButtons) {
        eng::GameObject* mark = entry.selectedMarkObject.get();
        // Marks are set and cleared in one pass, so the old mark goes off without a record of
        // which one it was. Entries that share a weapon are marked together.
        const bool on = entry.weaponData == selectedWeapon;
        if (mark && mark->activeSelf() != on) mark->SetActive(on);
    }
}

void WeaponSelectorUI::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("player", player);
    // An empty list has no entries to name, so the list itself is reported with false; otherwise a
    // bar without buttons would leave no trace in the visit.
    if (weaponButtons.empty()) visitor.Reference("weaponButtons", false);
    for (const WeaponButton& entry : weaponButtons) {
        visitor.Asset("weaponButtons.weaponData", entry.weaponData);
        visitor.Ref("weaponButtons.button", entry.button);
        visitor.Ref("weaponButtons.selectedMarkObject", entry.selectedMarkObject);
    }
}

}  // namespace game
