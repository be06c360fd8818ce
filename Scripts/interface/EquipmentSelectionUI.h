#pragma once
// The equipment panel: one EquipmentSlotUI row per catalogue weapon, built from the row template
// under contentRoot the first time the panel opens, and redrawn on every opening and whenever the
// equipped weapon changes while the panel is open.
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace eng {
class Prefab;
class ReferenceVisitor;
class Transform;
}  // namespace eng

namespace game {

class EquipmentSlotUI;
class WeaponManager;

class EquipmentSelectionUI : public eng::Behaviour {
public:
    eng::Ref<WeaponManager> weaponManager;    // its catalogue is listed
    const eng::Prefab* slotPrefab = nullptr;  // row template carrying an EquipmentSlotUI
    eng::Ref<eng::Transform> contentRoot;     // receives the rows
    // One per catalogue entry, in catalogue order (null where the template has no row component).
    std::vector<eng::Ref<EquipmentSlotUI>> slots;

    void OpenPanel();   // activates the panel's object
    void ClosePanel();  // deactivates it
    // Creates the rows unless contentRoot already has children (then they are taken as built).
    void BuildIfNeeded();
    // Redraws every row that exists and has a weapon.
    void RefreshAll();

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void OnEnable() override;   // builds if needed, follows the equipped weapon, redraws
    void OnDisable() override;  // stops following

private:
    eng::Ref<WeaponManager> _subscribedTo;
    eng::Subscription _weaponChanged;
};

}  // namespace game
