#pragma once
// The mute button on the HUD (top right, under the delivery labels): a round button whose icon shows
// sound on or muted and which toggles the master mute when tapped.
namespace eng {
class Canvas;
}

namespace game {

class SoundToggleButton;

// Builds the button under `hud`, its icon found by the button itself. Safe inside Scene::Load and
// outside it.
SoundToggleButton& BuildSoundToggle(eng::Canvas& hud);

}  // namespace game
