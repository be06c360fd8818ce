#include "Level/hud/LanguageToggle.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Level/interface/WidgetBuilders.h"
#include "Scripts/texts/GameTexts.h"

namespace game {

eng::Button& BuildLanguageToggle(eng::Canvas& hud) {
    // Left of the mute button (96 wide, its centre 64 in from the right edge), on the same line.
    eng::GameObject& go =
        widgets::Child(hud.gameObject(), "LanguageToggle", {1.0f, 1.0f}, {-196.0f, -332.0f}, {136.0f, 72.0f});
    go.SetActive(false);
    widgets::Shape(go, eng::Sprite::MakeRoundedRect(36.0f), widgets::kPanel, true);  // takes the taps
    eng::Button& button = go.AddComponent<eng::Button>();
    widgets::Label(widgets::Child(go, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 56.0f}),
                   TextKey::LanguageButton, 28.0f, widgets::kInk);
    button.onClick.AddListener([] {
        if (GameTexts::Instance) GameTexts::Instance->ToggleLanguage();
    });
    go.SetActive(true);
    return button;
}

}  // namespace game
