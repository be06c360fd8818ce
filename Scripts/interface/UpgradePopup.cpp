/*
 * Runs the upgrade screen around one redraw, RefreshAll, fed by the singletons. Awake binds the
 * buttons and gives each row this popup as its owner; from then on opening the screen, a row's
 * successful purchase and a rank-up attempt all lead to that redraw. It lets the rows refresh
 * themselves first and hides them afterwards if a rank-up is ready, an order that must be kept.
 * The popup's own click subscriptions sit in one list, which OnDestroy walks to undo them.
 */
#include "Scripts/interface/UpgradePopup.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Math/Mathf.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/interface/StatUpgradeItem.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/texts/GameTexts.h"

namespace game {
namespace {

// Takes a plain pointer because callers pass the address of a row's or star's own game object as
// well as objects held in a Ref.
void SetShown(eng::GameObject* object, bool on) {
    if (object && object->activeSelf() != on) object->SetActive(on);
}

void SetText(const eng::Ref<eng::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

// Brings the HUD's dot up to date at once instead of at the HUD's next Update.
void RefreshHudStatDot() {
    if (UIManager::Instance) UIManager::Instance->RefreshStatRedDot();
}

}  // namespace

void UpgradePopup::Awake() {
    Bind(openButton, [this] { Show(true); });
    Bind(closeButton, [this] { Show(false); });
    // The rows are bound here, once, so that opening the screen later only has to redraw them.
    for (StatUpgradeItem* row : Rows())
        if (row) row->Init(this);
    Bind(rankUpButton, [this] { OnClickRankUp(); });
    Show(false);
}

void UpgradePopup::OnDestroy() {
    // The handlers capture this, so they are taken off before the popup goes; a button that no
    // longer exists is passed over.
    for (Binding& binding : _bindings)
        if (binding.button) binding.button->onClick.RemoveListener(binding.subscription);
    _bindings.clear();
}

void UpgradePopup::Bind(const eng::Ref<eng::Button>& button, std::function<void()> handler) {
    // An unset button leaves no binding, so the screen works without that control and OnDestroy
    // has nothing to undo for it.
    if (!button) return;
    _bindings.push_back({button, button->onClick.AddListener(std::move(handler))});
}

// Built anew from the references on each call, so the plain pointers are meant for immediate use
// and not for keeping.
std::array<StatUpgradeItem*, 7> UpgradePopup::Rows() const {
    return {attackItem.get(), hpItem.get(),   capacityItem.get(),   moveItem.get(),
            regenItem.get(),  critItem.get(), attackSpeedItem.get()};
}

void UpgradePopup::Show(bool on) {
    SetShown(panel.get(), on);
    // Closing skips the redraw; whatever changes while the panel is hidden is picked up at the
    // next opening.
    if (on) RefreshAll();
}

void UpgradePopup::SetStatRowsVisible(bool on) {
    if (on) return;  // each row's own refresh decides whether it shows
    // The hiding is not lasting: the next RefreshAll runs each row's Refresh, which shows the row
    // again if its stat is available.
    for (StatUpgradeItem* row : Rows())
        if (row) SetShown(&row->gameObject(), false);
}

// Says nothing about the price: the rank-up section also appears when the bank cannot pay, with
// its button off. A missing progression singleton reads as not ready.
bool UpgradePopup::IsRankUpReady() {
    const GameManager* gm = GameManager::Instance;
    return gm && gm->IsAllStatsMaxedInCurrentRank() && gm->HasRankUpFrom(gm->currentRank);
}

void UpgradePopup::RefreshAll() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    const int rank = gm->currentRank;

    SetText(rankText, GameTexts::Format(TextKey::UpgradeRank, {std::to_string(rank)}));
    // At rank 3 with five stars, stars 0, 1 and 2 show; a rank above the number of stars shows
    // them all.
    for (std::size_t i = 0; i < rankStars.size(); ++i)
        if (rankStars[i]) SetShown(&rankStars[i]->gameObject(), static_cast<int>(i) < rank);
    // One bonus, rounded to a whole percent, serves both the attack and the health label.
    const std::string bonus = "+" + std::to_string(eng::Mathf::RoundToInt(gm->GetRankBonusPercent())) + "%";
    SetText(rankBonusAtkText, bonus);
    SetText(rankBonusHpText, bonus);

    // Without a bank both balance labels keep their last text.
    if (const PlayerInventory* inventory = PlayerInventory::Instance) {
        SetText(meatOwnText, std::to_string(inventory->GetAmount(ResourceType::Meat)));
        SetText(gemOwnText, std::to_string(inventory->GetAmount(ResourceType::Gem)));
    }

    // Must come before SetStatRowsVisible: Refresh activates a row whose stat is available, so
    // rows hidden earlier would reappear beside the rank-up section.
    for (StatUpgradeItem* row : Rows())
        if (row) row->Refresh();

    const bool ready = IsRankUpReady();
    SetStatRowsVisible(!ready);
    SetShown(rankUpSection.get(), ready);
    // Price, button and dot are written only while the section shows; they may hold old values
    // when it is hidden, and are renewed in the same pass that shows it again.
    if (ready) {
        const GameManager::Cost cost = gm->GetRankUpCost(rank);
        SetText(rankUpCostMeatText, std::to_string(cost.first));
        SetText(rankUpCostGemText, std::to_string(cost.second));
        const bool affordable = gm->CanAffordRankUp();
        if (rankUpButton) rankUpButton->interactable = affordable;
        SetShown(rankUpRedDot.get(), affordable);
    }

    RefreshHudStatDot();
}

void UpgradePopup::OnClickRankUp() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // The purchase stands to the left of &&, so it is carried out even without an AudioManager;
    // with the operands swapped, ranking up would depend on sound being present.
    if (gm->TryRankUpWithCost() && AudioManager::Instance) AudioManager::Instance->PlaySFX(kRankUpSfx);
    RefreshAll();
    RefreshHudStatDot();
}

// Rows are named here only as components; their labels and buttons are named by each row's own
// VisitReferences.
void UpgradePopup::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("openButton", openButton);
    visitor.Ref("panel", panel);
    visitor.Ref("closeButton", closeButton);
    visitor.Ref("rankText", rankText);
    visitor.List("rankStars", rankStars);
    visitor.Ref("rankBonusAtkText", rankBonusAtkText);
    visitor.Ref("rankBonusHpText", rankBonusHpText);
    visitor.Ref("attackItem", attackItem);
    visitor.Ref("hpItem", hpItem);
    visitor.Ref("capacityItem", capacityItem);
    visitor.Ref("moveItem", moveItem);
    visitor.Ref("regenItem", regenItem);
    visitor.Ref("critItem", critItem);
    visitor.Ref("attackSpeedItem", attackSpeedItem);
    visitor.Ref("rankUpSection", rankUpSection);
    visitor.Ref("rankUpCostMeatText", rankUpCostMeatText);
    visitor.Ref("rankUpCostGemText", rankUpCostGemText);
    visitor.Ref("rankUpButton", rankUpButton);
    visitor.Ref("rankUpRedDot", rankUpRedDot);
    visitor.Ref("meatOwnText", meatOwnText);
    visitor.Ref("gemOwnText", gemOwnText);
}

}  // namespace game
