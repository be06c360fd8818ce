#pragma once
// An obstacle for the scene's navigation. A carving obstacle cuts its shape (grown by the baked
// agent radius) out of the navigation mesh while active and enabled and heals it when disabled
// or destroyed; a non-carving one only makes the crowd steer around it (on an object with an
// agent, the agent itself is what the crowd steers around). Moving or reshaping an obstacle
// places it again where it now stands. Colliders on the obstacle's object and
// below it are left out of the bake: the obstacle speaks for them.
#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class NavigationWorld;

enum class NavMeshObstacleShape { Cylinder = 0, Box = 1 };

class NavMeshObstacle : public Behaviour {
public:
    ~NavMeshObstacle() override;

    NavMeshObstacleShape shape = NavMeshObstacleShape::Cylinder;
    Vector3 center;                  // local offset of the shape's centre
    Vector3 size{1.0f, 2.0f, 1.0f};  // box: full extents; cylinder: x = diameter, y = height
    bool carving = false;
    // Metres the obstacle moves (or about two degrees it turns) before it is cut again where it
    // stands: every cut rebuilds the tiles it touches.
    float carvingMoveThreshold = 0.1f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    NavigationWorld* _world = nullptr;
    int _slot = -1;
};

}  // namespace eng
