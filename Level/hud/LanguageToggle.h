#pragma once
// The language button beside the mute button: a rounded button that names the language shown and
// switches between Korean and English when tapped; the choice is saved with the game.
namespace eng {
class Button;
class Canvas;
}  // namespace eng

namespace game {

eng::Button& BuildLanguageToggle(eng::Canvas& hud);

}  // namespace game
