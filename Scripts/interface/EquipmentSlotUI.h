#pragma once
// One row of the equipment list: the weapon's icon, name (in the shown language), attack and speed stars, and
// exactly one of four states: locked by level ("Lv n"), purchasable (price coloured by what the bank holds,
// or "Free"), equippable, or equipped. Its buy and equip buttons go through the weapon manager.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/Sprite.h"
#include "Scripts/weapons/WeaponData.h"

namespace eng {
class Button;
class GameObject;
class Image;
class ReferenceVisitor;
class Text;
class Transform;
}  // namespace eng

namespace game {

class EquipmentSlotUI : public eng::Behaviour {
public:
    // Effect played when a weapon is bought or equipped (AudioManager's list).
    static constexpr int kEquipmentSfx = 15;

    eng::Ref<eng::Image> iconImage;
    eng::Ref<eng::Text> nameText;
    eng::Ref<eng::Transform> attackStarsRoot;  // its children are the attack stars, in order
    eng::Ref<eng::Transform> speedStarsRoot;   // its children are the speed stars, in order
    eng::Ref<eng::GameObject> lockedObject;    // shown while the player's level is too low
    eng::Ref<eng::Text> lockedText;            // "Lv {required level}"; may be unset
    eng::Ref<eng::GameObject> purchaseObject;  // shown while the weapon can be bought at this level
    eng::Ref<eng::Image> costIcon;             // may be unset
    eng::Ref<eng::Text> costText;              // the price or "Free"; may be unset
    eng::Ref<eng::Button> purchaseButton;
    eng::Ref<eng::GameObject> equipObject;  // shown for an unlocked weapon that is not equipped
    eng::Ref<eng::Button> equipButton;
    eng::Ref<eng::GameObject> equippedObject;  // shown for the equipped weapon
    eng::Sprite meatSprite;                    // price icons
    eng::Sprite gemSprite;
    WeaponDataPtr data;                              // set by Bind
    eng::Color enoughColor{1.0f, 1.0f, 1.0f, 1.0f};  // affordable price, and "Free"
    eng::Color notEnoughColor{1.0f, 0.0f, 0.0f, 1.0f};

    // Shows weapon's icon, name and stars, redraws the state and makes the two buttons call this
    // row's handlers only (earlier click actions are removed).
    void Bind(const WeaponDataPtr& weapon);
    // Redraws which of the four states shows, from the weapon manager, the level and the bank.
    void RefreshState();
    // Buy: unlocks through the manager (which takes the price), never equips.
    void OnClickPurchase();
    // Equip: refused while the player is mid-attack.
    void OnClickEquip();

    // Shows the first `count` children of root and hides the rest.
    static void SetStars(eng::Transform* root, int count);

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void OnEnable() override;  // follows the shown language
    void OnDisable() override;

private:
    // The list in the scene redraws every row after a purchase or an equip from this row.
    void RefreshList();
    void ShowName();

    eng::Subscription _languageChanged;
};

}  // namespace game
