#pragma once
// The objective guide on the HUD and on the snow: a white pill under the top gauges with an icon and
// one line of what to do next, and a flat orange arrow with a white rim lying at the player's feet,
// pointing at the step's place.
#include <vector>

#include "Scripts/interface/ObjectiveGuide.h"

namespace eng {
class Canvas;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class CampfireManager;
class PlayerController;

// What the guide is told about the level.
struct ObjectiveGuideSetup {
    PlayerController* player = nullptr;
    CampfireManager* campfire = nullptr;
    eng::Transform* deliveryPoint = nullptr;
    float deliveryRadius = 2.0f;  // the delivery zone's reach; the guide adds half a metre
    eng::Transform* depositPoint = nullptr;
    eng::Transform* rescueStation = nullptr;
    std::vector<ObjectiveGuide::Zone> zones;
    std::vector<eng::GameObject*> screens;  // full screens that hide the guide while open
    int treeLayerMask = ~0;
    int iceLayerMask = ~0;
};

// Builds the line under `hud`, the arrow in the world and the guide with every reference set.
// Safe inside Scene::Load and outside it: the guide wakes once it is wired.
ObjectiveGuide& BuildObjectiveGuide(eng::Canvas& hud, const ObjectiveGuideSetup& setup);

}  // namespace game
