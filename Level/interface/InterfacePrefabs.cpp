#include "Level/interface/InterfacePrefabs.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Scripts/interface/DamageText.h"
#include "Scripts/interface/DamageTextManager.h"
#include "Scripts/interface/PlayTimeDisplay.h"
#include "Scripts/interface/UIManager.h"

namespace game {
namespace {

const eng::Color kPanel{1.0f, 1.0f, 1.0f, 0.9f};
const eng::Color kInk{0x1D / 255.0f, 0x2B / 255.0f, 0x3A / 255.0f};
const eng::Color kAccent{1.0f, 0x8A / 255.0f, 0x2A / 255.0f};
const eng::Color kRedDot{1.0f, 0x3B / 255.0f, 0x30 / 255.0f};
const eng::Color kHealth{0xE0 / 255.0f, 0x56 / 255.0f, 0x6B / 255.0f};
const eng::Color kTrack{0xC9 / 255.0f, 0xD8 / 255.0f, 0xE6 / 255.0f};
const eng::Color kWood{0xA6 / 255.0f, 0x6A / 255.0f, 0x3A / 255.0f};
const eng::Color kMeat{0xE0 / 255.0f, 0x56 / 255.0f, 0x6B / 255.0f};
const eng::Color kGem{0x3F / 255.0f, 0xD6 / 255.0f, 0xE0 / 255.0f};
const eng::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};

eng::GameObject& Child(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                       eng::Vector2 size) {
    eng::GameObject& go = parent.scene().CreateGameObject(name, &parent.transform());
    eng::RectTransform::Of(go).Place(anchor, position, size);
    return go;
}

eng::Text& Label(eng::GameObject& go, const std::string& text, float size, eng::Color color) {
    eng::Text& label = go.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = true;
    label.wrap = false;
    // A white rim keeps the dark text readable over snow and monsters alike.
    label.outlineColor = eng::Color(1.0f, 1.0f, 1.0f, 0.85f);
    label.outlineWidth = 2.0f;
    return label;
}

// A bar whose fill stretches with the value; the track is the slider's own image.
eng::Slider& Bar(eng::GameObject& parent, const char* name, eng::Vector2 anchor, eng::Vector2 position,
                 eng::Vector2 size, eng::Color fillColor) {
    eng::GameObject& bar = Child(parent, name, anchor, position, size);
    eng::Image& track = bar.AddComponent<eng::Image>();
    track.sprite = eng::Sprite::MakeRoundedRect(size.y * 0.5f);
    track.color = kTrack;
    track.raycastTarget = false;  // the bars show values; they never take a drag
    eng::GameObject& fill = Child(bar, "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    eng::RectTransform::Of(fill).Stretch();
    eng::Image& fillImage = fill.AddComponent<eng::Image>();
    fillImage.sprite = eng::Sprite::MakeRoundedRect(size.y * 0.5f);
    fillImage.color = fillColor;
    fillImage.raycastTarget = false;
    eng::Slider& slider = bar.AddComponent<eng::Slider>();
    slider.interactable = false;
    slider.fillRect = eng::RectTransform::Of(fill);
    return slider;
}

eng::Text& DeliveryLabel(eng::GameObject& parent, const char* name, float y, eng::Color color) {
    eng::GameObject& go = Child(parent, name, {1.0f, 1.0f}, {-150.0f, y}, {180.0f, 56.0f});
    eng::Text& label = Label(go, "", 44.0f, color);
    label.alignment = eng::TextAnchor::MiddleRight;
    go.SetActive(false);  // shown only between a delivery and its clear
    return label;
}

eng::Button& IconButton(eng::GameObject& parent, const char* name, const char* icon, eng::Vector2 position,
                        eng::GameObject*& redDot) {
    eng::GameObject& go = Child(parent, name, {1.0f, 0.0f}, position, {112.0f, 112.0f});
    eng::Image& back = go.AddComponent<eng::Image>();
    back.sprite = eng::Sprite::MakeCircle();
    back.color = kPanel;
    eng::Button& button = go.AddComponent<eng::Button>();
    eng::GameObject& glyph = Child(go, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {72.0f, 72.0f});
    eng::Image& glyphImage = glyph.AddComponent<eng::Image>();
    glyphImage.sprite = eng::Sprite::MakeIcon(icon);
    glyphImage.color = kInk;
    glyphImage.raycastTarget = false;
    eng::GameObject& dot = Child(go, "RedDot", {1.0f, 1.0f}, {-14.0f, -14.0f}, {28.0f, 28.0f});
    eng::Image& dotImage = dot.AddComponent<eng::Image>();
    dotImage.sprite = eng::Sprite::MakeCircle();
    dotImage.color = kRedDot;
    dotImage.raycastTarget = false;
    dot.SetActive(false);
    redDot = &dot;
    return button;
}

eng::GameObject& DeathPopup(eng::GameObject& parent, eng::Button*& revive) {
    eng::GameObject& popup = parent.scene().CreateGameObject("DeathPopup", &parent.transform());
    eng::RectTransform::Of(popup).Stretch();
    eng::Image& dim = popup.AddComponent<eng::Image>();
    dim.color = kDim;  // also catches taps, so nothing behind the popup reacts
    eng::GameObject& panel = Child(popup, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 360.0f});
    eng::Image& panelImage = panel.AddComponent<eng::Image>();
    panelImage.sprite = eng::Sprite::MakeRoundedRect(28.0f);
    panelImage.color = kPanel;
    Label(Child(panel, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {460.0f, 80.0f}), "쓰러졌습니다", 52.0f, kInk);
    eng::GameObject& buttonObject =
        Child(panel, "ReviveButton", {0.5f, 0.0f}, {0.0f, 90.0f}, {300.0f, 96.0f});
    eng::Image& buttonImage = buttonObject.AddComponent<eng::Image>();
    buttonImage.sprite = eng::Sprite::MakeRoundedRect(24.0f);
    buttonImage.color = kAccent;
    revive = &buttonObject.AddComponent<eng::Button>();
    eng::Text& caption = Label(Child(buttonObject, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 80.0f}),
                               "부활", 44.0f, eng::Color::white());
    caption.outlineWidth = 0.0f;
    return popup;
}

}  // namespace

const eng::Prefab& DamageTextPrefab() {
    static const eng::Prefab prefab("DamageText", [](eng::GameObject& root) {
        eng::RectTransform::Of(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 64.0f});
        root.AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
        eng::Text& number = Label(Child(root, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 64.0f}), "",
                                  36.0f, eng::Color::white());
        number.outlineColor = eng::Color(kInk.r, kInk.g, kInk.b, 0.9f);
        number.outlineWidth = 3.0f;
        eng::GameObject& icon = Child(root, "CritIcon", {0.5f, 0.5f}, {-22.0f, 10.0f}, {44.0f, 44.0f});
        eng::Image& iconImage = icon.AddComponent<eng::Image>();
        iconImage.sprite = eng::Sprite::MakeIcon("crit");
        iconImage.color = kAccent;
        iconImage.raycastTarget = false;
        icon.SetActive(false);
        DamageText& text = root.AddComponent<DamageText>();
        text.text = number;
        text.critIcon = iconImage;
        text.iconRect = eng::RectTransform::Of(icon);
    });
    return prefab;
}

Hud BuildHud(eng::Scene& scene) {
    Hud hud;
    eng::GameObject& root = scene.CreateGameObject("HUD");
    root.SetActive(false);
    hud.canvas = &root.AddComponent<eng::Canvas>();
    root.AddComponent<eng::GraphicRaycaster>();

    // Top left: level badge, experience bar, health bar.
    eng::GameObject& badge = Child(root, "LevelBadge", {0.0f, 1.0f}, {70.0f, -70.0f}, {96.0f, 96.0f});
    eng::Image& badgeImage = badge.AddComponent<eng::Image>();
    badgeImage.sprite = eng::Sprite::MakeCircle();
    badgeImage.color = kAccent;
    badgeImage.raycastTarget = false;
    eng::Text& levelText = Label(Child(badge, "LevelText", {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 70.0f}), "1",
                                 48.0f, eng::Color::white());
    levelText.outlineWidth = 0.0f;
    eng::Slider& expSlider = Bar(root, "ExpBar", {0.0f, 1.0f}, {290.0f, -48.0f}, {320.0f, 30.0f}, kAccent);
    eng::Text& expText =
        Label(Child(expSlider.gameObject(), "ExpText", {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 30.0f}), "0 / 0",
              22.0f, kInk);
    eng::Slider& hpSlider = Bar(root, "HpBar", {0.0f, 1.0f}, {290.0f, -92.0f}, {320.0f, 34.0f}, kHealth);
    eng::Text& hpText =
        Label(Child(hpSlider.gameObject(), "HpText", {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 34.0f}), "0/0",
              24.0f, kInk);

    // Top right: play time, then the three delivery labels under it.
    eng::GameObject& timeObject = Child(root, "PlayTime", {1.0f, 1.0f}, {-130.0f, -44.0f}, {220.0f, 48.0f});
    Label(timeObject, "Time: 0:00", 30.0f, kInk).alignment = eng::TextAnchor::MiddleRight;
    hud.playTime = &timeObject.AddComponent<PlayTimeDisplay>();
    eng::Text& wood = DeliveryLabel(root, "WoodCount", -110.0f, kWood);
    eng::Text& meat = DeliveryLabel(root, "MeatCount", -170.0f, kMeat);
    eng::Text& gem = DeliveryLabel(root, "GemCount", -230.0f, kGem);

    // Bottom right, above the joystick's reach: equipment and upgrade buttons with their red dots.
    eng::GameObject* weaponDot = nullptr;
    eng::GameObject* statDot = nullptr;
    hud.equipmentButton = &IconButton(root, "EquipmentButton", "weapon", {-86.0f, 330.0f}, weaponDot);
    hud.upgradeButton = &IconButton(root, "UpgradeButton", "upgrade", {-86.0f, 200.0f}, statDot);

    // Damage numbers sit under the popup so it covers them.
    eng::GameObject& numbers = scene.CreateGameObject("DamageNumbers", &root.transform());
    eng::RectTransform::Of(numbers).Stretch();
    hud.damageNumbers = &numbers.AddComponent<DamageTextManager>();
    hud.damageNumbers->canvas = hud.canvas;
    hud.damageNumbers->canvasRect = eng::RectTransform::Of(numbers);
    hud.damageNumbers->damageTextPrefab = &DamageTextPrefab();

    hud.deathPopup = &DeathPopup(root, hud.reviveButton);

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
