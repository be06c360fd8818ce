#pragma once
// The HUD line that saving does not work right now: a white pill with a red dot and one line of text,
// under the objective guide, hidden while saving works.
namespace eng {
class Canvas;
}

namespace game {

class SaveFailureLine;

// Builds the line under `hud` with its reference set. Safe inside Scene::Load and outside it.
SaveFailureLine& BuildSaveFailureLine(eng::Canvas& hud);

}  // namespace game
