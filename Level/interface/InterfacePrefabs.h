#pragma once
// The game's screen-space interface: the heads-up display (level, experience and health bars, the
// "+n" delivery labels, the play time, the equipment and upgrade buttons with their red dots), the
// death popup with its revive button, and the floating damage numbers with their template.
// BuildHud puts all of it into a scene with every reference set; the level and the tests use it.
namespace eng {
class Button;
class Canvas;
class GameObject;
class Prefab;
class Scene;
}  // namespace eng

namespace game {

class DamageTextManager;
class PlayTimeDisplay;
class UIManager;

// Root "DamageText" (a DamageText with a CanvasGroup, centre anchors) with a child "Label" (the number)
// and a hidden child "CritIcon" (an icon sprite "crit" shown beside critical hits).
const eng::Prefab& DamageTextPrefab();

struct Hud {
    eng::Canvas* canvas = nullptr;  // "HUD", screen-space overlay, 720 x 1280 reference
    UIManager* ui = nullptr;
    DamageTextManager* damageNumbers = nullptr;
    PlayTimeDisplay* playTime = nullptr;
    eng::GameObject* deathPopup = nullptr;
    eng::Button* reviveButton = nullptr;
    // Open the equipment and upgrade screens; the level binds them (each carries its red dot).
    eng::Button* equipmentButton = nullptr;
    eng::Button* upgradeButton = nullptr;
};

// Builds the interface under a new overlay canvas. Safe inside Scene::Load and outside it: the root
// wakes only once every reference is set.
Hud BuildHud(eng::Scene& scene);

}  // namespace game
