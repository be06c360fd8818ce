#pragma once
// Bakes a scene's static geometry into the tile cache (internal to Engine/Navigation).
//
// The ground colliders are the walkable surface; every other static solid collider (no trigger,
// no Rigidbody or CharacterController above it, nothing that navigates or carves on its own) is
// solid. Each tile is voxelised on its own, so one tile can be baked again later.
#include <cstdint>
#include <vector>

#include "Engine/Navigation/NavMeshBakeSettings.h"

class rcContext;

namespace eng {
class Scene;
namespace physics {
struct WorldShape;
}
namespace nav {

class NavMeshData;

class NavMeshBuilder {
public:
    explicit NavMeshBuilder(const NavMeshBakeSettings& settings);
    ~NavMeshBuilder();
    NavMeshBuilder(const NavMeshBuilder&) = delete;
    NavMeshBuilder& operator=(const NavMeshBuilder&) = delete;

    // The settings with every value in a range the bake can use (non-finite ones take the
    // default, the others are clamped).
    static NavMeshBakeSettings Sanitized(const NavMeshBakeSettings& settings);

    // Reads the scene's colliders as they stand; false when no ground lies in the area.
    bool Collect(const Scene& scene);
    // A hash of everything the bake reads (the settings and the collected geometry).
    uint64_t InputHash() const;
    // An empty cache and mesh over the collected area.
    bool InitData(NavMeshData& data) const;
    // Voxelises one tile and puts its layers into the cache (the mesh tiles are built apart).
    bool BuildTileLayers(int tx, int tz, NavMeshData& data);

private:
    struct Chunk {
        float min[2], max[2];  // x, z
        int firstTri = 0, triCount = 0;
    };
    template <class Fn>
    void ForEachStatic(const Scene& scene, Fn&& fn);
    void AddSolid(const physics::WorldShape& shape, bool walkable);
    void AddTriangle(const float* a, const float* b, const float* c, const float* inside, bool walkable);
    void AddPrism(const float* corners, int sides, float y0, float y1, bool walkable);
    void EndChunk(int firstTri);

    NavMeshBakeSettings _settings;
    std::vector<float> _verts;
    std::vector<int> _tris;
    std::vector<unsigned char> _areas;
    std::vector<Chunk> _chunks;
    float _min[3] = {0, 0, 0}, _max[3] = {0, 0, 0};  // the baked area
    rcContext* _context = nullptr;
};

}  // namespace nav
}  // namespace eng
