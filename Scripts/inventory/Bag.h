#pragma once
// A second, simpler absorber: every frame it starts the fly-in of up to the backpack's remaining
// capacity of collectable pieces within detectRadius, towards itself. It counts nothing.
#include <vector>

#include "Engine/Core/Behaviour.h"

namespace eng {
class Collider;
}

namespace game {

class Bag : public eng::Behaviour {
public:
    float detectRadius = 3.5f;

    void Update() override;

private:
    std::vector<eng::Collider*> _hits;
};

}  // namespace game
