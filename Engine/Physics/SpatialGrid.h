#pragma once
// A uniform grid over the ground plane (x, z): each cell lists the proxies whose bounds touch it,
// with a copy of their bounds (so a query rejects most candidates without touching the proxy) and
// kept in creation order of their colliders (so a query's hits need merging, not sorting). Cells
// are kept once made, with room for a few entries from the start, so steady play allocates nothing.
#include <cstdint>
#include <vector>

#include "Engine/Math/Vector3.h"

namespace eng::physics {

struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool operator==(const CellRange&) const = default;
    int64_t count() const { return x1 < x0 || z1 < z0 ? 0 : int64_t{x1 - x0 + 1} * int64_t{z1 - z0 + 1}; }
};

// One proxy in one cell. order is its collider's creation rank (the instance id). A finite sphere
// also keeps its centre and radius, so a sphere query tests it exactly without reading its proxy.
struct CellEntry {
    float minX, minY, minZ, maxX, maxY, maxZ;
    int32_t order;
    uint32_t id;
    Vector3 sphereCenter;
    float sphereRadius;  // below 0: not a sphere

    // Without branches (bitwise &), so a scan over a cell does not stall on mispredictions.
    bool Overlaps(const Vector3& mn, const Vector3& mx) const {
        return (minX <= mx.x) & (maxX >= mn.x) & (minY <= mx.y) & (maxY >= mn.y) & (minZ <= mx.z) &
               (maxZ >= mn.z);
    }
    // The same on the ground plane only (x and z).
    bool OverlapsGround(const Vector3& mn, const Vector3& mx) const {
        return (minX <= mx.x) & (maxX >= mn.x) & (minZ <= mx.z) & (maxZ >= mn.z);
    }
};

// Beside a cell's entries (same index) sits a sphere around each, in columns of their own: a sphere
// query's first pass reads only these, four entries at a time. For a finite sphere it is the sphere
// itself; for any other shape it bounds the shape's box, a little loosely.
struct GridCell {
    static constexpr uint32_t kNotSphere = 0x80000000u;  // in tags: the columns only bound the shape

    std::vector<CellEntry> entries;
    std::vector<float> xs, ys, zs, radii;
    std::vector<uint32_t> tags;  // the entry's proxy id, with kNotSphere when not a plain sphere
};

class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize);
    float cellSize() const { return _cellSize; }
    // Drops every entry and changes the cell size.
    void Reset(float cellSize);

    CellRange RangeOf(Vector3 min, Vector3 max) const;
    int CellCoord(float v) const;
    void Insert(const CellEntry& entry, const CellRange& range);
    void Remove(uint32_t id, int32_t order, const CellRange& range);
    // New bounds (and sphere) for an entry that stays in the same cells.
    void Update(const CellEntry& entry, const CellRange& range);
    // The entries of one cell in creation order, or null when the cell was never used.
    const std::vector<CellEntry>* Cell(int x, int z) const;
    // The same cell with its bounding spheres, or null.
    const GridCell* CellAt(int x, int z) const;

    // Cells ever used, as a range (empty when none).
    const CellRange& usedRange() const { return _used; }

private:
    int FindSlot(uint64_t key) const;
    GridCell& CellFor(int x, int z);
    GridCell* Existing(int x, int z);
    void Grow();

    float _cellSize;
    float _inverse;
    std::vector<uint64_t> _keys;
    std::vector<int32_t> _slots;  // index into _cells, -1 = empty
    std::vector<GridCell> _cells;
    int _bits = 0;
    CellRange _used;
};

}  // namespace eng::physics
