#pragma once
// Small builders and the palette shared by the HUD pieces in this folder: placed children, bold
// labels with a white rim, rounded panels and value bars whose fill stretches with the value.
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"

namespace eng {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace eng

namespace game::hud {

inline const eng::Color kPanel{1.0f, 1.0f, 1.0f, 0.9f};
inline const eng::Color kInk{0x1D / 255.0f, 0x2B / 255.0f, 0x3A / 255.0f};
inline const eng::Color kAccent{1.0f, 0x8A / 255.0f, 0x2A / 255.0f};
inline const eng::Color kRedDot{1.0f, 0x3B / 255.0f, 0x30 / 255.0f};
inline const eng::Color kTrack{0xC9 / 255.0f, 0xD8 / 255.0f, 0xE6 / 255.0f};
inline const eng::Color kFire{1.0f, 0xB2 / 255.0f, 0x3F / 255.0f};
inline const eng::Color kWood{0xA6 / 255.0f, 0x6A / 255.0f, 0x3A / 255.0f};
inline const eng::Color kMeat{0xE0 / 255.0f, 0x56 / 255.0f, 0x6B / 255.0f};
inline const eng::Color kGem{0x3F / 255.0f, 0xD6 / 255.0f, 0xE0 / 255.0f};

// A child with point anchors at `anchor` and its pivot `position` from there (canvas units).
eng::GameObject& Child(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                       eng::Vector2 size);
eng::Text& Label(eng::GameObject& go, const std::string& text, float size, eng::Color color);
// A rounded panel image that takes no taps.
eng::Image& Panel(eng::GameObject& go, float cornerRadius, eng::Color color);
// An icon image that takes no taps.
eng::Image& Icon(eng::GameObject& parent, const char* name, const char* icon, eng::Vector2 anchor,
                 eng::Vector2 position, float size, eng::Color color);
// A read-only bar; `fill` receives the fill image.
eng::Slider& Bar(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                 eng::Vector2 size, eng::Color fillColor, eng::Image** fill = nullptr);

}  // namespace game::hud
