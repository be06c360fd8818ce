#include "Level/hud/SoundToggle.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Level/hud/HudWidgets.h"
#include "Scripts/audio/SoundToggleButton.h"

namespace game {

SoundToggleButton& BuildSoundToggle(eng::Canvas& hud) {
    eng::GameObject& go =
        hud::Child(hud.gameObject(), "SoundToggle", {1.0f, 1.0f}, {-64.0f, -320.0f}, {96.0f, 96.0f});
    go.SetActive(false);
    eng::Image& back = go.AddComponent<eng::Image>();
    back.sprite = eng::Sprite::MakeCircle();
    back.color = hud::kPanel;  // the background takes the taps
    go.AddComponent<eng::Button>();
    hud::Icon(go, "Icon", "sound_on", {0.5f, 0.5f}, {0.0f, 0.0f}, 60.0f, hud::kInk);
    // Added after the button and its icon: it binds the one and finds the other when it wakes.
    SoundToggleButton& toggle = go.AddComponent<SoundToggleButton>();
    go.SetActive(true);
    return toggle;
}

}  // namespace game
