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

eng::Text& Localized(eng::Text& label, TextKey key) {
    label.gameObject().AddComponent<LocalizedText>(key).label = &label;
    return label;
}

}  // namespace

eng::Text& Label(eng::GameObject& go, TextKey text, float size, eng::Color color, eng::TextAnchor alignment) {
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
    eng::GameObject& dot = Child(parent, "RedDot", {1.0f, 1.0f}, {-inset, -inset}, {28.0f, 28.0f});
    Shape(dot, eng::Sprite::MakeCircle(), kRedDot);
    dot.SetActive(false);
    return dot;
}

eng::Slider& Bar(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                 eng::Vector2 size, eng::Color fillColor, eng::Image** fill) {
    eng::GameObject& bar = Child(parent, name, anchor, position, size);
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
    root.SetActive(false);
    eng::Canvas& canvas = root.AddComponent<eng::Canvas>();
    canvas.sortingOrder = sortingOrder;
    root.AddComponent<eng::GraphicRaycaster>();
    return canvas;
}

ModalCard Modal(eng::GameObject& root, eng::Vector2 cardSize) {
    eng::GameObject& panel = Stretched(root, "Panel");
    Shape(panel, {}, kDim, true);
    eng::GameObject& card = Child(panel, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize);
    Shape(card, eng::Sprite::MakeRoundedRect(32.0f), kPanel, true);
    return {panel, card};
}

eng::Button& CloseButton(eng::GameObject& card) {
    eng::Button& close = ButtonAt(card, "CloseButton", {1.0f, 1.0f}, {-56.0f, -56.0f}, {80.0f, 80.0f}, kInk);
    Icon(close.gameObject(), "Icon", "close", {0.5f, 0.5f}, {0.0f, 0.0f}, 48.0f, eng::Color::white());
    return close;
}

}  // namespace game::widgets
