#pragma once
// Marks the point a damage number rises from: put it on a child object of a monster.
#include "Engine/Core/Component.h"

namespace game {

class DamageAnchor : public eng::Component {};

}  // namespace game
