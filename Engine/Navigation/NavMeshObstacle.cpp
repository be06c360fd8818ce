/*
 * Adds the obstacle to the navigation when enabled, and removes it when disabled or destroyed if
 * _world is set.
 */
#include "Engine/Navigation/NavMeshObstacle.h"

#include "Engine/Navigation/NavigationWorld.h"

namespace eng {

NavMeshObstacle::~NavMeshObstacle() {
    if (_world) _world->RemoveObstacle(*this);
}

void NavMeshObstacle::OnEnable() {
    Navigation().AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (_world) _world->RemoveObstacle(*this);
}

}  // namespace eng
