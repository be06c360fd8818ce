#pragma once
// Keeps the player's list of trees in reach from the volume around the player (see TreeReachTrigger).
#include "Scripts/player/TreeReachTrigger.h"

namespace game {

class TreeHarvestRangeTrigger : public TreeReachTrigger {};

}  // namespace game
