#pragma once
// The campfire's fuel gauge on the HUD (top left, under the health bar: a fire icon, a bar of the banked
// wood against three minutes' burn and the number) and the price of the campfire's next purchase,
// floating over the gem deposit pad while the pad shows.
namespace eng {
class Canvas;
class Transform;
}  // namespace eng

namespace game {

class CampfireManager;
class CampfireUI;

// Builds the gauge under `hud` with every reference set. The price label hangs over `depositZone`
// (a world-space label turned to the camera); without one it sits on the HUD at the top centre.
// Safe inside Scene::Load and outside it: the gauge wakes once it is wired.
CampfireUI& BuildCampfireGauge(eng::Canvas& hud, CampfireManager* campfire, eng::Transform* depositZone);

}  // namespace game
