/*
 * Assembles the heads-up display as one object tree in code and hands out pointers to the parts
 * that later code drives. BuildHud creates an inactive canvas root, adds the widgets from back to
 * front, copies the references into UIManager and DamageTextManager, and only then activates the
 * root. IconButton and DeathPopup return one object and pass a second one back through a reference
 * parameter. Damage numbers are not created here: their manager receives a shared template to make
 * them from.
 */
#include "Level/interface/InterfacePrefabs.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Level/hud/HudLayout.h"
#include "Level/interface/WidgetBuilders.h"
#include "Scripts/interface/DamageText.h"
#include "Scripts/interface/DamageTextManager.h"
#include "Scripts/interface/PlayTimeDisplay.h"
#include "Scripts/interface/UIManager.h"

namespace game {

using namespace widgets;

namespace {

// Beside its row of the bank (Level/hud/BankDisplay), so a delivery flashes next to what it added to.
eng::Text& DeliveryLabel(eng::GameObject& parent, const char* name, float y, eng::Color color) {
    // The position is that of the centred pivot, so half the width is taken off to put the label's
    // right edge exactly on kDeliveryLabelRight. The text is right-aligned, so numbers of
    // different lengths end on that edge.
    constexpr float kWidth = HudLayout::kDeliveryLabelWidth;
    eng::GameObject& go = Child(parent, name, {1.0f, 1.0f},
                                {HudLayout::kDeliveryLabelRight - kWidth * 0.5f, y}, {kWidth, 48.0f});
    eng::Text& label = RimmedLabel(go, "", 40.0f, color, eng::TextAnchor::MiddleRight);
    go.SetActive(false);  // shown only between a delivery and its clear
    return label;
}

// `redDot` is an output: it receives the hidden dot in the button's corner, which the caller
// passes on. The circle is the tap target; the icon and the dot take no taps, so they do not block
// it.
eng::Button& IconButton(eng::GameObject& parent, const char* name, const char* icon, eng::Vector2 position,
                        eng::GameObject*& redDot) {
    eng::GameObject& go = Child(parent, name, {1.0f, 0.0f}, position, {112.0f, 112.0f});
    Shape(go, eng::Sprite::MakeCircle(), kPanel, true);
    eng::Button& button = go.AddComponent<eng::Button>();
    Icon(go, "Icon", icon, {0.5f, 0.5f}, {0.0f, 0.0f}, 72.0f, kInk);
    redDot = &RedDot(go, 14.0f);
    return button;
}

// Builds from back to front: the dimmed full-size image, the panel, then its title and button.
// `revive` is set before the function returns, so the caller can read it right after the call.
eng::GameObject& DeathPopup(eng::GameObject& parent, eng::Button*& revive) {
    eng::GameObject& popup = Stretched(parent, "DeathPopup");
    Shape(popup, {}, kDim, true);  // also catches taps, so nothing behind the popup reacts
    eng::GameObject& panel = Child(popup, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 360.0f});
    Shape(panel, eng::Sprite::MakeRoundedRect(28.0f), kPanel, true);
    RimmedLabel(Child(panel, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {460.0f, 80.0f}), TextKey::DeathTitle,
                52.0f, kInk);
    eng::GameObject& buttonObject =
        Child(panel, "ReviveButton", {0.5f, 0.0f}, {0.0f, 90.0f}, {300.0f, 96.0f});
    Shape(buttonObject, eng::Sprite::MakeRoundedRect(24.0f), kAccent, true);
    revive = &buttonObject.AddComponent<eng::Button>();
    Label(Child(buttonObject, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 80.0f}), TextKey::DeathRevive,
          44.0f, eng::Color::white());
    return popup;
}

}  // namespace

const eng::Prefab& DamageTextPrefab() {
    // Built on the first call and kept for the rest of the run, so a pointer to it stays valid.
    // The lambda fills the root of an instance when one is made.
    static const eng::Prefab prefab("DamageText", [](eng::GameObject& root) {
        eng::RectTransform::Of(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 64.0f});
        // A number floating over a button must not swallow its tap.
        root.AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
        eng::Text& number = Label(Child(root, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 64.0f}), "",
                                  36.0f, eng::Color::white());
        number.outlineColor = eng::Color(kInk.r, kInk.g, kInk.b, 0.9f);
        number.outlineWidth = 3.0f;
        eng::Image& iconImage = Icon(root, "CritIcon", "crit", {0.5f, 0.5f}, {-22.0f, 10.0f}, 44.0f, kAccent);
        eng::GameObject& icon = iconImage.gameObject();
        icon.SetActive(false);
        // The icon's object is hidden, but its image and rect are handed over here, so DamageText
        // can reach it without searching.
        DamageText& text = root.AddComponent<DamageText>();
        text.text = number;
        text.critIcon = iconImage;
        text.iconRect = eng::RectTransform::Of(icon);
    });
    return prefab;
}

Hud BuildHud(eng::Scene& scene) {
    Hud hud;
    hud.canvas = &InactiveOverlay(scene, "HUD");
    eng::GameObject& root = hud.canvas->gameObject();

    // Top left: level badge, experience bar, health bar.
    eng::GameObject& badge = Child(root, "LevelBadge", {0.0f, 1.0f}, {70.0f, -70.0f}, {96.0f, 96.0f});
    Shape(badge, eng::Sprite::MakeCircle(), kAccent);
    eng::Text& levelText = Label(Child(badge, "LevelText", {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 70.0f}), "1",
                                 48.0f, eng::Color::white());
    // The bar's left edge is at 290 - 160 = 130, which leaves 12 units to the badge, whose right
    // edge is at 70 + 48 = 118.
    eng::Slider& expSlider = Bar(root, "ExpBar", {0.0f, 1.0f}, {290.0f, -48.0f}, {320.0f, 30.0f}, kAccent);
    eng::Text& expText =
        RimmedLabel(Child(expSlider.gameObject(), "ExpText", {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 30.0f}),
                    "0 / 0", 26.0f, kInk);
    eng::Slider& hpSlider = Bar(root, "HpBar", {0.0f, 1.0f}, {290.0f, -92.0f}, {320.0f, 34.0f}, kHealth);
    eng::Text& hpText =
        RimmedLabel(Child(hpSlider.gameObject(), "HpText", {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 34.0f}),
                    "0/0", 26.0f, kInk);

    // Top right: play time, then the three delivery labels under it, beside the bank's rows.
    eng::GameObject& timeObject = Child(root, "PlayTime", {1.0f, 1.0f}, {-130.0f, -44.0f}, {220.0f, 48.0f});
    RimmedLabel(timeObject, "Time: 0:00", 30.0f, kInk, eng::TextAnchor::MiddleRight);
    hud.playTime = &timeObject.AddComponent<PlayTimeDisplay>();
    eng::Text& wood = DeliveryLabel(root, "WoodCount", HudLayout::kBankRowY[0], kWood);
    eng::Text& meat = DeliveryLabel(root, "MeatCount", HudLayout::kBankRowY[1], kMeat);
    eng::Text& gem = DeliveryLabel(root, "GemCount", HudLayout::kBankRowY[2], kGem);

    // Bottom right, above the joystick's reach: equipment and upgrade buttons with their red dots.
    eng::GameObject* weaponDot = nullptr;
    eng::GameObject* statDot = nullptr;
    // At 112 units high and 130 apart, the two buttons keep an 18-unit gap.
    hud.equipmentButton = &IconButton(root, "EquipmentButton", "weapon", {-86.0f, 330.0f}, weaponDot);
    hud.upgradeButton = &IconButton(root, "UpgradeButton", "upgrade", {-86.0f, 200.0f}, statDot);

    // Damage numbers sit under the popup so it covers them.
    eng::GameObject& numbers = Stretched(root, "DamageNumbers");
    hud.damageNumbers = &numbers.AddComponent<DamageTextManager>();
    hud.damageNumbers->canvas = hud.canvas;
    hud.damageNumbers->canvasRect = eng::RectTransform::Of(numbers);
    hud.damageNumbers->damageTextPrefab = &DamageTextPrefab();

    hud.deathPopup = &DeathPopup(root, hud.reviveButton);

    // The root is still inactive, so UIManager wakes with all of these fields set. This block must
    // come after DeathPopup and the IconButton calls, which fill reviveButton and the two dot
    // pointers.
    UIManager& ui = root.AddComponent<UIManager>();
    ui.woodCountText = wood;
    ui.meatCountText = meat;
    ui.gemCountText = gem;
    ui.levelText = levelText;
    ui.expSlider = expSlider;
    ui.expText = expText;
    ui.hpSlider = hpSlider;
    ui.hpText = hpText;
    ui.deathPopup = hud.deathPopup;
    ui.reviveButton = hud.reviveButton;
    ui.weaponRedDot = weaponDot;
    ui.statRedDot = statDot;
    hud.ui = &ui;

    root.SetActive(true);
    return hud;
}

}  // namespace game
