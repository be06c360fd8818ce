#pragma once
// The scene's NavMeshObstacles (internal to Engine/Navigation): carving ones as tile cache
// obstacles, the others as still members of the crowd that the agents steer around.
//
// Enabling an obstacle only records it; the navigation phase cuts it (or places its crowd
// member) and rebuilds the tiles it touches. Disabling or destroying one asks the cache to heal
// at once. The cache takes a limited number of requests per rebuild: what does not fit waits for
// the next frame.
#include <cstdint>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class NavMeshObstacle;

namespace nav {

class NavMeshData;
class NavCrowd;

class NavObstacleSet {
public:
    int Add(NavMeshObstacle& obstacle);
    void Remove(int slot);

    // Cuts every obstacle into a new mesh (after a bake), growing shapes by agentRadius.
    void Attach(NavMeshData& mesh, NavCrowd& crowd, float agentRadius);
    // Cuts everything not cut yet and rebuilds every tile that needs it.
    void CutAll();
    // Heals every cut and takes the steering-only obstacles out of the crowd, at once.
    void Uncut();
    // Forgets what was cut into the old mesh (before a new bake).
    void Detach();
    // One frame: cuts, moves and heals what changed, then rebuilds at most maxBuilds tiles.
    // True when the mesh is up to date.
    bool Update(int maxBuilds);
    // Counts the times the mesh came up to date after a change (a cut, a heal, a rebaked tile).
    uint32_t version() const { return _version; }
    // Cuts made since the bake (each rebuilds the tiles it touches).
    int cutsMade() const { return _cutsMade; }

private:
    struct Entry {
        Ref<NavMeshObstacle> obstacle;  // unset on a free entry
        uint32_t carve = 0;             // tile cache obstacle, 0 when not cut
        int ghost = -1;                 // crowd index of a steering-only obstacle
        bool placed = false;
        // What the placement was made from, to notice a move or an edit.
        uint32_t version = 0;
        bool carving = false;
        int shape = 0;
        Vector3 center, size;
        Vector3 where, facing, scale;  // world centre, x axis and scale
    };
    // Whether the obstacle must be cut (or placed in the crowd) again; notes small moves.
    bool NeedsPlacing(Entry& e, const NavMeshObstacle& obstacle) const;
    bool Place(Entry& e, NavMeshObstacle& obstacle);
    void Unplace(Entry& e);
    void FlushRemovals();

    NavMeshData* _mesh = nullptr;
    NavCrowd* _crowd = nullptr;
    float _agentRadius = 0;
    std::vector<Entry> _entries;
    std::vector<int> _free;
    std::vector<uint32_t> _removals;  // cuts whose healing the cache had no room for yet
    bool _changing = false;           // a change is on its way into the tiles
    uint32_t _version = 0;
    int _cutsMade = 0;
};

}  // namespace nav
}  // namespace eng
