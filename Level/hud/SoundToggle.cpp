#include "Level/hud/SoundToggle.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Level/interface/WidgetBuilders.h"
#include "Scripts/audio/SoundToggleButton.h"

namespace game {

SoundToggleButton& BuildSoundToggle(eng::Canvas& hud) {
    eng::GameObject& go =
        widgets::Child(hud.gameObject(), "SoundToggle", {1.0f, 1.0f}, {-64.0f, -332.0f}, {96.0f, 96.0f});
    go.SetActive(false);
    widgets::Shape(go, eng::Sprite::MakeCircle(), widgets::kPanel, true);  // the background takes the taps
    go.AddComponent<eng::Button>();
    widgets::Icon(go, "Icon", "sound_on", {0.5f, 0.5f}, {0.0f, 0.0f}, 60.0f, widgets::kInk);
    // Added after the button and its icon: it binds the one and finds the other when it wakes.
    SoundToggleButton& toggle = go.AddComponent<SoundToggleButton>();
    go.SetActive(true);
    return toggle;
}

}  // namespace game
