/*
 * Places the bank panel from the shared row positions in HudLayout and points the inventory's own
 * text references at the new labels. No component is added here, so later changes to the counts go
 * through the inventory.
 */
#include "Level/hud/BankDisplay.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Level/hud/HudLayout.h"
#include "Level/interface/WidgetBuilders.h"
#include "Scripts/inventory/PlayerInventory.h"

namespace game {

void BuildBankDisplay(eng::Canvas& hud, PlayerInventory& inventory) {
    using namespace widgets;
    // Outer edges of the first and last rows: -138 + 25 = -113 and -238 - 25 = -263. The panel is
    // centred between them at -188, and its height of 150 + 12 leaves 6 units above and below the
    // rows.
    const float top = HudLayout::kBankRowY[0] + HudLayout::kBankRowHeight * 0.5f;
    const float bottom = HudLayout::kBankRowY[2] - HudLayout::kBankRowHeight * 0.5f;
    eng::GameObject& panel = Child(hud.gameObject(), "BankDisplay", {1.0f, 1.0f},
                                   {-HudLayout::kBankWidth * 0.5f - 16.0f, (top + bottom) * 0.5f},
                                   {HudLayout::kBankWidth, top - bottom + 12.0f});
    Panel(panel, 24.0f, kPanel);
    const struct {
        const char* name;
        const char* icon;
        eng::Color color;
        // Refers to the inventory's own field, so the assignment in the loop sets the inventory
        // directly.
        eng::Ref<eng::Text>& label;
    } rows[] = {{"Wood", "wood", kWood, inventory.woodText},
                {"Meat", "meat", kMeat, inventory.meatText},
                {"Gem", "gem", kGem, inventory.gemText}};
    for (int i = 0; i < 3; ++i) {
        // Rows in the panel's own frame, centred on the same lines as the delivery labels.
        const float y = HudLayout::kBankRowY[i] - (top + bottom) * 0.5f;
        eng::GameObject& row = Child(panel, rows[i].name, {0.5f, 0.5f}, {0.0f, y},
                                     {HudLayout::kBankWidth, HudLayout::kBankRowHeight});
        Icon(row, "Icon", rows[i].icon, {0.0f, 0.5f}, {30.0f, 0.0f}, 38.0f, rows[i].color);
        rows[i].label = &RimmedLabel(Child(row, "Count", {1.0f, 0.5f}, {-52.0f, 0.0f}, {84.0f, 44.0f}), "0",
                                     32.0f, kInk, eng::TextAnchor::MiddleRight);
    }
}

}  // namespace game
