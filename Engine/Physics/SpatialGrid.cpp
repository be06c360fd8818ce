/*
 * Maps integer (x, z) cell coordinates through an open-addressed hash table to indices in one list
 * of cells. Bounds become a cell range in RangeOf, and that range then drives Insert, Update and
 * Remove, which visit each cell it covers. Inside a cell the entries and the sphere columns are
 * parallel arrays sorted by order, so an insertion or removal has to touch them all at the same
 * index. Emptied cells stay in the table until Reset.
 */
#include "Engine/Physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace eng::physics {

namespace {
constexpr int kCoordLimit = 1 << 20;  // keeps far-away or huge values from overflowing the key
constexpr size_t kCellRoom = 16;      // entries a new cell has room for before it grows
constexpr size_t kCellsRoom = 1024;   // cells the grid has room for before its list grows

// Both halves pass through uint32_t so that a negative z cannot sign-extend over x: (1, -1) gives
// 0x00000001FFFFFFFF.
uint64_t Key(int x, int z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}
}  // namespace

SpatialGrid::SpatialGrid(float cellSize) {
    Reset(cellSize);
}

// A size that is NaN, infinite or not above 0.01 becomes 4. The table length must stay 2 to the
// power of _bits, because FindSlot derives both its shift and its mask from that. Key 0 is the
// real cell (0, 0), so only a slot of -1 marks a free place.
void SpatialGrid::Reset(float cellSize) {
    _cellSize = cellSize > 0.01f && std::isfinite(cellSize) ? cellSize : 4.0f;
    _inverse = 1.0f / _cellSize;
    _bits = 10;
    _keys.assign(size_t{1} << _bits, 0);
    _slots.assign(size_t{1} << _bits, -1);
    _cells.clear();
    _cells.reserve(kCellsRoom);
    _used = CellRange{};
}

int SpatialGrid::CellCoord(float v) const {
    // Floor rather than truncation keeps cells equally wide across zero: with size 4, v = -1 gives
    // -0.25 and so cell -1. The limits are applied before the cast because converting an
    // out-of-range float to int is undefined.
    const float c = std::floor(v * _inverse);
    if (!(c > -kCoordLimit)) return -kCoordLimit;  // also NaN
    if (c > kCoordLimit) return kCoordLimit;
    return static_cast<int>(c);
}

CellRange SpatialGrid::RangeOf(Vector3 mn, Vector3 mx) const {
    return {CellCoord(mn.x), CellCoord(mn.z), CellCoord(mx.x), CellCoord(mx.z)};
}

// Returns the slot holding the key or, failing that, the free slot where it belongs, so callers
// must check _slots for -1. The top _bits bits of the product pick the starting slot and
// collisions step forward, wrapping at the end. The loop ends only because CellFor keeps at least
// half the slots free.
int SpatialGrid::FindSlot(uint64_t key) const {
    const size_t mask = _slots.size() - 1;
    size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - _bits));
    while (_slots[i] >= 0 && _keys[i] != key)
        i = (i + 1) & mask;
    return static_cast<int>(i);
}

// A key's starting slot depends on _bits, so each used key is placed afresh after the increase.
// The cells themselves do not move; only their indices are copied.
void SpatialGrid::Grow() {
    std::vector<uint64_t> oldKeys = std::move(_keys);
    std::vector<int32_t> oldSlots = std::move(_slots);
    ++_bits;
    _keys.assign(size_t{1} << _bits, 0);
    _slots.assign(size_t{1} << _bits, -1);
    for (size_t i = 0; i < oldSlots.size(); ++i) {
        if (oldSlots[i] < 0) continue;
        const int s = FindSlot(oldKeys[i]);
        _keys[s] = oldKeys[i];
        _slots[s] = oldSlots[i];
    }
}

// The returned reference lasts only until another cell is created, since _cells may then
// reallocate.
GridCell& SpatialGrid::CellFor(int x, int z) {
    const uint64_t key = Key(x, z);
    int s = FindSlot(key);
    if (_slots[s] >= 0) return _cells[_slots[s]];
    // Keeps the table at most half full: with 1024 slots the 512th cell still fits, and the 513th
    // doubles the table first.
    if ((_cells.size() + 1) * 2 > _slots.size()) {
        Grow();
        // Growing moved the keys, so the slot found earlier no longer applies.
        s = FindSlot(key);
    }
    _keys[s] = key;
    _slots[s] = static_cast<int32_t>(_cells.size());
    // Room at once for the few that usually share a cell, so entries coming and going as colliders
    // move and wake do not grow the lists one by one.
    GridCell& cell = _cells.emplace_back();
    cell.entries.reserve(kCellRoom);
    for (std::vector<float>* column : {&cell.xs, &cell.ys, &cell.zs, &cell.radii})
        column->reserve(kCellRoom);
    cell.tags.reserve(kCellRoom);
    // The first cell replaces the empty range outright; merging (5, 7) into the defaults would
    // wrongly stretch the range to 0.
    if (_used.count() == 0) {
        _used = {x, z, x, z};
    } else {
        _used.x0 = std::min(_used.x0, x);
        _used.z0 = std::min(_used.z0, z);
        _used.x1 = std::max(_used.x1, x);
        _used.z1 = std::max(_used.z1, z);
    }
    return _cells.back();
}

GridCell* SpatialGrid::Existing(int x, int z) {
    const int s = FindSlot(Key(x, z));
    return _slots[s] >= 0 ? &_cells[_slots[s]] : nullptr;
}

namespace {
// The entry of (order, id) in a cell kept in creation order, or the place it belongs.
size_t Place(const std::vector<CellEntry>& cell, int32_t order) {
    // Callers compare the id only at this first match, so two entries in one cell must not share
    // an order.
    return static_cast<size_t>(std::lower_bound(cell.begin(), cell.end(), order,
                                                [](const CellEntry& e, int32_t o) { return e.order < o; }) -
                               cell.begin());
}

struct Sphere {
    float x, y, z, r;
    uint32_t tag;
};

Sphere SphereOf(const CellEntry& e) {
    // A plain sphere's box is its centre plus and minus its radius, so the columns give it exactly.
    const Vector3& c = e.sphereCenter;
    const float r = e.sphereRadius;
    // The comparison is exact, so bounds that differ from centre plus or minus radius even by
    // rounding take the looser path below.
    if (r >= 0.0f && e.minX == c.x - r && e.minY == c.y - r && e.minZ == c.z - r && e.maxX == c.x + r &&
        e.maxY == c.y + r && e.maxZ == c.z + r)
        return {c.x, c.y, c.z, r, e.id};
    // Half the box's diagonal, padded so that rounding never turns away a shape that touches.
    const Vector3 half{(e.maxX - e.minX) * 0.5f, (e.maxY - e.minY) * 0.5f, (e.maxZ - e.minZ) * 0.5f};
    // A box of size 2 on each side has a half diagonal of about 1.732 and gets a radius of about
    // 1.735. The flag shares the tag with the id, so ids must stay below 0x80000000.
    return {e.minX + half.x, e.minY + half.y, e.minZ + half.z, half.magnitude() * 1.001f + 1e-3f,
            e.id | GridCell::kNotSphere};
}

template <class T>
void InsertAt(std::vector<T>& v, size_t at, T value) {
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), value);
}

template <class T>
void EraseAt(std::vector<T>& v, size_t at) {
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(at));
}
}  // namespace

// There is no check for an entry already present, so inserting twice leaves two copies. An empty
// range adds nothing.
void SpatialGrid::Insert(const CellEntry& entry, const CellRange& r) {
    const Sphere s = SphereOf(entry);
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) {
            GridCell& cell = CellFor(x, z);
            const size_t at = Place(cell.entries, entry.order);
            InsertAt(cell.entries, at, entry);
            InsertAt(cell.xs, at, s.x);
            InsertAt(cell.ys, at, s.y);
            InsertAt(cell.zs, at, s.z);
            InsertAt(cell.radii, at, s.r);
            InsertAt(cell.tags, at, s.tag);
        }
}

// Needs the range and order used at insertion; a cell outside the given range would keep its stale
// entry.
void SpatialGrid::Remove(uint32_t id, int32_t order, const CellRange& r) {
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) {
            GridCell* cell = Existing(x, z);
            if (cell == nullptr) continue;
            const size_t at = Place(cell->entries, order);
            if (at < cell->entries.size() && cell->entries[at].id == id) {
                EraseAt(cell->entries, at);
                EraseAt(cell->xs, at);
                EraseAt(cell->ys, at);
                EraseAt(cell->zs, at);
                EraseAt(cell->radii, at);
                EraseAt(cell->tags, at);
            }
        }
}

// Rewrites in place without re-sorting, which holds because the entry is found by its unchanged
// order. When the range changes, use Remove with the old one and Insert with the new one instead.
void SpatialGrid::Update(const CellEntry& entry, const CellRange& r) {
    const Sphere s = SphereOf(entry);
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) {
            GridCell* cell = Existing(x, z);
            if (cell == nullptr) continue;
            const size_t at = Place(cell->entries, entry.order);
            if (at < cell->entries.size() && cell->entries[at].id == entry.id) {
                cell->entries[at] = entry;
                cell->xs[at] = s.x;
                cell->ys[at] = s.y;
                cell->zs[at] = s.z;
                cell->radii[at] = s.r;
                cell->tags[at] = s.tag;
            }
        }
}

const std::vector<CellEntry>* SpatialGrid::Cell(int x, int z) const {
    const GridCell* cell = CellAt(x, z);
    return cell != nullptr ? &cell->entries : nullptr;
}

// The pointer can dangle once an Insert creates another cell or Reset clears the list.
const GridCell* SpatialGrid::CellAt(int x, int z) const {
    const int s = FindSlot(Key(x, z));
    return _slots[s] >= 0 ? &_cells[_slots[s]] : nullptr;
}

}  // namespace eng::physics
