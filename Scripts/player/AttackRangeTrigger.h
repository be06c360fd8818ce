#pragma once
// Keeps the player's list of trees in reach from the volume ahead of the player (see TreeReachTrigger).
#include "Scripts/player/TreeReachTrigger.h"

namespace game {

class AttackRangeTrigger : public TreeReachTrigger {};

}  // namespace game
