#pragma once
// The crowd of a scene's agents over its baked mesh (internal to Engine/Navigation).
//
// Each enabled NavMeshAgent has a member entry here from OnEnable to OnDisable, baked mesh or
// not; while the mesh exists and the agent is not parked, the entry also holds a Detour crowd
// index. Entries are reused through a free list, so adding and removing agents mid-frame never
// moves another agent's entry. Update reads and writes the objects through Refs only.
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"

class dtCrowd;
struct dtCrowdAgentParams;

namespace eng {

class NavMeshAgent;
class NavMeshObstacle;
class GameObject;

namespace nav {

class NavMeshData;

struct AgentMember {
    Ref<NavMeshAgent> agent;   // unset on a free entry
    Ref<NavMeshObstacle> own;  // a carving obstacle on the agent's own object parks it
    int crowd = -1;            // Detour crowd index, -1 while out of the crowd
    bool hasPath = false;
    bool pending = false;
    bool parked = false;
    Vector3 destination;
    Vector3 velocity;
    Vector3 written;  // where the crowd last put the object
    // The nearest the agent has come to the end of its path, and for how long it has come no nearer.
    float bestLeft = 0;
    float stalled = 0;
};

class NavCrowd {
public:
    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // A crowd over mesh; every member joins at its object's position.
    bool Attach(NavMeshData& mesh, int maxAgents);
    // Drops the crowd (before a new bake); members stay and keep their wishes.
    void Detach();
    bool attached() const { return _crowd != nullptr; }

    int Add(NavMeshAgent& agent);
    void Remove(int slot);
    const AgentMember& member(int slot) const;
    // The agent on object, if one has joined, learns of (or forgets) its own obstacle.
    void SetOwnObstacle(const GameObject& object, NavMeshObstacle* obstacle);

    bool SetDestination(int slot, const Vector3& target);
    void ResetPath(int slot);
    bool Warp(int slot, const Vector3& position);
    float RemainingDistance(int slot);

    // Steering-only obstacles: still members of the Detour crowd without an agent. -1 when full.
    int AddGhost(const Vector3& position, float radius, float height);
    void RemoveGhost(int index);

    // The mesh changed (cut, healed, rebaked): agents it had left off the mesh try to join again.
    void MeshChanged() { _meshChanged = true; }

    // One frame: parks and unparks, notices objects moved by others, steps the crowd and moves
    // the objects.
    void Update(float dt);

private:
    bool Valid(int slot) const;
    void Join(AgentMember& m);
    void Leave(AgentMember& m);
    void Request(AgentMember& m);
    void FillParams(const NavMeshAgent& agent, dtCrowdAgentParams& params) const;
    void ReadPath(AgentMember& m, float dt);
    bool OffTheMesh(const AgentMember& m) const;
    void Place(AgentMember& m, NavMeshAgent& agent, float dt);

    dtCrowd* _crowd = nullptr;
    NavMeshData* _mesh = nullptr;
    std::vector<AgentMember> _members;
    std::vector<int> _free;
    std::vector<float> _straight;  // corners of a remaining-distance query, reused
    bool _warnedFull = false;
    bool _meshChanged = false;
};

}  // namespace nav
}  // namespace eng
