#include "Engine/Physics/PhysicsWorld.h"

namespace eng {

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float /*dt*/) { (void)_scene; }

}  // namespace eng
