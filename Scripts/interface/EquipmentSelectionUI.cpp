/*
 * Keeps the weapon rows in step with the weapon manager while the panel is active. Opening and
 * closing only switch the object on and off; OnEnable and OnDisable then do the real work, so
 * switching the object by other means works the same way.
 */
#include "Scripts/interface/EquipmentSelectionUI.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Scripts/interface/EquipmentSlotUI.h"
#include "Scripts/weapons/WeaponManager.h"

namespace game {

void EquipmentSelectionUI::OpenPanel() {
    gameObject().SetActive(true);
}

void EquipmentSelectionUI::ClosePanel() {
    gameObject().SetActive(false);
}

void EquipmentSelectionUI::OnEnable() {
    BuildIfNeeded();
    // Followed on every opening, so an equip made elsewhere while the panel shows is never missed.
    if (WeaponManager* manager = WeaponManager::Instance) {
        // The manager is remembered so that OnDisable removes the handler from the same one, even
        // if Instance has changed by then. The handler captures a plain this and must not stay
        // registered after the panel closes.
        _subscribedTo = manager;
        _weaponChanged = manager->OnWeaponChanged.Add([this] { RefreshAll(); });
    }
    RefreshAll();
}

void EquipmentSelectionUI::OnDisable() {
    if (_subscribedTo) _subscribedTo->OnWeaponChanged.Remove(_weaponChanged);
    _subscribedTo = nullptr;
    _weaponChanged = {};
}

void EquipmentSelectionUI::BuildIfNeeded() {
    // Children already present end the build before slots is filled, so RefreshAll then reaches
    // only rows that slots already holds.
    if (!contentRoot || contentRoot->childCount() > 0) return;
    if (!weaponManager) return;
    const std::vector<WeaponDataPtr>& catalogue = weaponManager->weaponDataList;
    // Sized up front so that indexes match the catalogue: three weapons whose second row fails
    // give row, null, row.
    slots.assign(catalogue.size(), nullptr);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        eng::GameObject* row = scene().Instantiate(slotPrefab, contentRoot.get());
        EquipmentSlotUI* slot = row ? row->GetComponent<EquipmentSlotUI>() : nullptr;
        if (!slot) continue;
        slot->Bind(catalogue[i]);
        slots[i] = slot;
    }
}

void EquipmentSelectionUI::RefreshAll() {
    for (const eng::Ref<EquipmentSlotUI>& slot : slots)
        if (slot && slot->data) slot->RefreshState();
}

void EquipmentSelectionUI::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("weaponManager", weaponManager);
    visitor.Template("slotPrefab", slotPrefab);
    visitor.Ref("contentRoot", contentRoot);
}

}  // namespace game
