#pragma once
// The simple weapon bar: one button per weapon; a tap equips that weapon through the weapon manager
// and marks the button of the weapon held afterwards (a refused tap leaves the old mark).
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Scripts/weapons/WeaponData.h"

namespace eng {
class Button;
class GameObject;
class ReferenceVisitor;
}  // namespace eng

namespace game {

class PlayerController;

class WeaponSelectorUI : public eng::Behaviour {
public:
    struct WeaponButton {
        WeaponDataPtr weaponData;
        eng::Ref<eng::Button> button;
        eng::Ref<eng::GameObject> selectedMarkObject;  // may be unset
    };

    eng::Ref<PlayerController> player;
    std::vector<WeaponButton> weaponButtons;

    // Equips through the manager, then marks its current weapon (the tapped one without a manager).
    void OnClick_EquipWeapon(const WeaponDataPtr& selectedWeapon);
    // Shows each button's mark exactly when its weapon is selectedWeapon.
    void UpdateButtonSelection(const WeaponDataPtr& selectedWeapon);

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Awake() override;      // binds every button to OnClick_EquipWeapon with its weapon
    void Start() override;      // marks the manager's current weapon (when the player is set)
    void OnDestroy() override;  // gives the click bindings back

private:
    struct Binding {
        eng::Ref<eng::Button> button;
        eng::Subscription subscription;
    };
    std::vector<Binding> _bindings;
};

}  // namespace game
