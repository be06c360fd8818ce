#include "Level/hud/CompanionPopup.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Level/interface/WidgetBuilders.h"
#include "Scripts/companions/CompanionPopupUI.h"

namespace game {

CompanionPopupUI& BuildCompanionPopup(eng::Canvas& hud) {
    using namespace widgets;
    // The popup stays awake on the holder while its card comes and goes.
    eng::GameObject& holder =
        Child(hud.gameObject(), "CompanionPopup", {0.5f, 1.0f}, {0.0f, -330.0f}, {560.0f, 250.0f});
    holder.SetActive(false);
    eng::GameObject& card = Child(holder, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 250.0f});
    // Nearly opaque, as it lies over other panels; a tap on the card stays on it.
    Shape(card, eng::Sprite::MakeRoundedRect(28.0f), eng::Color(1.0f, 1.0f, 1.0f, 0.97f), true);
    Icon(card, "Star", "star", {0.0f, 1.0f}, {70.0f, -70.0f}, 72.0f, kAccent);
    eng::Text& title =
        RimmedLabel(Child(card, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {320.0f, 70.0f}), "", 48.0f, kInk);
    eng::Text& desc =
        Label(Child(card, "Description", {0.5f, 0.0f}, {0.0f, 78.0f}, {480.0f, 110.0f}), "", 34.0f, kInk);
    desc.wrap = false;

    CompanionPopupUI& popup = holder.AddComponent<CompanionPopupUI>();
    popup.panel = card;
    popup.titleText = title;
    popup.descText = desc;
    eng::Ref<CompanionPopupUI> popupRef = popup;
    CloseButton(card).onClick.AddListener([popupRef] {
        if (popupRef) popupRef->Hide();
    });
    holder.SetActive(true);
    return popup;
}

}  // namespace game
