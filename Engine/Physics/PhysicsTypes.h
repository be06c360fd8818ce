#pragma once
// Small value types shared by the physics queries and the character controller.
#include <limits>

#include "Engine/Math/Vector3.h"

namespace eng {

class Collider;
class Transform;
class Rigidbody;

// Whether a query reports trigger colliders. UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// What a CharacterController::Move touched, as bits.
enum CollisionFlags : int { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

// Every layer, the default mask of the queries.
inline constexpr int AllLayers = ~0;
// The default length of a ray: no limit.
inline constexpr float InfiniteDistance = std::numeric_limits<float>::infinity();

}  // namespace eng
