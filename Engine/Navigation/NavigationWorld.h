#pragma once
// The scene's navigation: a tiled navigation mesh baked from its static geometry, the crowd
// that moves its NavMeshAgents over it, and the NavMeshObstacles that carve it or steer the
// crowd. A level calls Bake once it is assembled; until then agents stand still and queries
// find nothing. Update is the frame's navigation phase (after Update and the due routines and
// delayed calls, before the animators): it applies the obstacles that changed, rebuilds the
// tiles they touch and moves the agents.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Math/Vector3.h"
#include "Engine/Navigation/NavMeshBakeSettings.h"
#include "Engine/Navigation/NavMeshQueryTypes.h"

namespace eng {

class Scene;
class NavMeshAgent;
class NavMeshObstacle;
namespace nav {
class NavMeshData;
class NavCrowd;
class NavObstacleSet;
struct AgentMember;
}  // namespace nav

class NavigationWorld {
public:
    explicit NavigationWorld(Scene& scene);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // Bakes the mesh from the scene's ground colliders (walkable) and its other static solid
    // colliders (solid), as they stand now; a second call starts over. Enabled agents join the
    // crowd at their objects' positions and the obstacles carve before it returns. False, with
    // one warning and no mesh, when no ground lies in the area.
    bool Bake(const NavMeshBakeSettings& settings = {});
    // Bakes again the tile under point from the colliders as they stand now; false before Bake
    // or outside the mesh.
    bool RebakeTile(const Vector3& point);
    bool baked() const { return _mesh != nullptr; }
    const NavMeshBakeSettings& settings() const { return _settings; }

    // The mesh point nearest to point within maxDistance metres along the ground.
    bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const;
    // The corners of the walk from `from` to `to` (both taken to their nearest mesh points),
    // written into corners (cleared first; reuse it to avoid allocating).
    NavMeshPathStatus CalculatePath(const Vector3& from, const Vector3& to,
                                    std::vector<Vector3>& corners) const;
    // Walks the mesh surface in a straight line from `from` toward `to`: true when an edge of
    // the mesh stops it first, with hit at that point and the edge's normal.
    bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const;

    // The frame's navigation phase: dt seconds.
    void Update(float dt);
    // Carving cuts made into the mesh since the bake (each rebuilds the tiles it touches).
    int carvingCuts() const;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    bool SetDestination(int slot, const Vector3& target);
    void ResetPath(int slot);
    bool Warp(int slot, const Vector3& position);
    float RemainingDistance(int slot) const;
    const nav::AgentMember& AgentState(int slot) const;
    void Drop();

    Scene& _scene;
    NavMeshBakeSettings _settings;
    std::unique_ptr<nav::NavMeshData> _mesh;
    std::unique_ptr<nav::NavCrowd> _crowd;
    std::unique_ptr<nav::NavObstacleSet> _obstacles;
    uint32_t _meshVersion = 0;  // the obstacles' version the crowd last heard of
};

}  // namespace eng
