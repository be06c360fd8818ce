/*
 * Draws one weapon's row and turns its two clicks into weapon manager calls. Bind sets the weapon,
 * the fixed parts and the handlers; RefreshState can then run at any time, since it reads unlock
 * state, level and bank afresh and keeps no copy of them. A successful click ends by redrawing the
 * whole list, because one row's change can alter the others. The name is written apart from the
 * state, by Bind and on enabling or a language switch.
 */
#include "Scripts/interface/EquipmentSlotUI.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/interface/EquipmentSelectionUI.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/texts/GameTexts.h"
#include "Scripts/weapons/WeaponManager.h"

namespace game {
namespace {

void SetShown(eng::GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

void SetShown(const eng::Ref<eng::GameObject>& object, bool on) {
    SetShown(object.get(), on);
}

void PlayEquipmentSound() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(EquipmentSlotUI::kEquipmentSfx);
}

}  // namespace

// With five children a count of 3 shows indexes 0 to 2. A count above the number of children shows
// them all, and zero or less shows none.
void EquipmentSlotUI::SetStars(eng::Transform* root, int count) {
    if (!root) return;
    for (int i = 0; i < root->childCount(); ++i) {
        eng::GameObject& star = root->GetChild(i)->gameObject();
        const bool on = i < count;
        if (star.activeSelf() != on) star.SetActive(on);
    }
}

void EquipmentSlotUI::Bind(const WeaponDataPtr& weapon) {
    data = weapon;
    // A null weapon leaves the icon, name and stars as they were; RefreshState then hides all four
    // states, and the click handlers return early.
    if (data) {
        if (iconImage && data->weaponIcon) iconImage->sprite = data->weaponIcon;
        ShowName();
        SetStars(attackStarsRoot.get(), data->attackMultiplier);
        SetStars(speedStarsRoot.get(), data->attackSpeedMultiplier);
    }
    RefreshState();
    // The template may carry actions of its own; these rows answer only to their handlers. The
    // handlers hold the row by Ref, so a button that outlives its row calls nothing.
    const eng::Ref<EquipmentSlotUI> self = this;
    if (purchaseButton) {
        // Clearing first also makes Bind repeatable: without it, a second Bind would make one
        // click run the handler twice.
        purchaseButton->onClick.RemoveAllListeners();
        purchaseButton->onClick.AddListener([self] {
            if (self) self->OnClickPurchase();
        });
    }
    if (equipButton) {
        equipButton->onClick.RemoveAllListeners();
        equipButton->onClick.AddListener([self] {
            if (self) self->OnClickEquip();
        });
    }
}

void EquipmentSlotUI::OnEnable() {
    // The handler captures a plain this, so OnDisable has to remove it before the row goes away.
    // RefreshState is needed too, as the locked and free texts depend on the language.
    _languageChanged = GameTexts::OnLanguageChanged.Add([this](Language) {
        ShowName();
        RefreshState();
    });
    // A switch made while the row was hidden shows when it comes back.
    ShowName();
}

void EquipmentSlotUI::OnDisable() {
    GameTexts::OnLanguageChanged.Remove(_languageChanged);
}

// Does nothing while data is null, since the row can be enabled before Bind has given it a weapon.
void EquipmentSlotUI::ShowName() {
    if (nameText && data) nameText->text = GameTexts::Get(WeaponNameKey(data->type));
}

void EquipmentSlotUI::RefreshState() {
    // All four are hidden first and each path below shows at most one, so no earlier state can
    // linger next to the new one.
    SetShown(lockedObject, false);
    SetShown(purchaseObject, false);
    SetShown(equipObject, false);
    SetShown(equippedObject, false);
    const WeaponManager* manager = WeaponManager::Instance;
    if (!data || !manager) return;  // nothing to tell without a weapon and its unlock state

    // Ownership is tested before level, so an unlocked weapon stays usable even if the player's
    // level is below its requirement.
    if (manager->IsUnlocked(data)) {
        SetShown(manager->currentWeapon == data ? equippedObject : equipObject, true);
        return;
    }

    // Without a GameManager the level counts as 0, so a weapon that requires level 1 or more shows
    // as locked. For a required level of 5, level 4 is locked and level 5 can buy.
    const int level = GameManager::Instance ? GameManager::Instance->playerLevel : 0;
    if (level < data->requiredLevel) {
        SetShown(lockedObject, true);
        if (lockedText)
            lockedText->text =
                GameTexts::Format(TextKey::EquipmentLocked, {std::to_string(data->requiredLevel)});
        return;
    }

    SetShown(purchaseObject, true);
    if (costText) {
        // A price of zero or less is free, and the bank is not consulted.
        if (data->costAmount <= 0) {
            costText->text = GameTexts::Get(TextKey::EquipmentFree);
            costText->color = enoughColor;
        } else {
            const PlayerInventory* inventory = PlayerInventory::Instance;
            // Without a bank nothing can be paid, so the price reads as short.
            const bool enough = inventory && inventory->GetAmount(data->costResource) >= data->costAmount;
            costText->text = std::to_string(data->costAmount);
            costText->color = enough ? enoughColor : notEnoughColor;
        }
    }
    if (costIcon) {
        const bool gem = data->costResource == ResourceType::Gem;
        const bool meat = data->costResource == ResourceType::Meat;
        // Only gem and meat have a sprite here. For another resource the icon is hidden, so that
        // the sprite of an earlier draw is not shown beside the wrong price.
        if (gem || meat) costIcon->sprite = gem ? gemSprite : meatSprite;
        SetShown(&costIcon->gameObject(), gem || meat);
    }
}

void EquipmentSlotUI::OnClickPurchase() {
    WeaponManager* manager = WeaponManager::Instance;
    if (!data || !manager) return;
    // TryOpen decides by itself whether the purchase goes through, whatever the row last showed.
    // On failure only this row is redrawn, to match the current level and bank.
    if (!manager->TryOpen(data)) {
        eng::Log::Info("Purchase failed for " + data->weaponName);
        RefreshState();
        return;
    }
    eng::Log::Info("Purchased " + data->weaponName);
    PlayEquipmentSound();
    // The row redraws itself first, so it is right even when no EquipmentSelectionUI is found. The
    // others follow because a payment can make their prices unaffordable.
    RefreshState();
    RefreshList();
}

void EquipmentSlotUI::OnClickEquip() {
    // Looked up on each click, so no player reference has to be kept. Without a player in the
    // scene the attack check is passed over.
    const PlayerController* player = scene().FindObjectOfType<PlayerController>();
    if (player && player->isAttacking) {
        eng::Log::Info("공격 중에는 장비를 바꿀 수 없습니다.");
        return;
    }
    WeaponManager* manager = WeaponManager::Instance;
    // Unlock state is tested again here, so a click cannot equip a locked weapon even if the
    // button is reachable.
    if (!data || !manager || !manager->IsUnlocked(data)) return;
    manager->Equip(data);
    PlayEquipmentSound();
    // Both rows affected need a redraw: the weapon equipped before gets its equip button back, and
    // this one shows as equipped.
    RefreshList();
}

void EquipmentSlotUI::RefreshList() {
    if (EquipmentSelectionUI* list = scene().FindObjectOfType<EquipmentSelectionUI>()) list->RefreshAll();
}

void EquipmentSlotUI::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("iconImage", iconImage);
    visitor.Ref("nameText", nameText);
    visitor.Ref("attackStarsRoot", attackStarsRoot);
    visitor.Ref("speedStarsRoot", speedStarsRoot);
    visitor.Ref("lockedObject", lockedObject);
    visitor.Ref("lockedText", lockedText);
    visitor.Ref("purchaseObject", purchaseObject);
    visitor.Ref("costIcon", costIcon);
    visitor.Ref("costText", costText);
    visitor.Ref("purchaseButton", purchaseButton);
    visitor.Ref("equipObject", equipObject);
    visitor.Ref("equipButton", equipButton);
    visitor.Ref("equippedObject", equippedObject);
    visitor.Asset("meatSprite", meatSprite);
    visitor.Asset("gemSprite", gemSprite);
}

}  // namespace game
