/*
 * Owns the Detour tile cache, the navigation mesh built from it and the query that searches that
 * mesh. Init creates all three and must succeed before the rest is of use. Layers are then added
 * to the cache from outside, and UpdateTiles lets the cache apply obstacle requests and rebuild
 * mesh tiles. During those builds the cache calls back into the compressor, mesh process and
 * scratch allocator held here as members. Nearest and TileAt only read the result.
 */
#include "Engine/Navigation/NavMeshData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

namespace eng::nav {

// Layers per tile the mesh makes room for (the level is mostly one floor; bridges add one).
constexpr int kLayersPerTile = 4;
// Size of the query's node pool. A path search that runs out of nodes ends with the best partial
// path it has.
constexpr int kQueryNodes = 4096;

dtStatus NavMeshData::PassThroughCompressor::compress(const unsigned char* buffer, int bufferSize,
                                                      unsigned char* compressed, int maxCompressedSize,
                                                      int* compressedSize) {
    // A buffer that is too small fails before anything is written. The cache sizes its buffer from
    // maxCompressedSize, which returns the input size, so a plain copy fits.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus NavMeshData::PassThroughCompressor::decompress(const unsigned char* compressed, int compressedSize,
                                                        unsigned char* buffer, int maxBufferSize,
                                                        int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// Called by the cache for each mesh tile it builds, before the tile's data is made. The flag has
// to be set here because the filter set up in Init accepts only polygons that carry it.
void NavMeshData::WalkableMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                               unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
        polyFlags[i] = kWalkFlag;
    }
}

// The query goes before the mesh it points into. The cache is freed while the members it calls
// back into still exist, since they are destroyed only after this body. Null pointers are
// accepted, so an Init that stopped halfway is cleaned up as well.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
}

bool NavMeshData::Init(const float* meshOrigin, float cellSize, float cellHeight, int tilesAlongX,
                       int tilesAlongZ, int tileCells, float agentRadius, float agentHeight, float agentClimb,
                       int maxObstacles) {
    UseDetourBlockPool();
    dtVcopy(origin, meshOrigin);
    tilesX = tilesAlongX;
    tilesZ = tilesAlongZ;
    tileWorldSize = static_cast<float>(tileCells) * cellSize;

    // Poly references hold the tile and the polygon in 22 bits: share them as the grid needs.
    const int tileBits = std::min(
        static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tilesX * tilesZ * kLayersPerTile)))), 14);
    // Example: 10 by 10 tiles with 4 layers make 400, rounded up to 512, which takes 9 bits and
    // leaves 13, or 8192 polygons per tile. At the cap of 14 tile bits there is still room for
    // 256.
    const int polyBits = 22 - tileBits;

    dtTileCacheParams tc{};
    dtVcopy(tc.orig, origin);
    tc.cs = cellSize;
    tc.ch = cellHeight;
    tc.width = tileCells;
    tc.height = tileCells;
    // Agent sizes are given in world units here, unlike the cell counts used for voxelising.
    tc.walkableHeight = agentHeight;
    tc.walkableRadius = agentRadius;
    tc.walkableClimb = agentClimb;
    tc.maxSimplificationError = 1.3f;
    tc.maxTiles = tilesX * tilesZ * kLayersPerTile;
    tc.maxObstacles = std::max(1, maxObstacles);
    cache = dtAllocTileCache();
    if (cache == nullptr || dtStatusFailed(cache->init(&tc, &_alloc, &_compressor, &_process))) return false;

    dtNavMeshParams mp{};
    dtVcopy(mp.orig, origin);
    // Must equal the size of the cache's tiles, so that a tile has the same grid position in both.
    mp.tileWidth = tileWorldSize;
    mp.tileHeight = tileWorldSize;
    mp.maxTiles = 1 << tileBits;
    mp.maxPolys = 1 << polyBits;
    mesh = dtAllocNavMesh();
    if (mesh == nullptr || dtStatusFailed(mesh->init(&mp))) return false;
    query = dtAllocNavMeshQuery();
    if (query == nullptr || dtStatusFailed(query->init(mesh, kQueryNodes))) return false;
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
    return true;
}

// Distance is measured on the ground plane only. Go by the return value: on false, ref and out may
// still hold a point that was too far away.
bool NavMeshData::Nearest(const Vector3& p, float maxHorizontal, dtPolyRef& ref, Vector3& out) const {
    ref = 0;
    // The negated comparison also turns away a NaN distance.
    if (query == nullptr || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
        !(maxHorizontal >= 0))
        return false;
    const float pos[3] = {p.x, p.y, p.z};
    auto search = [&](float reach) {
        const float half[3] = {reach, std::max(4.0f, reach), reach};
        float nearest[3];
        if (dtStatusFailed(query->findNearestPoly(pos, half, &filter, &ref, nearest)) || ref == 0)
            return -1.0f;
        out = {nearest[0], nearest[1], nearest[2]};
        return std::hypot(out.x - p.x, out.z - p.z);
    };
    // Small boxes first: most points lie on or next to the mesh, and a small box reads few tiles.
    for (float reach = std::min(1.0f, maxHorizontal);; reach = std::min(reach * 4.0f, maxHorizontal)) {
        // With a limit of 20 the boxes reach 1, 4, 16 and then 20. A miss comes back as -1, which
        // fails both tests below and leads to the next box.
        float found = search(reach);
        // Only polygons reaching into the box were weighed: one found farther off than the box
        // reaches may have a nearer neighbour just outside it.
        if (found > reach) found = search(std::min(found, maxHorizontal));
        if (found >= 0) return found <= maxHorizontal;
        if (reach >= maxHorizontal) return false;
    }
}

// A failed update ends the loop early, and the result is then whatever the cache last reported.
// Without a cache nothing can be pending, so that counts as up to date.
bool NavMeshData::UpdateTiles(int maxBuilds) {
    if (cache == nullptr) return true;
    bool upToDate = false;
    // Each call rebuilds one tile once the requests are read.
    for (int i = 0; i <= maxBuilds && !upToDate; ++i)
        if (dtStatusFailed(cache->update(0, mesh, &upToDate))) break;
    return upToDate;
}

bool NavMeshData::TileAt(float x, float z, int& tx, int& tz) const {
    // The size is zero until Init has run, and the divisions below need it positive.
    if (tileWorldSize <= 0) return false;
    // Floor, not a plain cast: half a metre before the origin must give tile -1 and be rejected,
    // where a cast would round it to tile 0.
    tx = static_cast<int>(std::floor((x - origin[0]) / tileWorldSize));
    tz = static_cast<int>(std::floor((z - origin[2]) / tileWorldSize));
    return tx >= 0 && tz >= 0 && tx < tilesX && tz < tilesZ;
}

}  // namespace eng::nav
