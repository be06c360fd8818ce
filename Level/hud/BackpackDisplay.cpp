/*
 * Assembles the bag panel once, then hands its parts to a BackpackUIController. Layout flows from
 * the holder to the panel to three resource chips, and the controller keeps a reference to each
 * part it will drive. The holder goes inactive before any part is added and active again as the
 * very last step, so the controller never wakes half wired.
 */
#include "Level/hud/BackpackDisplay.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Level/interface/WidgetBuilders.h"
#include "Scripts/interface/BackpackUIController.h"

namespace game {

BackpackUIController& BuildBackpackDisplay(eng::Canvas& hud) {
    // The controller stays awake on the holder while its panel hides at an empty bag.
    eng::GameObject& holder = widgets::Child(hud.gameObject(), "BackpackDisplay", {0.0f, 1.0f},
                                             {230.0f, -262.0f}, {400.0f, 124.0f});
    // Inactive until line-up is complete: a component added to an active object could wake while
    // its references are still null.
    holder.SetActive(false);
    eng::GameObject& panel = widgets::Child(holder, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 124.0f});
    widgets::Panel(panel, 24.0f, widgets::kPanel);
    widgets::Icon(panel, "BagIcon", "bag", {0.0f, 1.0f}, {38.0f, -30.0f}, 40.0f, widgets::kInk);
    eng::Text& title = widgets::RimmedLabel(
        widgets::Child(panel, "CapacityText", {0.0f, 1.0f}, {210.0f, -30.0f}, {260.0f, 40.0f}), "Bag (0/0)",
        28.0f, widgets::kInk);
    title.alignment = eng::TextAnchor::MiddleLeft;
    // Stays null until Bar writes the fill image through this pointer, so it may be read only
    // after that call.
    eng::Image* fill = nullptr;
    eng::Slider& bar = widgets::Bar(panel, "CapacityBar", {0.5f, 1.0f}, {0.0f, -66.0f}, {360.0f, 20.0f},
                                    widgets::kAccent, &fill);

    BackpackUIController& ui = holder.AddComponent<BackpackUIController>();
    ui.uiRoot = &panel;
    ui.capacitySlider = &bar;
    ui.capacityText = &title;
    ui.fillImage = fill;
    ui.normalColor = widgets::kAccent;
    ui.fullColor = widgets::kRedDot;

    const struct {
        ResourceType type;
        const char* name;
        const char* icon;
        eng::Color color;
    } rows[] = {{ResourceType::Wood, "WoodRow", "wood", widgets::kWood},
                {ResourceType::Meat, "MeatRow", "meat", widgets::kMeat},
                {ResourceType::Gem, "GemRow", "gem", widgets::kGem}};
    // Chip centres fall at 70, 200 and 330 from the panel's left edge. At 120 wide they leave gaps
    // of 10, and the last one ends at 390 of the panel's 400. A fourth chip needs a wider panel or
    // a smaller step.
    float x = 70.0f;
    for (const auto& row : rows) {
        eng::GameObject& chip = widgets::Child(panel, row.name, {0.0f, 0.0f}, {x, 26.0f}, {120.0f, 40.0f});
        widgets::Icon(chip, "Icon", row.icon, {0.0f, 0.5f}, {20.0f, 0.0f}, 36.0f, row.color);
        eng::Text& count =
            widgets::RimmedLabel(widgets::Child(chip, "Count", {1.0f, 0.5f}, {-38.0f, 0.0f}, {76.0f, 40.0f}),
                                 "0", 28.0f, widgets::kInk);
        count.alignment = eng::TextAnchor::MiddleLeft;
        // The entry keeps the chip's root as well as its label, so the controller can show a chip
        // that starts hidden.
        chip.SetActive(false);
        ResourceUI entry;
        entry.type = row.type;
        entry.rootObject = &chip;
        entry.countText = &count;
        ui.resourceUIList.push_back(entry);
        x += 130.0f;
    }
    panel.SetActive(false);  // an empty bag shows nothing
    holder.SetActive(true);
    return ui;
}

}  // namespace game
