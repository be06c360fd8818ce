/*
 * Builds two separate displays and wires both to one CampfireUI: the fuel gauge on the HUD, and
 * the price panel, either in the world or on the HUD. The gauge root carries the CampfireUI itself
 * and stays inactive until its fields are set. The price panel is not a child of that root, so
 * switching the root does not affect it.
 */
#include "Level/hud/CampfireGauge.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Level/interface/WidgetBuilders.h"
#include "Scripts/camera/BillboardUI.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/campfire/CampfireUI.h"

namespace game {
namespace {

constexpr float kPriceHeight = 2.4f;  // metres over the pad

// The price panel: a gem and the gems still to pay.
eng::GameObject& PricePanel(eng::Scene& scene, eng::Transform* depositZone, eng::GameObject& hudRoot,
                            eng::Text*& number) {
    eng::GameObject* panel = nullptr;
    // Parented to the pad, the panel moves with it and disappears when the pad is deactivated. The
    // HUD version has no such parent, so its visibility rests on CampfireUI alone.
    if (depositZone) {
        panel = &scene.CreateGameObject("UpgradePrice", depositZone);
        panel->transform().SetLocalPosition({0.0f, kPriceHeight, 0.0f});
        panel->transform().SetLocalScale({0.016f, 0.016f, 0.016f});  // 100 canvas units = 1.6 m
        panel->AddComponent<eng::Canvas>().renderMode = eng::RenderMode::WorldSpace;
        // At the scale of 0.016 these 190 x 84 units come to about 3.04 x 1.34 m, as long as the
        // pad itself is unscaled.
        eng::RectTransform::Of(*panel).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 84.0f});
        panel->AddComponent<BillboardUI>();
    } else {
        panel = &widgets::Child(hudRoot, "UpgradePrice", {0.5f, 1.0f}, {0.0f, -260.0f}, {190.0f, 84.0f});
    }
    widgets::Panel(*panel, 42.0f, widgets::kPanel);
    widgets::Icon(*panel, "Gem", "gem", {0.0f, 0.5f}, {48.0f, 0.0f}, 56.0f, widgets::kGem);
    eng::Text& label = widgets::RimmedLabel(
        widgets::Child(*panel, "Remaining", {1.0f, 0.5f}, {-62.0f, 0.0f}, {110.0f, 72.0f}), "0", 52.0f,
        widgets::kInk);
    label.alignment = eng::TextAnchor::MiddleCenter;
    number = &label;
    return *panel;
}

}  // namespace

CampfireUI& BuildCampfireGauge(eng::Canvas& hud, CampfireManager* campfire, eng::Transform* depositZone) {
    eng::Scene& scene = hud.gameObject().scene();
    eng::GameObject& root =
        widgets::Child(hud.gameObject(), "CampfireGauge", {0.0f, 1.0f}, {230.0f, -156.0f}, {400.0f, 64.0f});
    // CampfireUI sits on this very object, so the object must be off before the component is
    // added.
    root.SetActive(false);
    widgets::Panel(root, 32.0f, widgets::kPanel);
    widgets::Icon(root, "Fire", "fire", {0.0f, 0.5f}, {38.0f, 0.0f}, 48.0f, widgets::kAccent);
    eng::Image* fill = nullptr;
    eng::Slider& bar =
        widgets::Bar(root, "FuelBar", {0.0f, 0.5f}, {188.0f, 0.0f}, {220.0f, 26.0f}, widgets::kFire, &fill);
    eng::Text& number =
        widgets::RimmedLabel(widgets::Child(root, "FuelText", {1.0f, 0.5f}, {-52.0f, 0.0f}, {96.0f, 56.0f}),
                             "0", 34.0f, widgets::kInk);
    number.alignment = eng::TextAnchor::MiddleCenter;

    // Filled in by PricePanel, which returns the panel and passes the label back through its last
    // parameter.
    eng::Text* price = nullptr;
    eng::GameObject& pricePanel = PricePanel(scene, depositZone, hud.gameObject(), price);

    CampfireUI& ui = root.AddComponent<CampfireUI>();
    ui.campfire = campfire;
    ui.fuelSlider = &bar;
    ui.fuelText = &number;
    ui.fillImage = fill;
    ui.normalTextColor = widgets::kInk;
    ui.dangerTextColor = widgets::kRedDot;
    ui.fillNormalColor = widgets::kFire;
    ui.fillDangerColor = widgets::kRedDot;
    // Holds whichever panel PricePanel made, so CampfireUI needs no knowledge of where the price
    // is shown.
    ui.upgradeZoneUI = &pricePanel;
    ui.upgradeGemText = price;
    root.SetActive(true);
    return ui;
}

}  // namespace game
