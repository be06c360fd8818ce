/*
 * Creates the basic pieces of a HUD: placed child objects, rimmed labels, rounded panels, icons
 * and value bars. Child does the placing, and Icon and Bar build on it, while Label and Panel add
 * a component to an object the caller already has. Labels, panels and icons all switch
 * raycastTarget off, so they leave taps to whatever lies behind them.
 */
#include "Level/hud/HudWidgets.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"

namespace game::hud {

// Creates the object in the parent's own scene, then sets anchor, offset and size in one step.
eng::GameObject& Child(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                       eng::Vector2 size) {
    eng::GameObject& go = parent.scene().CreateGameObject(name, &parent.transform());
    eng::RectTransform::Of(go).Place(anchor, position, size);
    return go;
}

eng::Text& Label(eng::GameObject& go, const std::string& text, float size, eng::Color color) {
    eng::Text& label = go.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = true;
    label.wrap = false;
    label.raycastTarget = false;
    // A white rim keeps the dark text readable over snow and monsters alike.
    label.outlineColor = eng::Color(1.0f, 1.0f, 1.0f, 0.85f);
    label.outlineWidth = 2.0f;
    return label;
}

eng::Image& Panel(eng::GameObject& go, float cornerRadius, eng::Color color) {
    eng::Image& image = go.AddComponent<eng::Image>();
    image.sprite = eng::Sprite::MakeRoundedRect(cornerRadius);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

eng::Image& Icon(eng::GameObject& parent, const char* name, const char* icon, eng::Vector2 anchor,
                 eng::Vector2 position, float size, eng::Color color) {
    eng::Image& image = Child(parent, name, anchor, position, {size, size}).AddComponent<eng::Image>();
    image.sprite = eng::Sprite::MakeIcon(icon);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// Nests a fill panel inside a track panel and gives the fill's rectangle to the slider. Both
// corner radii are half the height, so the ends are round: a bar 26 high gets a radius of 13.
eng::Slider& Bar(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                 eng::Vector2 size, eng::Color fillColor, eng::Image** fill) {
    eng::GameObject& bar = Child(parent, name, anchor, position, size);
    Panel(bar, size.y * 0.5f, kTrack);
    eng::GameObject& fillObject = bar.scene().CreateGameObject("Fill", &bar.transform());
    // Starts out covering the whole track; the slider takes over this rectangle through fillRect.
    eng::RectTransform::Of(fillObject).Stretch();
    eng::Image& fillImage = Panel(fillObject, size.y * 0.5f, fillColor);
    // Callers that don't need to recolour the fill may pass null.
    if (fill) *fill = &fillImage;
    eng::Slider& slider = bar.AddComponent<eng::Slider>();
    slider.interactable = false;  // the bars show values; they never take a drag
    slider.fillRect = eng::RectTransform::Of(fillObject);
    return slider;
}

}  // namespace game::hud
