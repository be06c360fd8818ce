/*
 * Draws one stat row and sells its next stage. Init hooks the buy button to OnClickUpgrade, and
 * Refresh pulls stage, value and price from GameManager and the balances from PlayerInventory, so
 * the row keeps no game numbers of its own. A click goes through TryUpgradeStat; a success redraws
 * through the owning popup, which reaches the other rows too. The title takes a separate path and
 * is rewritten on a language change while the row is enabled.
 */
#include "Scripts/interface/StatUpgradeItem.h"

#include <cmath>
#include <cstdio>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Math/Mathf.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/interface/UpgradePopup.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/texts/GameTexts.h"

namespace game {
namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

void SetText(const eng::Ref<eng::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void StatUpgradeItem::Start() {
    // Without a sprite the icon keeps the image it already has.
    if (statIcon && statIconSprite) statIcon->sprite = statIconSprite;
}

void StatUpgradeItem::OnEnable() {
    // A fixed displayName does not depend on the language, so there is nothing to listen for; Init
    // writes that title.
    if (!displayNameKey) return;
    _languageChanged = GameTexts::OnLanguageChanged.Add([this](Language) { ShowName(); });
    // A language change made while the row was disabled was not heard, so the title is written
    // again on enabling.
    ShowName();
}

void StatUpgradeItem::OnDisable() {
    GameTexts::OnLanguageChanged.Remove(_languageChanged);
}

void StatUpgradeItem::ShowName() {
    SetText(statNameText, displayNameKey ? GameTexts::Get(*displayNameKey) : displayName);
}

void StatUpgradeItem::OnDestroy() {
    // The click handler captures this, so it is taken off before the row goes.
    if (_boundButton) _boundButton->onClick.RemoveListener(_clickSubscription);
}

void StatUpgradeItem::Init(UpgradePopup* popup) {
    owner = popup;
    ShowName();
    // A second Init must not make one tap buy two stages.
    if (_boundButton) _boundButton->onClick.RemoveListener(_clickSubscription);
    // Remembered apart from upgradeButton, so that the removal reaches the button that was bound
    // even if the public field is changed later.
    _boundButton = upgradeButton;
    if (upgradeButton) _clickSubscription = upgradeButton->onClick.AddListener([this] { OnClickUpgrade(); });
    Refresh();
}

bool StatUpgradeItem::IsStatAvailableThisRank(const GameManager& gm) const {
    // The HUD's stat dot uses the same rule, which keeps the dot and the rows in agreement about
    // which stats count.
    return UIManager::IsStatAvailableThisRank(gm, statType);
}

void StatUpgradeItem::Refresh() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;

    const bool available = IsStatAvailableThisRank(*gm);
    // A hidden row is still refreshed by its popup, and this is how it comes back once its stat
    // becomes available.
    if (gameObject().activeSelf() != available) gameObject().SetActive(available);
    if (!available) return;

    const int stage = gm->GetStage(statType);
    const int max = gm->GetMaxStage(statType);
    SetText(stageText, std::to_string(stage) + "/" + std::to_string(max));

    // Regen at stage 0 shows the base stat; the other stats, and Regen from stage 1, show the
    // value of their current stage.
    const float value = (statType == StatType::Regen && stage == 0)
                            ? gm->baseStat.regen
                            : gm->GetStageUpgradeValue(statType, stage);
    SetText(valueText, "+" + Fmt(value));

    // first is the meat price and second the gem price. A zero price hides its part: at stage 3 of
    // 5 with a cost of 20 and 0, the meat part and costRoot show and the gem part does not. At the
    // last stage all three are hidden.
    const GameManager::Cost cost = gm->GetNextStageCost(statType);
    const bool canUpgrade = stage < max;
    const bool showMeat = canUpgrade && cost.first > 0;
    const bool showGem = canUpgrade && cost.second > 0;
    SetShown(meatCostRoot, showMeat);
    SetShown(gemCostRoot, showGem);
    SetShown(costRoot, showMeat || showGem);
    SetText(meatCostText, std::to_string(cost.first));
    SetText(gemCostText, std::to_string(cost.second));

    const PlayerInventory* inventory = PlayerInventory::Instance;
    const int meat = inventory ? inventory->GetAmount(ResourceType::Meat) : 0;
    const int gems = inventory ? inventory->GetAmount(ResourceType::Gem) : 0;
    // The inventory is tested as well as the balances, since a free stage would pass with both
    // balances at 0 and no bank.
    const bool affordable = canUpgrade && inventory && meat >= cost.first && gems >= cost.second;

    // Each currency is judged alone: with 50 meat and 1 gem against a price of 30 and 2, the meat
    // price gets affordableColor and the gem price notEnoughColor. A maxed stat is decided first,
    // so it is dimmed even without a bank.
    auto priceColor = [&](int balance, int price) {
        if (!canUpgrade) return disabledColor;
        if (!inventory) return notEnoughColor;
        return balance < price ? notEnoughColor : affordableColor;
    };
    if (meatCostText) meatCostText->color = priceColor(meat, cost.first);
    if (gemCostText) gemCostText->color = priceColor(gems, cost.second);

    if (upgradeButton) upgradeButton->interactable = affordable;
    SetShown(redDot, affordable);
}

void StatUpgradeItem::OnClickUpgrade() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // The answer here counts, not the button's state, which dates from the last Refresh; a refusal
    // redraws the row so that it shows the present state.
    if (!gm->TryUpgradeStat(statType)) {
        Refresh();
        return;
    }
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(UpgradePopup::kStatUpgradeSfx);
    // Without its screen the row still shows the purchase.
    if (owner)
        owner->RefreshAll();
    else
        Refresh();
}

std::string StatUpgradeItem::Fmt(float v) {
    // A value within 0.001 of a whole number counts as whole, so float noise such as 2.9999 reads
    // as 3.
    const float whole = eng::Mathf::Round(v);
    const bool isWhole = std::fabs(v - whole) < 0.001f;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, isWhole ? "%.0f" : "%.2f", static_cast<double>(isWhole ? whole : v));
    std::string text = buffer;
    if (!isWhole) {
        // At most two decimals, trailing zeros (and a bare point) dropped.
        const std::size_t last = text.find_last_not_of('0');
        // "2.50" ends its last nonzero digit at the 5 and becomes "2.5". For 2.998 the buffer
        // holds "3.00", the search stops at the point, and the point is cut too, leaving "3".
        text.erase(text[last] == '.' ? last : last + 1);
    }
    if (text == "-0") text = "0";  // a tiny negative value reads as plain 0
    return text;
}

void StatUpgradeItem::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("statIcon", statIcon);
    visitor.Asset("statIconSprite", statIconSprite);
    visitor.Ref("statNameText", statNameText);
    visitor.Ref("valueText", valueText);
    visitor.Ref("stageText", stageText);
    visitor.Ref("costRoot", costRoot);
    visitor.Ref("meatCostRoot", meatCostRoot);
    visitor.Ref("meatCostText", meatCostText);
    visitor.Ref("gemCostRoot", gemCostRoot);
    visitor.Ref("gemCostText", gemCostText);
    visitor.Ref("upgradeButton", upgradeButton);
    visitor.Ref("redDot", redDot);
}

}  // namespace game
