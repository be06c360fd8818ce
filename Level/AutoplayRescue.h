#pragma once
// The bot's rescue errands: it picks up the ice blocks it passes (any block in an open zone when the
// fire needs nothing), carries the one on its back to the rescue station, and opens the blocks that are
// ready there by walking into them. Autoplay asks it first whenever it chooses a goal.
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"

namespace eng {
class GameObject;
}

namespace game {

class CampfireRescueStation;
class FrozenCompanion;

class AutoplayRescue {
public:
    struct Block {
        eng::Ref<FrozenCompanion> block;
        int zone = 0;  // the campfire flag that opens its zone (1..3); 0 near the camp
    };

    // Scene-set by the level.
    std::vector<Block> blocks;
    eng::Ref<CampfireRescueStation> station;
    float passingDistance = 14.0f;  // metres: a block this near is picked up on any errand

    // Where to walk for a rescue now (and how near counts as there), or false when there is no errand.
    // zoneOpen[n] tells whether zone n is open (index 0, the camp, is always open); `spareTime` lets the
    // bot walk to any block it can reach.
    bool Choose(const eng::GameObject& player, const eng::Vector3& at, const bool (&zoneOpen)[4],
                bool spareTime, eng::Vector3& target, float& arriveDistance) const;
};

}  // namespace game
