/*
 * Drives the heads-up display from two directions. Level, health and delivery counts are pushed in
 * by calls, while both red dots are recomputed in Awake and on every Update from the GameManager,
 * PlayerInventory and WeaponManager singletons. Delivery labels run on a timer: ShowDeliveredCount
 * starts a scale tween and schedules a clear by method name, which leads through a registered
 * handler to ClearMessage. Awake has to run before the first delivery because it registers those
 * names.
 */
#include "Scripts/interface/UIManager.h"

#include <algorithm>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/WidgetTweens.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/weapons/WeaponManager.h"

namespace game {

UIManager* UIManager::Instance = nullptr;

namespace {
eng::StaticReset::Entry resetInstance{[] { UIManager::Instance = nullptr; }};

// Longer than the pop, which takes 0.15 s up and 0.1 s back, so the label has settled before it
// clears.
constexpr float kDeliveredLabelSeconds = 1.2f;

// The delayed clear of a label is found by this name ("ClearMessageWood").
const char* ClearMethodName(ResourceType type) {
    // These strings must stay identical to the names registered in Awake, or the timer would not
    // reach the label's clear method.
    switch (type) {
        case ResourceType::Wood:
            return "ClearMessageWood";
        case ResourceType::Meat:
            return "ClearMessageMeat";
        case ResourceType::Gem:
            return "ClearMessageGem";
        case ResourceType::None:
            break;
    }
    // None has no label, so ShowDeliveredCount returns before it would ask for this name.
    return "";
}

// The dots pass through here every frame, so SetActive is called only on a real change.
void SetShown(const eng::Ref<eng::GameObject>& object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}
}  // namespace

void UIManager::Awake() {
    Instance = this;
    RegisterMethod("ClearMessageWood", [this] { ClearMessageWood(); });
    RegisterMethod("ClearMessageMeat", [this] { ClearMessageMeat(); });
    RegisterMethod("ClearMessageGem", [this] { ClearMessageGem(); });
    ShowDeathPopup(false);
    if (reviveButton) {
        // Kept so that OnDestroy unsubscribes from the button that was bound, whatever
        // reviveButton refers to by then.
        _boundReviveButton = reviveButton;
        _reviveSubscription = reviveButton->onClick.AddListener([this] { OnClickRevive(); });
    }
    RefreshMainRedDots();
}

void UIManager::Update() {
    // Polling shows a change of balance, stage or weapon without a notification to the HUD.
    RefreshMainRedDots();
}

void UIManager::OnDestroy() {
    if (_boundReviveButton) _boundReviveButton->onClick.RemoveListener(_reviveSubscription);
    // If a newer manager has taken over, destroying the older one must leave the newer one in
    // place.
    if (Instance == this) Instance = nullptr;
}

void UIManager::UpdateLevelExpUI(int level, int currentExp, int maxExp) {
    if (levelText) levelText->text = std::to_string(level);
    if (expSlider) {
        // The limit goes first so that the value meets the new range and not the previous level's.
        expSlider->SetMaxValue(static_cast<float>(maxExp));
        expSlider->SetValue(static_cast<float>(currentExp));
    }
    if (expText) expText->text = std::to_string(currentExp) + " / " + std::to_string(maxExp);
}

void UIManager::UpdateHPUI(int currentHp, int maxHp) {
    // A limit of 0 or less becomes 1, which keeps the bounds of the clamp in order and the
    // slider's range above zero: (5, 0) shows as 1/1 and (-3, 100) as 0/100.
    maxHp = std::max(1, maxHp);
    currentHp = std::clamp(currentHp, 0, maxHp);
    if (hpSlider) {
        eng::Slider& slider = *hpSlider;
        const float max = static_cast<float>(maxHp);
        // Setting the limit re-clamps the value, so it is touched only on a real change.
        if (!eng::Mathf::Approximately(slider.maxValue(), max)) slider.SetMaxValue(max);
        // When changes follow each other within hpTweenDuration, the running tween is stopped so
        // that two do not write the same slider.
        Tweens().Kill(&slider);
        eng::DOValue(Tweens(), slider, static_cast<float>(currentHp), hpTweenDuration)
            .SetEase(eng::Ease::OutCubic);
    }
    // The text jumps to the final number at once while the bar is still moving towards it.
    if (hpText) hpText->text = std::to_string(currentHp) + "/" + std::to_string(maxHp);
}

void UIManager::ShowDeliveredCount(ResourceType type, int count) {
    eng::Text* label = GetTextByType(type);
    if (!label) return;
    // ClearMessage switches the label's object off, so a delivery has to switch it on again.
    label->gameObject().SetActive(true);
    label->text = "+" + std::to_string(count);

    eng::Transform& t = label->transform();
    // A burst restarts the pop; the earlier pop must not shrink this one halfway.
    Tweens().Kill(&t);
    // Whatever scale the killed tween left, the pop starts from 0.8, grows to 1.2 and then settles
    // at 1.0.
    t.SetLocalScale(eng::Vector3(0.8f, 0.8f, 0.8f));
    // The settling tween is started later, from a callback, and the label may be gone by then; the
    // Ref can be tested where a plain reference could not.
    eng::Ref<eng::Transform> target(t);
    eng::TweenManager& tweens = Tweens();
    tweens.DOScale(t, 1.2f, 0.15f).SetEase(eng::Ease::OutBack).OnComplete([target, &tweens] {
        if (target) tweens.DOScale(*target, 1.0f, 0.1f).SetEase(eng::Ease::InSine);
    });

    const char* clear = ClearMethodName(type);
    // Without the cancel, the clear of an earlier delivery would blank this one: with deliveries
    // at 0 s and 1 s the label must clear at 2.2 s, not at 1.2 s. The name differs by type, so
    // wood does not postpone meat.
    CancelInvoke(clear);
    Invoke(clear, kDeliveredLabelSeconds);
}

void UIManager::ShowDeathPopup(bool on) {
    SetShown(deathPopup, on);
}

// Does not hide the popup itself; that takes a ShowDeathPopup(false) call.
void UIManager::OnClickRevive() {
    if (GameManager::Instance) GameManager::Instance->RevivePlayer();
}

void UIManager::RefreshMainRedDots() {
    RefreshEquipmentRedDot();
    RefreshStatRedDot();
}

void UIManager::RefreshEquipmentRedDot() {
    if (!weaponRedDot) return;
    SetShown(weaponRedDot, WeaponManager::Instance && WeaponManager::Instance->HasAnyUnlockable());
}

void UIManager::RefreshStatRedDot() {
    // With no dot to show, the walk over the stats is saved, which would otherwise run every
    // frame.
    if (!statRedDot) return;
    SetShown(statRedDot, IsAnyStatUpgradableNow());
}

// Each stat is held against the full balance, so true means that at least one stage can be bought,
// not that several can be bought together. With 30 meat and no gems, a stage at 40 meat is passed
// over and one at 30 meat gives true.
bool UIManager::IsAnyStatUpgradableNow() const {
    const GameManager* gm = GameManager::Instance;
    const PlayerInventory* inv = PlayerInventory::Instance;
    if (!gm || !inv) return false;
    const int meat = inv->GetAmount(ResourceType::Meat);
    const int gems = inv->GetAmount(ResourceType::Gem);
    for (StatType stat : kStatOrder) {
        if (!IsStatAvailableThisRank(*gm, stat)) continue;
        // Tested before the price, so that a cost reported for a maxed stat cannot light the dot.
        if (gm->GetStage(stat) >= gm->GetMaxStage(stat)) continue;
        const GameManager::Cost cost = gm->GetNextStageCost(stat);
        if (meat >= cost.first && gems >= cost.second) return true;
    }
    return false;
}

bool UIManager::IsStatAvailableThisRank(const GameManager& gm, StatType stat) {
    // A stat that has stages now is available at whatever rank; the rank lists below decide only
    // for a stat whose limit is not above 0. At rank 2, Crit with a limit of 5 is available and
    // Crit with a limit of 0 is not.
    if (gm.GetMaxStage(stat) > 0) return true;
    // The lists grow with the rank: MoveSpeed joins at 2, Regen at 3 and Crit at 4. A rank below 1
    // also lands in the default and admits every stat.
    switch (gm.currentRank) {
        case 1:
            return stat == StatType::Attack || stat == StatType::HP || stat == StatType::Capacity ||
                   stat == StatType::AttackSpeed;
        case 2:
            return stat != StatType::Regen && stat != StatType::Crit;
        case 3:
            return stat != StatType::Crit;
        default:
            return true;
    }
}

eng::Text* UIManager::GetTextByType(ResourceType type) const {
    switch (type) {
        case ResourceType::Wood:
            return woodCountText.get();
        case ResourceType::Meat:
            return meatCountText.get();
        case ResourceType::Gem:
            return gemCountText.get();
        case ResourceType::None:
            break;
    }
    return nullptr;
}

// Delayed calls go by name and carry no argument, so each resource type needs a method of its own.
void UIManager::ClearMessageWood() {
    ClearMessage(ResourceType::Wood);
}

void UIManager::ClearMessageMeat() {
    ClearMessage(ResourceType::Meat);
}

void UIManager::ClearMessageGem() {
    ClearMessage(ResourceType::Gem);
}

void UIManager::ClearMessage(ResourceType type) {
    eng::Text* label = GetTextByType(type);
    if (!label) return;
    label->text.clear();
    label->gameObject().SetActive(false);
}

void UIManager::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("woodCountText", woodCountText);
    visitor.Ref("meatCountText", meatCountText);
    visitor.Ref("gemCountText", gemCountText);
    visitor.Ref("levelText", levelText);
    visitor.Ref("expSlider", expSlider);
    visitor.Ref("expText", expText);
    visitor.Ref("hpSlider", hpSlider);
    visitor.Ref("hpText", hpText);
    visitor.Ref("deathPopup", deathPopup);
    visitor.Ref("reviveButton", reviveButton);
    visitor.Ref("weaponRedDot", weaponRedDot);
    visitor.Ref("statRedDot", statRedDot);
}

}  // namespace game
