#pragma once
// The banked resources on the HUD (top right, under the play time): wood, meat and gems, each an icon
// and its count, with the "+n" delivery labels flashing beside them.
namespace eng {
class Canvas;
}

namespace game {

class PlayerInventory;

// Builds the panel under `hud` and gives the inventory its three labels. Safe inside Scene::Load.
void BuildBankDisplay(eng::Canvas& hud, PlayerInventory& inventory);

}  // namespace game
