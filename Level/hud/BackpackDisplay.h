#pragma once
// The backpack's load on the HUD (top left, under the campfire gauge): "Bag (used/max)" over a
// capacity bar that turns red when full, and a chip per carried resource with its count. The panel
// shows only while something is carried.
namespace eng {
class Canvas;
}

namespace game {

class BackpackUIController;

// Builds the display under `hud` with every reference set; it reads the live backpack singleton.
// Safe inside Scene::Load and outside it.
BackpackUIController& BuildBackpackDisplay(eng::Canvas& hud);

}  // namespace game
