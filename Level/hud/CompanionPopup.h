#pragma once
// The card that announces a newly rescued companion, high on the HUD over the bag and the guide line
// (clear of the player in the middle): an orange star, "동료 획득!" and the companion's id and type,
// with a close button in its corner. It covers only its own card, so the stick and the rest of the HUD
// keep working while it shows.
namespace eng {
class Canvas;
}

namespace game {

class CompanionPopupUI;

// Builds the popup (hidden) under `hud` with every reference set. Safe inside Scene::Load and outside it.
CompanionPopupUI& BuildCompanionPopup(eng::Canvas& hud);

}  // namespace game
