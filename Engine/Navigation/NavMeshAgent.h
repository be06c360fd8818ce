#pragma once
// An agent that walks the scene's navigation mesh as a member of its crowd. While active and
// enabled it is in the crowd; the navigation phase of the frame (after Update and the routines,
// before the animators) moves its object. Disabling, deactivating or destroying it takes it out
// of the crowd at once; enabling puts it back at its object's position. Before the scene's mesh
// is baked it stands where it is, and joins the crowd when the bake is done.
//
// An agent whose own object carries an enabled carving NavMeshObstacle stands still while the
// obstacle carves (the hole it cuts is for the others) and walks on once carving stops.
#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class NavigationWorld;

enum class ObstacleAvoidanceType { None = 0, Low = 1, Medium = 2, Good = 3, High = 4 };

class NavMeshAgent : public Behaviour {
public:
    ~NavMeshAgent() override;

    float speed = 3.5f;             // metres per second at most
    float acceleration = 8.0f;      // metres per second squared
    float angularSpeed = 360.0f;    // degrees per second the object turns toward its motion
    float radius = 0.5f;            // metres, for avoidance
    float height = 2.0f;            // metres
    float stoppingDistance = 0.0f;  // stops this close to the destination (metres)
    bool updateRotation = true;     // turns the object toward its motion
    int avoidancePriority = 50;     // 0 (most important) .. 99
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::High;
    bool isStopped = false;  // halts the agent without forgetting its path

    // Asks for a path to target (a point off the mesh goes to the nearest point on it). False
    // before the bake, while the agent is disabled or inactive, or when no point of the mesh is
    // near enough. An agent parked by its own carving obstacle, or waiting for room in a full
    // crowd, keeps the destination and sets off once it can.
    bool SetDestination(const Vector3& target);
    // Forgets the path; the agent slows to a stop where it is.
    void ResetPath();
    // Moves the agent (and its object) to the nearest mesh point at once, forgetting its path;
    // false off the mesh.
    bool Warp(const Vector3& position);

    // Walking to a destination (also while its path is still being planned); false once it has
    // arrived, after ResetPath, or when the destination turned out unreachable.
    bool hasPath() const;
    // The path is still being planned (a frame or two after SetDestination).
    bool pathPending() const;
    // Distance left along the path (metres); 0 without a path or on arrival; the straight
    // distance while the path is pending.
    float remainingDistance() const;
    Vector3 destination() const;
    // The crowd's velocity this frame (metres per second).
    Vector3 velocity() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    NavigationWorld* _world = nullptr;
    int _slot = -1;  // the agent's place in the world's crowd list while enabled
};

}  // namespace eng
