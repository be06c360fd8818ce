#pragma once
// An obstacle for the scene's navigation. A carving obstacle cuts its shape out of the
// navigation mesh while active and enabled and heals it when disabled or destroyed; a
// non-carving one only makes the crowd steer around it.
#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Vector3.h"

namespace eng {

enum class NavMeshObstacleShape { Cylinder = 0, Box = 1 };

class NavMeshObstacle : public Behaviour {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Cylinder;
    Vector3 center;                  // local offset of the shape
    Vector3 size{1.0f, 2.0f, 1.0f};  // box: full extents; cylinder: x = diameter, y = height
    bool carving = false;
};

}  // namespace eng
