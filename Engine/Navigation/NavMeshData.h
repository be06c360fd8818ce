#pragma once
// The baked mesh of a scene (internal to Engine/Navigation): the tile cache with its compressed
// layers and carving obstacles, the Detour mesh the cache builds its tiles into, and one query
// object with the filter every walker uses.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <vector>

#include "Engine/Math/Vector3.h"
#include "Engine/Navigation/DetourBlockPool.h"

namespace eng::nav {

// The one polygon flag of walkable ground (Detour ignores polygons without flags).
inline constexpr unsigned short kWalkFlag = 1;

class NavMeshData {
public:
    NavMeshData() = default;
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Sets up an empty cache and mesh over tilesX by tilesZ tiles of tileCells cells from origin.
    bool Init(const float* origin, float cellSize, float cellHeight, int tilesX, int tilesZ, int tileCells,
              float agentRadius, float agentHeight, float agentClimb, int maxObstacles);

    // The nearest mesh point to p, searching ever wider boxes out to maxHorizontal metres.
    bool Nearest(const Vector3& p, float maxHorizontal, dtPolyRef& ref, Vector3& out) const;
    // Runs pending obstacle requests and rebuilds at most maxBuilds tiles; true when up to date.
    bool UpdateTiles(int maxBuilds);
    // The tile holding world point (x, z); false outside the grid.
    bool TileAt(float x, float z, int& tx, int& tz) const;

    dtTileCache* cache = nullptr;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    float origin[3] = {0, 0, 0};
    float tileWorldSize = 0;
    int tilesX = 0, tilesZ = 0;
    // Scratch of the path queries, sized once.
    std::vector<dtPolyRef> polys;
    std::vector<float> straight;

private:
    // The cache keeps its layers as they are: they are small and live in memory only.
    struct PassThroughCompressor final : dtTileCacheCompressor {
        int maxCompressedSize(const int bufferSize) override { return bufferSize; }
        dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                          int maxCompressedSize, int* compressedSize) override;
        dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                            int maxBufferSize, int* bufferSize) override;
    };
    // Every polygon the cache builds is ground with the walk flag.
    struct WalkableMeshProcess final : dtTileCacheMeshProcess {
        void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                     unsigned short* polyFlags) override;
    };
    // The scratch memory of the tile builds: one build's requests are laid out in one buffer, which
    // starts over at each build. A build that does not fit takes the rest from Detour's block pool,
    // and the buffer grows to what that build needed at the next start.
    class TileBuildScratch final : public dtTileCacheAlloc {
    public:
        TileBuildScratch() = default;
        TileBuildScratch(const TileBuildScratch&) = delete;
        TileBuildScratch& operator=(const TileBuildScratch&) = delete;
        ~TileBuildScratch() override;
        void reset() override;
        void* alloc(size_t size) override;
        void free(void* ptr) override;

    private:
        unsigned char* _buffer = nullptr;
        size_t _capacity = 0;
        size_t _used = 0;
        size_t _wanted = 0;  // the most a build has asked for since the buffer last grew
    };
    PassThroughCompressor _compressor;
    WalkableMeshProcess _process;
    TileBuildScratch _alloc;
};

}  // namespace eng::nav
