/*
 * Builds the rescue card with both companion figures already on it, all hidden, and connects it to
 * a CompanionPopupUI on an outer holder. The popup receives the card, the two texts and the list
 * of figures; the texts start empty. Taps come back the other way, from the card's button and the
 * close button to the popup's Hide. The holder is active only after everything is connected.
 */
#include "Level/hud/CompanionPopup.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Level/interface/WidgetBuilders.h"
#include "Scripts/companions/CompanionPopupUI.h"

namespace game {
namespace {

using namespace widgets;

// Colours only; the shapes are the same for both companions except for the tool.
struct Outfit {
    eng::Color coat, trim, hat;
};

// The companion as it works in the field, drawn flat: coat, head and hat in the colours of its outfit,
// and its tool (the woodcutter's axe, the hunter's spear) in the hand.
eng::GameObject& Figure(eng::GameObject& card, const char* name, const Outfit& o, bool spear) {
    const eng::Color face = eng::Color::Hex(0xF2D2B6);
    const eng::Color wood = eng::Color::Hex(0x6B4A2E);
    const eng::Color steel = eng::Color::Hex(0xB8C2CC);
    eng::GameObject& figure = Child(card, name, {0.0f, 0.5f}, {95.0f, 0.0f}, {140.0f, 200.0f});
    // Places a part by its offset from the figure's centre, x to the right and y up. The capture
    // by reference is fine because the lambda is used only inside this function.
    auto part = [&figure](const char* partName, eng::Vector2 at, eng::Vector2 size, eng::Sprite sprite,
                          eng::Color color) {
        Shape(Child(figure, partName, {0.5f, 0.5f}, at, size), std::move(sprite), color);
    };
    // Parts are added from back to front: tool, coat, belt, head, eyes, hat. The eyes lie within
    // the head's circle, so they have to follow it. The tip spans 75 to 101 and thus covers the
    // top of the shaft, which ends at 85.
    if (spear) {
        part("Shaft", {42.0f, 0.0f}, {8.0f, 170.0f}, eng::Sprite::MakeRect(), wood);
        part("Tip", {42.0f, 88.0f}, {18.0f, 26.0f}, eng::Sprite::MakeRoundedRect(6.0f), steel);
    } else {
        part("Handle", {44.0f, -10.0f}, {10.0f, 100.0f}, eng::Sprite::MakeRect(), wood);
        part("Blade", {54.0f, 30.0f}, {30.0f, 30.0f}, eng::Sprite::MakeRoundedRect(6.0f), steel);
    }
    part("Coat", {0.0f, -38.0f}, {78.0f, 100.0f}, eng::Sprite::MakeRoundedRect(30.0f), o.coat);
    part("Belt", {0.0f, -40.0f}, {78.0f, 12.0f}, eng::Sprite::MakeRect(), o.trim);
    part("Head", {0.0f, 36.0f}, {58.0f, 58.0f}, eng::Sprite::MakeCircle(), face);
    part("EyeL", {-11.0f, 36.0f}, {8.0f, 8.0f}, eng::Sprite::MakeCircle(), kInk);
    part("EyeR", {11.0f, 36.0f}, {8.0f, 8.0f}, eng::Sprite::MakeCircle(), kInk);
    part("Hat", {0.0f, 66.0f}, {66.0f, 26.0f}, eng::Sprite::MakeRoundedRect(12.0f), o.hat);
    figure.SetActive(false);
    return figure;
}

}  // namespace

CompanionPopupUI& BuildCompanionPopup(eng::Canvas& hud) {
    // The popup stays awake on the holder while its card comes and goes.
    eng::GameObject& holder =
        Child(hud.gameObject(), "CompanionPopup", {0.5f, 1.0f}, {0.0f, -330.0f}, {600.0f, 250.0f});
    holder.SetActive(false);
    eng::GameObject& card = Child(holder, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 250.0f});
    // Nearly opaque, as it lies over other panels; a tap anywhere on the card closes it.
    Shape(card, eng::Sprite::MakeRoundedRect(28.0f), eng::Color(1.0f, 1.0f, 1.0f, 0.97f), true);
    // Needs the card's image to take taps, which the final true passed to Shape asks for.
    eng::Button& tapToClose = card.AddComponent<eng::Button>();
    eng::GameObject& woodcutter =
        Figure(card, "WoodcutterFigure",
               {eng::Color::Hex(0xC4473A), eng::Color::Hex(0x2E2E36), eng::Color::Hex(0xF0E6D2)}, false);
    eng::GameObject& hunter =
        Figure(card, "HunterFigure",
               {eng::Color::Hex(0x4F7A3A), eng::Color::Hex(0xD9C7A3), eng::Color::Hex(0x8A6A48)}, true);
    // Shifted 70 right of the centre to make room for the figure: the figure ends 165 from the
    // card's left edge and the title box starts at 210.
    eng::Text& title =
        RimmedLabel(Child(card, "Title", {0.5f, 1.0f}, {70.0f, -70.0f}, {320.0f, 70.0f}), "", 48.0f, kInk);
    eng::Text& desc =
        Label(Child(card, "Description", {0.5f, 0.0f}, {70.0f, 78.0f}, {420.0f, 110.0f}), "", 30.0f, kInk);
    desc.wrap = false;

    CompanionPopupUI& popup = holder.AddComponent<CompanionPopupUI>();
    popup.panel = card;
    popup.titleText = title;
    popup.descText = desc;
    // In the order of CompanionType.
    popup.figures = {eng::Ref<eng::GameObject>(woodcutter), eng::Ref<eng::GameObject>(hunter)};
    // The listeners live on after this function returns, so each carries its own copy of this Ref
    // and tests it before calling Hide.
    eng::Ref<CompanionPopupUI> popupRef = popup;
    auto hide = [popupRef] {
        if (popupRef) popupRef->Hide();
    };
    tapToClose.onClick.AddListener(hide);
    CloseButton(card).onClick.AddListener(hide);
    holder.SetActive(true);
    return popup;
}

}  // namespace game
