/*
 * Turns short calls into configured UI objects, so that screens share one look and one policy on
 * taps. The larger builders create objects through Child or Stretched and dress them through
 * Shape, Panel or Icon. Images take no taps unless asked, which leaves a control's own background
 * as the target. Modal stacks two buttons, the panel's and the card's, to tell a tap outside the
 * card from one on it.
 */
#include "Level/interface/WidgetBuilders.h"

#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Sprite.h"
#include "Level/interface/CardFit.h"
#include "Scripts/texts/GameTexts.h"
#include "Scripts/texts/LocalizedText.h"

namespace game::widgets {

eng::GameObject& Child(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                       eng::Vector2 size) {
    eng::GameObject& go = parent.scene().CreateGameObject(name, &parent.transform());
    eng::RectTransform::Of(go).Place(anchor, position, size);
    return go;
}

eng::GameObject& Stretched(eng::GameObject& parent, const char* name) {
    eng::GameObject& go = parent.scene().CreateGameObject(name, &parent.transform());
    eng::RectTransform::Of(go).Stretch();
    return go;
}

eng::Image& Shape(eng::GameObject& go, eng::Sprite sprite, eng::Color color, bool catchesTaps) {
    eng::Image& image = go.AddComponent<eng::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    // Set explicitly both ways: an image drawn over a button would otherwise compete for its taps.
    image.raycastTarget = catchesTaps;
    return image;
}

eng::Image& Panel(eng::GameObject& go, float cornerRadius, eng::Color color) {
    return Shape(go, eng::Sprite::MakeRoundedRect(cornerRadius), color);
}

eng::Image& Icon(eng::GameObject& parent, const char* name, const char* icon, eng::Vector2 anchor,
                 eng::Vector2 position, float size, eng::Color color) {
    return Shape(Child(parent, name, anchor, position, {size, size}), eng::Sprite::MakeIcon(icon), color);
}

eng::Text& Label(eng::GameObject& go, const std::string& text, float size, eng::Color color,
                 eng::TextAnchor alignment) {
    eng::Text& label = go.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = true;
    label.wrap = false;
    label.alignment = alignment;
    return label;
}

eng::Text& RimmedLabel(eng::GameObject& go, const std::string& text, float size, eng::Color color,
                       eng::TextAnchor alignment) {
    eng::Text& label = Label(go, text, size, color, alignment);
    label.outlineColor = eng::Color(1.0f, 1.0f, 1.0f, 0.85f);
    label.outlineWidth = 2.0f;
    return label;
}

namespace {

// The label and the component sit on the same object, so they share its lifetime and the stored
// pointer holds.
eng::Text& Localized(eng::Text& label, TextKey key) {
    label.gameObject().AddComponent<LocalizedText>(key).label = &label;
    return label;
}

}  // namespace

eng::Text& Label(eng::GameObject& go, TextKey text, float size, eng::Color color, eng::TextAnchor alignment) {
    // GameTexts::Get supplies the string, so the inner call selects the string overload and does
    // not come back to this one. The label is right from the start; LocalizedText takes care of
    // later language changes.
    return Localized(Label(go, GameTexts::Get(text), size, color, alignment), text);
}

eng::Text& RimmedLabel(eng::GameObject& go, TextKey text, float size, eng::Color color,
                       eng::TextAnchor alignment) {
    return Localized(RimmedLabel(go, GameTexts::Get(text), size, color, alignment), text);
}

eng::Button& ButtonAt(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                      eng::Vector2 size, eng::Color color) {
    eng::GameObject& go = Child(parent, name, anchor, position, size);
    Shape(go, eng::Sprite::MakeRoundedRect(20.0f), color, true);
    return go.AddComponent<eng::Button>();
}

eng::GameObject& RedDot(eng::GameObject& parent, float inset) {
    // Offsets are negative because the anchor is the parent's top-right corner. An inset of 14 is
    // the dot's own radius, so its edge just touches the parent's top and right edges.
    eng::GameObject& dot = Child(parent, "RedDot", {1.0f, 1.0f}, {-inset, -inset}, {28.0f, 28.0f});
    Shape(dot, eng::Sprite::MakeCircle(), kRedDot);
    dot.SetActive(false);
    return dot;
}

eng::Slider& Bar(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                 eng::Vector2 size, eng::Color fillColor, eng::Image** fill) {
    eng::GameObject& bar = Child(parent, name, anchor, position, size);
    // A radius of half the height gives round ends: a bar 30 high gets 15. The fill uses the same
    // radius, so the two outlines match when it is full.
    Panel(bar, size.y * 0.5f, kTrack);
    eng::GameObject& fillObject = Stretched(bar, "Fill");
    eng::Image& fillImage = Panel(fillObject, size.y * 0.5f, fillColor);
    if (fill) *fill = &fillImage;
    eng::Slider& slider = bar.AddComponent<eng::Slider>();
    slider.interactable = false;  // the bars show values; they never take a drag
    slider.fillRect = eng::RectTransform::Of(fillObject);
    return slider;
}

eng::Canvas& InactiveOverlay(eng::Scene& scene, const char* name, int sortingOrder) {
    eng::GameObject& root = scene.CreateGameObject(name);
    // Switched off before the first component is added, so neither the canvas nor the raycaster
    // wakes yet.
    root.SetActive(false);
    eng::Canvas& canvas = root.AddComponent<eng::Canvas>();
    canvas.sortingOrder = sortingOrder;
    root.AddComponent<eng::GraphicRaycaster>();
    return canvas;
}

namespace {

// A button that takes taps without showing them: the panel and the card are not controls to look at.
eng::Button& QuietButton(eng::GameObject& go) {
    eng::Button& button = go.AddComponent<eng::Button>();
    button.colors.pressedColor = button.colors.normalColor;
    return button;
}

}  // namespace

ModalCard Modal(eng::GameObject& root) {
    eng::GameObject& panel = Stretched(root, "Panel");
    Shape(panel, {}, kDim, true);
    eng::Button& outside = QuietButton(panel);
    // Hung from the top, so every card's close button sits in the same place on the screen.
    eng::GameObject& card =
        Child(panel, "Card", {0.5f, 1.0f}, {0.0f, -kCardMargin}, {kCardWidth, kCardHeight});
    // With the pivot on the top edge, the offset of -kCardMargin applies to that edge, and CardFit
    // shrinks the card towards it instead of towards the centre.
    eng::RectTransform::Of(card).pivot = {0.5f, 1.0f};
    Shape(card, eng::Sprite::MakeRoundedRect(32.0f), kPanel, true);
    // Taps on the card (its labels, the gaps between its rows) end here, not at the panel's button.
    QuietButton(card);
    // Passed on so that a shrunken card keeps at least the same gap at the bottom as the offset
    // above leaves at the top.
    card.AddComponent<CardFit>().margin = kCardMargin;
    return {panel, card, outside};
}

eng::Button& CloseButton(eng::GameObject& card) {
    // The button is placed by its centre: 16 + 48 = 64 units in from the corner, which leaves 16
    // clear at the card's top and right edges.
    constexpr float inset = 16.0f + kCloseSize * 0.5f;
    eng::Button& close =
        ButtonAt(card, "CloseButton", {1.0f, 1.0f}, {-inset, -inset}, {kCloseSize, kCloseSize}, kInk);
    Icon(close.gameObject(), "Icon", "close", {0.5f, 0.5f}, {0.0f, 0.0f}, 52.0f, eng::Color::white());
    return close;
}

}  // namespace game::widgets
