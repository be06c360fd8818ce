#pragma once
// A uniform grid over the ground plane (x, z): each cell lists the ids of the proxies whose
// bounds touch it. Cells are kept once made, so steady play allocates nothing.
#include <cstdint>
#include <vector>

#include "Engine/Math/Vector3.h"

namespace eng::physics {

struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool operator==(const CellRange&) const = default;
    int64_t count() const { return x1 < x0 || z1 < z0 ? 0 : int64_t{x1 - x0 + 1} * int64_t{z1 - z0 + 1}; }
};

class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize);
    float cellSize() const { return _cellSize; }
    // Drops every entry and changes the cell size.
    void Reset(float cellSize);

    CellRange RangeOf(Vector3 min, Vector3 max) const;
    int CellCoord(float v) const;
    void Insert(uint32_t id, const CellRange& range);
    void Remove(uint32_t id, const CellRange& range);
    // The ids in one cell, or null when the cell was never used.
    const std::vector<uint32_t>* Cell(int x, int z) const;

    // Cells ever used, as a range (empty when none).
    const CellRange& usedRange() const { return _used; }

private:
    int FindSlot(uint64_t key) const;
    std::vector<uint32_t>& CellFor(int x, int z);
    void Grow();

    float _cellSize;
    float _inverse;
    std::vector<uint64_t> _keys;
    std::vector<int32_t> _slots;  // index into _cells, -1 = empty
    std::vector<std::vector<uint32_t>> _cells;
    int _bits = 0;
    CellRange _used;
};

}  // namespace eng::physics
