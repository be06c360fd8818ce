#pragma once
// The upgrade screen's widgets: a dimmed full-screen panel over the HUD with a white card holding the
// rank, five stars, the rank bonus, the banked meat and gems, seven stat rows (icon, name, value,
// stage, a buy button carrying the price and a red dot), the rank-up section and a close button.
// BuildUpgradeScreen puts it into a scene with every reference set; the level and the tests use it.
#include <array>

namespace eng {
class Button;
class Canvas;
class GameObject;
class Scene;
class Text;
}  // namespace eng

namespace game {

class StatUpgradeItem;
class UpgradePopup;

struct UpgradeScreen {
    eng::Canvas* canvas = nullptr;  // "UpgradeScreen", its own overlay canvas above the HUD
    UpgradePopup* popup = nullptr;
    eng::GameObject* panel = nullptr;
    eng::Button* closeButton = nullptr;
    eng::GameObject* rankUpSection = nullptr;
    eng::Button* rankUpButton = nullptr;
    // Indexed by StatType.
    std::array<StatUpgradeItem*, 7> rows{};
};

// Sorting order of the screen's canvas: above the HUD (0) so it takes taps first.
inline constexpr int kUpgradeScreenSortingOrder = 10;

// Builds the screen under a new overlay canvas; openButton (the HUD's upgrade button, may be null)
// opens it. Safe inside Scene::Load and outside it: the root wakes once every reference is set.
UpgradeScreen BuildUpgradeScreen(eng::Scene& scene, eng::Button* openButton = nullptr);

}  // namespace game
