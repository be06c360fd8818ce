/*
 * Shows the campfire's wood supply and the price still open at the gem deposit zone. The fuel
 * gauge is polled in Update from the banked wood and the current level's consumption. The price
 * panel follows two campfire events, subscribed in OnEnable and removed in OnDisable, while
 * SyncUpgradeUI reads the campfire's present state to cover changes that no event reported to this
 * object.
 */
#include "Scripts/campfire/CampfireUI.h"

#include <algorithm>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/inventory/PlayerInventory.h"

namespace game {

void CampfireUI::OnEnable() {
    if (campfire) {
        // Remembers whose events hold the two subscriptions, so OnDisable can remove them there.
        _subscribed = campfire;
        _toggleSub = campfire->OnUpgradeZoneToggleEvent.Add(
            [this](bool isOn, int target, int required) { HandleUpgradeZoneToggle(isOn, target, required); });
        _progressSub = campfire->OnUpgradeProgressEvent.Add([this](int target, int deposited, int required) {
            HandleUpgradeProgress(target, deposited, required);
        });
    }
    // Picks up a deposit zone that was opened before this object subscribed.
    SyncUpgradeUI();
}

void CampfireUI::Start() {
    SyncUpgradeUI();
}

void CampfireUI::OnDisable() {
    // Unsubscribe from the campfire we subscribed to, even if the field was changed since.
    if (_subscribed) {
        _subscribed->OnUpgradeZoneToggleEvent.Remove(_toggleSub);
        _subscribed->OnUpgradeProgressEvent.Remove(_progressSub);
    }
    _subscribed = nullptr;
    _toggleSub = {};
    _progressSub = {};
}

void CampfireUI::Update() {
    // The campfire hides its deposit zone at its own start without a notification; a gauge that started
    // first would otherwise keep the price panel up.
    if (campfire && upgradeZoneUI && upgradeZoneUI->activeSelf() != campfire->IsUpgradeZoneActive())
        SyncUpgradeUI();
    if (!campfire || !PlayerInventory::Instance) return;
    const int wood = PlayerInventory::Instance->GetAmount(ResourceType::Wood);
    const int perMinute = campfire->GetConsumeCountForLevel(campfire->currentLevel);
    const bool burning = campfire->IsBurning();
    // Strictly more than one minute's wood: at 4 per minute, a stock of 4 still shows the danger
    // colours and 5 does not.
    const bool plenty = wood > perMinute;

    if (fuelSlider) {
        // A full gauge stands for three minutes of wood: at 4 per minute the top is 12, and a
        // stock of 20 is clamped to it.
        const float top = static_cast<float>(3 * perMinute);
        fuelSlider->SetMinValue(0.0f);
        fuelSlider->SetMaxValue(top);
        fuelSlider->SetValue(std::clamp(static_cast<float>(wood), 0.0f, top));
    }
    if (fuelText) {
        // The bare count appears only while the fire burns with plenty banked. Otherwise the
        // minute's need is added, so 20 logs at 4 per minute read "20/4" when the fire is out. The
        // colour depends on the stock alone.
        fuelText->text =
            plenty && burning ? std::to_string(wood) : std::to_string(wood) + "/" + std::to_string(perMinute);
        fuelText->color = plenty ? normalTextColor : dangerTextColor;
    }
    if (fillImage) fillImage->color = plenty ? fillNormalColor : fillDangerColor;
}

void CampfireUI::SyncUpgradeUI() {
    if (!campfire) return;
    const bool active = campfire->IsUpgradeZoneActive();
    if (upgradeZoneUI && upgradeZoneUI->activeSelf() != active) upgradeZoneUI->SetActive(active);
    if (active) UpdateUpgradeGemText(campfire->GetRemainingGemsToPay());
}

void CampfireUI::HandleUpgradeZoneToggle(bool isOn, int /*targetLevel*/, int /*required*/) {
    if (upgradeZoneUI && upgradeZoneUI->activeSelf() != isOn) upgradeZoneUI->SetActive(isOn);
    // Asks the campfire for the remainder instead of using the full price from the event, because
    // part of it may already be deposited.
    if (isOn && campfire) UpdateUpgradeGemText(campfire->GetRemainingGemsToPay());
}

void CampfireUI::HandleUpgradeProgress(int /*targetLevel*/, int deposited, int required) {
    // With 12 of 30 gems deposited the text shows 18.
    UpdateUpgradeGemText(required - deposited);
}

void CampfireUI::UpdateUpgradeGemText(int remaining) {
    if (upgradeGemText) upgradeGemText->text = std::to_string(remaining);
}

void CampfireUI::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("campfire", campfire);
    visitor.Ref("fuelSlider", fuelSlider);
    visitor.Ref("fuelText", fuelText);
    visitor.Ref("fillImage", fillImage);
    visitor.Ref("upgradeZoneUI", upgradeZoneUI);
    visitor.Ref("upgradeGemText", upgradeGemText);
}

}  // namespace game
