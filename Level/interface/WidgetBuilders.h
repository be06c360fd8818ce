#pragma once
// The builders and the palette every screen-space piece of the level is made with: the HUD, its gauges
// and the equipment and upgrade screens. Placed children, rounded panels, icons, bold labels (the
// HUD's with a white rim), buttons, red dots, value bars, and the dimmed modal card of a full screen.
#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/UI/Text.h"
#include "Scripts/texts/TextKey.h"

namespace eng {
class Button;
class Canvas;
class GameObject;
class Image;
class Scene;
class Slider;
struct Sprite;
}  // namespace eng

namespace game::widgets {

inline const eng::Color kPanel{1.0f, 1.0f, 1.0f, 0.9f};
inline const eng::Color kInk{0x1D / 255.0f, 0x2B / 255.0f, 0x3A / 255.0f};
inline const eng::Color kAccent{1.0f, 0x8A / 255.0f, 0x2A / 255.0f};
inline const eng::Color kRedDot{1.0f, 0x3B / 255.0f, 0x30 / 255.0f};
inline const eng::Color kTrack{0xC9 / 255.0f, 0xD8 / 255.0f, 0xE6 / 255.0f};
inline const eng::Color kRowBack{0xE9 / 255.0f, 0xF1 / 255.0f, 0xF7 / 255.0f, 1.0f};
inline const eng::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
inline const eng::Color kHealth{0xE0 / 255.0f, 0x56 / 255.0f, 0x6B / 255.0f};
inline const eng::Color kFire{1.0f, 0xB2 / 255.0f, 0x3F / 255.0f};
inline const eng::Color kWood{0xA6 / 255.0f, 0x6A / 255.0f, 0x3A / 255.0f};
inline const eng::Color kMeat{0xE0 / 255.0f, 0x56 / 255.0f, 0x6B / 255.0f};
inline const eng::Color kGem{0x3F / 255.0f, 0xD6 / 255.0f, 0xE0 / 255.0f};

// A child with point anchors at `anchor` and its pivot `position` from there (canvas units).
eng::GameObject& Child(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                       eng::Vector2 size);
// A child that fills its parent.
eng::GameObject& Stretched(eng::GameObject& parent, const char* name);

// An image on `go`; it takes taps only when asked to.
eng::Image& Shape(eng::GameObject& go, eng::Sprite sprite, eng::Color color, bool catchesTaps = false);
// A rounded panel image that takes no taps.
eng::Image& Panel(eng::GameObject& go, float cornerRadius, eng::Color color);
// A square icon child that takes no taps.
eng::Image& Icon(eng::GameObject& parent, const char* name, const char* icon, eng::Vector2 anchor,
                 eng::Vector2 position, float size, eng::Color color);

// A bold label on one line.
eng::Text& Label(eng::GameObject& go, const std::string& text, float size, eng::Color color,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
// A Label with a white rim, which keeps dark text readable over snow and monsters alike.
eng::Text& RimmedLabel(eng::GameObject& go, const std::string& text, float size, eng::Color color,
                       eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
// The same labels showing a fixed text of the game in the shown language, following its changes.
eng::Text& Label(eng::GameObject& go, TextKey text, float size, eng::Color color,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
eng::Text& RimmedLabel(eng::GameObject& go, TextKey text, float size, eng::Color color,
                       eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);

// A rounded button whose own image takes the taps.
eng::Button& ButtonAt(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                      eng::Vector2 size, eng::Color color);
// A hidden red dot in the top-right corner of `parent`, its centre `inset` in from both edges.
eng::GameObject& RedDot(eng::GameObject& parent, float inset);
// A read-only bar whose fill stretches with the value; `fill` receives the fill image.
eng::Slider& Bar(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                 eng::Vector2 size, eng::Color fillColor, eng::Image** fill = nullptr);

// A new root object with an overlay canvas and its raycaster. The root is left inactive, so nothing
// under it wakes before the caller has set every reference and activates it.
eng::Canvas& InactiveOverlay(eng::Scene& scene, const char* name, int sortingOrder = 0);

// Canvas units between a full-screen card and the edges of the screen's safe area.
inline constexpr float kCardMargin = 40.0f;
// Every full-screen card has this size, so all of them scale alike to fit a screen and their close
// buttons share one place.
inline constexpr float kCardWidth = 660.0f;
inline constexpr float kCardHeight = 1160.0f;
// The side of every card's close button, which sits in the card's top-right corner: 48 CSS pixels on
// the narrowest phones (360 CSS pixels across are 720 canvas units).
inline constexpr float kCloseSize = 96.0f;

struct ModalCard {
    eng::GameObject& panel;  // "Panel": fills the safe area, dimmed; catches taps so nothing behind reacts
    eng::GameObject& card;   // "Card": the rounded card hung from the top of the panel, scaled down to fit
                             // it (CardFit); a tap on the card stays on it
    eng::Button& outside;    // the panel's own button: a tap outside the card (the caller closes it)
};
ModalCard Modal(eng::GameObject& root);
// The card's close button in its top-right corner: a dark rounded square with a white cross, the
// same on every card.
eng::Button& CloseButton(eng::GameObject& card);

}  // namespace game::widgets
