#include "Engine/Navigation/NavigationWorld.h"

namespace eng {

NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::Update(float /*dt*/) {
    (void)_scene;
}

}  // namespace eng
