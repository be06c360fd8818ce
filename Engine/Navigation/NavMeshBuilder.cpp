/*
 * Turns a scene's static colliders into triangles and voxelises them with Recast, tile by tile,
 * into layers for the Detour tile cache. Collect must come first: it fills the shared triangle
 * arrays and the baked area that the hash, the tile grid and the tile builds all read. Each
 * collider's triangles form one chunk with a ground-plane box, so a tile build can skip the
 * colliders that do not reach it. InitData then sizes the cache and mesh, and BuildTileLayers adds
 * the layers of one tile to that cache.
 */
#include "Engine/Navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>
#include <Recast.h>

#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavBakeCache.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshData.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/ShapeTests.h"

namespace eng::nav {

namespace {

// Sides of the prism that stands in for a sphere or an upright capsule. More sides follow the
// circle closer but cost two wall triangles each, plus the caps.
constexpr int kRoundSides = 8;
// Part of every bake's input hash: raise it when the bake comes to make other layers from the same
// inputs, so cached layers of the old bake are not used.
constexpr int kBakeFormat = 1;
// Room left around the area of free-standing colliders when no ground bounds it.
constexpr float kOpenMargin = 10.0f;

// Whether a collider is level geometry: solid, not carried by a body, and not something that
// navigates or carves by itself (those speak for their colliders at run time).
bool IsStatic(const Collider& c, int layerMask) {
    // Triggers block nothing, and a disabled collider is not there for physics either, so neither
    // may shape the mesh.
    if (!c.isActiveAndEnabled() || c.isTrigger) return false;
    if (((layerMask >> c.layer()) & 1) == 0) return false;
    if (c.attachedRigidbody() != nullptr) return false;
    return c.GetComponentInParent<CharacterController>() == nullptr &&
           c.GetComponentInParent<NavMeshObstacle>() == nullptr &&
           c.GetComponentInParent<NavMeshAgent>() == nullptr;
}

// The result is not normalised: its length is twice the triangle's area, and zero when the corners
// lie on one line. AddTriangle has to allow for both.
void Cross(const float* a, const float* b, const float* c, float* n) {
    const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    dtVcross(n, e0, e1);
}

}  // namespace

NavMeshBakeSettings NavMeshBuilder::Sanitized(const NavMeshBakeSettings& given) {
    const NavMeshBakeSettings defaults;
    NavMeshBakeSettings s = given;
    auto keep = [](float& value, float fallback, float lo, float hi) {
        // The finite test has to come first: std::clamp hands a NaN back unchanged, and an
        // infinite value would become the limit instead of the default.
        value = std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
    };
    keep(s.agentRadius, defaults.agentRadius, 0.0f, 10.0f);
    keep(s.agentHeight, defaults.agentHeight, 0.1f, 20.0f);
    keep(s.agentMaxClimb, defaults.agentMaxClimb, 0.0f, 10.0f);
    keep(s.agentMaxSlope, defaults.agentMaxSlope, 0.0f, 90.0f);
    keep(s.cellSize, defaults.cellSize, 0.05f, 5.0f);
    keep(s.cellHeight, defaults.cellHeight, 0.02f, 5.0f);
    s.tileSize = std::clamp(s.tileSize, 16, 240);  // a tile's layers count cells in bytes
    s.maxAgents = std::clamp(s.maxAgents, 1, 4096);
    s.maxObstacles = std::clamp(s.maxObstacles, 1, 65535);
    return s;
}

// Settings are sanitised once, here, so later code divides by the cell sizes without checking:
// they are at least 0.05 and 0.02. The context is created with logging and timers off.
NavMeshBuilder::NavMeshBuilder(const NavMeshBakeSettings& settings) : _settings(Sanitized(settings)) {
    _context = new rcContext(false);
}

NavMeshBuilder::~NavMeshBuilder() {
    delete _context;
}

// Calls fn for each static collider on an active object, in scene order. The shape lives on this
// function's stack, so fn must copy what it wants to keep. Collect runs this several times and
// tells grounds and solids apart in its callbacks.
template <class Fn>
void NavMeshBuilder::ForEachStatic(const Scene& scene, Fn&& fn) {
    std::vector<Collider*> colliders;
    for (const auto& go : scene.objects()) {
        if (!go || !go->activeInHierarchy()) continue;
        colliders.clear();
        go->GetComponents<Collider>(colliders);
        for (Collider* c : colliders) {
            if (!IsStatic(*c, _settings.layerMask)) continue;
            physics::WorldShape s;
            c->ComputeShape(s);
            fn(*c, s);
        }
    }
}

// Fills the arrays from scratch, so one builder can collect again after the scene has changed.
// Settles the horizontal area first, because unbounded grounds are cut to it, then adds grounds,
// then solids, and last derives the vertical range from the vertices.
bool NavMeshBuilder::Collect(const Scene& scene) {
    _verts.clear();
    _tris.clear();
    _areas.clear();
    _chunks.clear();

    // The area: as given, else the grounds' extent, else the solids' with room round them.
    float lo[3] = {1e30f, 0, 1e30f}, hi[3] = {-1e30f, 0, -1e30f};
    const Bounds& given = _settings.bounds;
    bool solidsOnly = false;
    // Given bounds count only when both horizontal extents are positive, and their height is
    // ignored: the vertical range comes from the geometry.
    if (given.extents.x > 0 && given.extents.z > 0) {
        lo[0] = given.min().x, lo[2] = given.min().z, hi[0] = given.max().x, hi[2] = given.max().z;
    } else {
        auto grow = [&](float x0, float z0, float x1, float z1) {
            lo[0] = std::min(lo[0], x0), lo[2] = std::min(lo[2], z0);
            hi[0] = std::max(hi[0], x1), hi[2] = std::max(hi[2], z1);
        };
        ForEachStatic(scene, [&](Collider&, const physics::WorldShape& s) {
            if (s.kind == physics::ShapeKind::Ground && !s.unbounded)
                grow(s.center.x - s.half.x, s.center.z - s.half.z, s.center.x + s.half.x,
                     s.center.z + s.half.z);
        });
        // The box starts inside out, so it is still inverted when no bounded ground has grown it.
        // An unbounded ground has no extent to offer and leaves it that way too.
        solidsOnly = hi[0] < lo[0];
        if (solidsOnly) {
            ForEachStatic(scene, [&](Collider&, const physics::WorldShape& s) {
                if (s.kind == physics::ShapeKind::Ground) return;
                Vector3 a, b;
                physics::ShapeBounds(s, a, b);
                grow(a.x - kOpenMargin, a.z - kOpenMargin, b.x + kOpenMargin, b.z + kOpenMargin);
            });
        }
    }
    // Written as a negated test so that NaN limits fail as well as an area that is empty or has no
    // width.
    if (!(hi[0] > lo[0] && hi[2] > lo[2])) return false;
    _min[0] = lo[0], _min[2] = lo[2], _max[0] = hi[0], _max[2] = hi[2];

    // Grounds first: a solid rasterised over the ground then wins the cell, whatever its height.
    float surface = 0;
    ForEachStatic(scene, [&](Collider&, const physics::WorldShape& s) {
        if (s.kind != physics::ShapeKind::Ground) return;
        // The first ground's height is what the voxel grid is lined up with below; other grounds
        // may land up to a cell off.
        if (_chunks.empty()) surface = s.center.y;
        // _areas holds one entry per triangle, so its size is the number of triangles so far and
        // the index of the next one.
        const int firstTri = static_cast<int>(_areas.size());
        const float x0 = s.unbounded ? _min[0] : s.center.x - s.half.x;
        const float x1 = s.unbounded ? _max[0] : s.center.x + s.half.x;
        const float z0 = s.unbounded ? _min[2] : s.center.z - s.half.z;
        const float z1 = s.unbounded ? _max[2] : s.center.z + s.half.z;
        const float quad[8] = {x0, z0, x1, z0, x1, z1, x0, z1};
        // A thin slab: its top is the surface.
        AddPrism(quad, 4, s.center.y - _settings.cellHeight, s.center.y, true);
        EndChunk(firstTri);
    });
    // Solids alone give no bake, even where they settled the area: without a ground there is no
    // surface to start from.
    if (_chunks.empty()) return false;
    ForEachStatic(scene, [&](Collider& c, const physics::WorldShape& s) {
        if (s.kind == physics::ShapeKind::Ground) return;
        const int firstTri = static_cast<int>(_areas.size());
        // A solid on a layer outside walkableLayers is still rasterised and still blocks; only its
        // faces are not marked as ground.
        AddSolid(s, ((_settings.walkableLayers >> c.layer()) & 1) != 0);
        EndChunk(firstTri);
    });

    _min[1] = 1e30f, _max[1] = -1e30f;
    for (size_t i = 1; i < _verts.size(); i += 3) {
        _min[1] = std::min(_min[1], _verts[i]);
        _max[1] = std::max(_max[1], _verts[i]);
    }
    // Voxel tops round up to whole cells: start the grid just under a whole number of cells below
    // the (first) ground, so that its surface lands a hair above where it is and agents walk on
    // it, not a cell over it.
    const float ch = _settings.cellHeight;
    // Example: ground at 0, cells 0.5 high, lowest vertex at -0.5. The grid must start at least 1
    // below that, at -1.5, which is 3 whole cells down; the added 0.025 makes it -1.475. The
    // ground is then 2.95 cells up, rounds to 3, and its voxel top lands at 0.025. Without the
    // small shift, a rounding error could push it a whole cell higher.
    _min[1] = surface - std::ceil((surface - (_min[1] - 1.0f)) / ch) * ch + 0.05f * ch;
    _max[1] += _settings.agentHeight + 1.0f;
    return true;
}

// Turns one solid into closed, convex geometry. Boxes keep their exact rotated form; round shapes
// are replaced by prisms that enclose them, so the mesh never comes closer than the real shape
// allows.
void NavMeshBuilder::AddSolid(const physics::WorldShape& s, bool walkable) {
    if (s.kind == physics::ShapeKind::Box) {
        float corners[8][3];
        // Bit k of the corner's index picks the side along axis k: corner 5 (binary 101) is on the
        // plus side of axes 0 and 2 and on the minus side of axis 1.
        for (int i = 0; i < 8; ++i) {
            Vector3 p = s.center;
            for (int k = 0; k < 3; ++k)
                p += s.axis[k] * (((i >> k) & 1) ? s.half[k] : -s.half[k]);
            corners[i][0] = p.x, corners[i][1] = p.y, corners[i][2] = p.z;
        }
        const float inside[3] = {s.center.x, s.center.y, s.center.z};
        for (int k = 0; k < 3; ++k) {
            // The bits of the two axes that span the face across axis k. For k = 0 and side 1 the
            // base is corner 1, u is 2 and v is 4, giving the triangles 1-3-7 and 1-7-5. Winding
            // does not matter here, since AddTriangle turns each face outward.
            const int u = 1 << ((k + 1) % 3), v = 1 << ((k + 2) % 3);
            for (int side = 0; side < 2; ++side) {
                const int base = side ? (1 << k) : 0;
                AddTriangle(corners[base], corners[base | u], corners[base | u | v], inside, walkable);
                AddTriangle(corners[base], corners[base | u | v], corners[base | v], inside, walkable);
            }
        }
        return;
    }
    // Spheres and capsules: an upright prism round the segment when it stands, else the box
    // round the segment.
    const Vector3 d = s.b - s.a;
    const float r = s.radius;
    const float lean = std::sqrt(d.x * d.x + d.z * d.z);
    // Upright means the segment's ends are within 5% of the radius of each other on the ground
    // plane; equal ends pass as well. The small floor keeps some tolerance when the radius is
    // zero.
    if (lean <= 0.05f * std::max(r, 1e-3f)) {
        // Dividing by the cosine of half a side's angle makes the middle of each side touch the
        // circle, not the corners. A radius of 0.5 gives corners at about 0.541.
        const float ring = r / std::cos(3.14159265f / kRoundSides);  // outside the circle
        float poly[2 * kRoundSides];
        for (int i = 0; i < kRoundSides; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kRoundSides;
            poly[2 * i] = s.a.x + std::cos(a) * ring;
            poly[2 * i + 1] = s.a.z + std::sin(a) * ring;
        }
        // The rounded ends become flat caps at full height, so the prism reaches one radius beyond
        // both ends of the segment.
        AddPrism(poly, kRoundSides, std::min(s.a.y, s.b.y) - r, std::max(s.a.y, s.b.y) + r, walkable);
        return;
    }
    const Vector3 lo = Vector3::Min(s.a, s.b) - Vector3{r, r, r};
    const Vector3 hi = Vector3::Max(s.a, s.b) + Vector3{r, r, r};
    const float quad[8] = {lo.x, lo.z, hi.x, lo.z, hi.x, hi.z, lo.x, hi.z};
    AddPrism(quad, 4, lo.y, hi.y, walkable);
}

// Adds one triangle with three vertices of its own. The inside point must lie within the convex
// solid: it tells which way is out, so callers need not care about winding.
void NavMeshBuilder::AddTriangle(const float* a, const float* b, const float* c, const float* inside,
                                 bool walkable) {
    float n[3];
    Cross(a, b, c, n);
    const float toFace[3] = {a[0] - inside[0], a[1] - inside[1], a[2] - inside[2]};
    const bool flip = dtVdot(n, toFace) < 0;  // face outward, so tops point up
    const int first = static_cast<int>(_verts.size() / 3);
    for (const float* p : {a, flip ? c : b, flip ? b : c})
        _verts.insert(_verts.end(), p, p + 3);
    _tris.insert(_tris.end(), {first, first + 1, first + 2});
    const float len = dtMathSqrtf(dtVdot(n, n));
    // The cosine of the face's slope: 1 when level, 0 when upright. With a limit of 45 degrees the
    // threshold is about 0.707, so a 30 degree ramp (0.866) passes and a 60 degree one (0.5) does
    // not. A triangle without area counts as upright, which avoids dividing by zero.
    const float up = len > 0 ? std::fabs(n[1]) / len : 0;
    const bool flat = up >= std::cos(_settings.agentMaxSlope * 3.14159265f / 180.0f);
    // Steep faces get the null area instead of being dropped: they must still fill voxels, and
    // _areas must keep one entry per triangle.
    _areas.push_back(walkable && flat ? RC_WALKABLE_AREA : RC_NULL_AREA);
}

// Corners are x, z pairs in order round a convex outline. Their average then lies inside, which
// AddTriangle needs in order to face the sides outward.
void NavMeshBuilder::AddPrism(const float* corners, int sides, float y0, float y1, bool walkable) {
    float cx = 0, cz = 0;
    for (int i = 0; i < sides; ++i)
        cx += corners[2 * i], cz += corners[2 * i + 1];
    const float inside[3] = {cx / sides, 0.5f * (y0 + y1), cz / sides};
    const float top0[3] = {corners[0], y1, corners[1]}, bottom0[3] = {corners[0], y0, corners[1]};
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        const float lo0[3] = {corners[2 * i], y0, corners[2 * i + 1]},
                    lo1[3] = {corners[2 * j], y0, corners[2 * j + 1]};
        const float hi0[3] = {corners[2 * i], y1, corners[2 * i + 1]},
                    hi1[3] = {corners[2 * j], y1, corners[2 * j + 1]};
        AddTriangle(lo0, lo1, hi1, inside, walkable);
        AddTriangle(lo0, hi1, hi0, inside, walkable);
        // The caps are fans from corner 0. The two sides that touch that corner are skipped, as
        // they would give triangles without area. Four sides make 2 triangles per cap and 12 in
        // all; eight sides make 6 per cap and 28 in all.
        if (i > 0 && j > 0) {
            AddTriangle(top0, hi0, hi1, inside, walkable);
            AddTriangle(bottom0, lo0, lo1, inside, walkable);
        }
    }
}

// Closes the run of triangles added since firstTri. The run must be unbroken, because a chunk is
// only a start and a count into _tris and _areas.
void NavMeshBuilder::EndChunk(int firstTri) {
    Chunk chunk;
    chunk.firstTri = firstTri;
    chunk.triCount = static_cast<int>(_areas.size()) - firstTri;
    if (chunk.triCount <= 0) return;
    chunk.min[0] = chunk.min[1] = 1e30f;
    chunk.max[0] = chunk.max[1] = -1e30f;
    // Walks the three indices of each triangle. The second slot of the chunk's box holds z, taken
    // from p[2]; height is not kept, since tiles span the full height.
    for (int t = firstTri * 3; t < (firstTri + chunk.triCount) * 3; ++t) {
        const float* p = &_verts[static_cast<size_t>(_tris[static_cast<size_t>(t)]) * 3];
        chunk.min[0] = std::min(chunk.min[0], p[0]), chunk.max[0] = std::max(chunk.max[0], p[0]);
        chunk.min[1] = std::min(chunk.min[1], p[2]), chunk.max[1] = std::max(chunk.max[1], p[2]);
    }
    _chunks.push_back(chunk);
}

// Meaningful only after Collect, which supplies the area and the triangles. A setting that comes
// to affect the layers has to be added here, or cached layers would be reused after it changes;
// maxAgents is left out because the bake does not read it.
uint64_t NavMeshBuilder::InputHash() const {
    const NavMeshBakeSettings& s = _settings;
    const float values[] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                            s.cellSize,    s.cellHeight,  _min[0],         _min[1],
                            _min[2],       _max[0],       _max[1],         _max[2]};
    const int counts[] = {s.tileSize, s.layerMask, s.walkableLayers, s.maxObstacles, kBakeFormat};
    uint64_t h = NavBakeCache::kSeed;
    h = NavBakeCache::Mix(h, values, sizeof values);
    h = NavBakeCache::Mix(h, counts, sizeof counts);
    h = NavBakeCache::Mix(h, _verts.data(), _verts.size() * sizeof(float));
    h = NavBakeCache::Mix(h, _tris.data(), _tris.size() * sizeof(int));
    h = NavBakeCache::Mix(h, _areas.data(), _areas.size());
    // Chunks are mixed in field by field, so the hash does not depend on how the struct is laid
    // out in memory.
    for (const Chunk& c : _chunks) {
        const float box[] = {c.min[0], c.min[1], c.max[0], c.max[1]};
        const int tris[] = {c.firstTri, c.triCount};
        h = NavBakeCache::Mix(h, box, sizeof box);
        h = NavBakeCache::Mix(h, tris, sizeof tris);
    }
    return h;
}

bool NavMeshBuilder::InitData(NavMeshData& data) const {
    const float tileWorld = static_cast<float>(_settings.tileSize) * _settings.cellSize;
    // Rounded up, so the last tile may reach past the area. With 48 cells of 0.25 a tile is 12
    // wide, and an area of 50 needs 5 tiles, covering 60.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((_max[0] - _min[0]) / tileWorld)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((_max[2] - _min[2]) / tileWorld)));
    return data.Init(_min, _settings.cellSize, _settings.cellHeight, tilesX, tilesZ, _settings.tileSize,
                     _settings.agentRadius, _settings.agentHeight, _settings.agentMaxClimb,
                     _settings.maxObstacles);
}

// Needs Collect and an initialised data object. Voxelises the tile with a border, filters what an
// agent cannot stand on, splits the rest into layers and adds each one to the cache. The ok flag
// carries the first failure past the remaining steps, so the frees at the end run on every path.
bool NavMeshBuilder::BuildTileLayers(int tx, int tz, NavMeshData& data) {
    const NavMeshBakeSettings& s = _settings;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Each rounding errs against the agent: headroom and radius go up, climb goes down. A height
    // of 1.8 in cells of 0.25 takes 8 cells, a climb of 0.4 only 1, and a radius of 0.5 in cells
    // of 0.3 takes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Geometry just outside the tile has to be seen too. Without the border, erosion would treat
    // the tile's edge as a wall and leave gaps between neighbouring tiles. With a radius of 2
    // cells the border is 5, and a 48 cell tile is voxelised 58 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.tileSize = s.tileSize;
    cfg.width = cfg.tileSize + 2 * cfg.borderSize;
    cfg.height = cfg.width;
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = _min[0] + static_cast<float>(tx) * tileWorld - border;
    // All tiles share the same vertical range, so their voxel heights line up where they meet.
    cfg.bmin[1] = _min[1];
    cfg.bmin[2] = _min[2] + static_cast<float>(tz) * tileWorld - border;
    cfg.bmax[0] = _min[0] + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[1] = _max[1];
    cfg.bmax[2] = _min[2] + static_cast<float>(tz + 1) * tileWorld + border;

    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
    bool ok =
        solid && compact && layers &&
        rcCreateHeightfield(_context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    for (size_t i = 0; ok && i < _chunks.size(); ++i) {
        const Chunk& c = _chunks[i];
        // The chunk's second coordinate is z, so it is compared with index 2 of the tile's box.
        if (c.max[0] < cfg.bmin[0] || c.min[0] > cfg.bmax[0] || c.max[1] < cfg.bmin[2] ||
            c.min[1] > cfg.bmax[2])
            continue;
        // The whole vertex array is passed because the indices count from its start; only the
        // index and area pointers move to the chunk.
        ok = rcRasterizeTriangles(_context, _verts.data(), static_cast<int>(_verts.size() / 3),
                                  &_tris[static_cast<size_t>(c.firstTri) * 3],
                                  &_areas[static_cast<size_t>(c.firstTri)], c.triCount, *solid,
                                  cfg.walkableClimb);
    }
    if (ok) {
        // Order matters. First, spans within climbing reach above walkable ones become walkable,
        // so agents can step over kerbs. Then spans beside too deep a drop and spans without
        // headroom lose their mark, including any that the first filter has just added.
        rcFilterLowHangingWalkableObstacles(_context, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(_context, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(_context, cfg.walkableHeight, *solid);
        // Erosion pulls the walkable area back from walls and edges by the agent's radius, so
        // paths can treat the agent as a point. It has to precede the split into layers, which
        // copies the areas as they then are.
        ok = rcBuildCompactHeightfield(_context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) &&
             rcErodeWalkableArea(_context, cfg.walkableRadius, *compact) &&
             rcBuildHeightfieldLayers(_context, *compact, cfg.borderSize, cfg.walkableHeight, *layers);
    }
    for (int i = 0; ok && i < layers->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour calls the grid's second axis y; here it runs along world z.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* bytes = nullptr;
        int size = 0;
        ok = dtStatusSucceed(dtBuildTileCacheLayer(data.cache->getCompressor(), &header, layer.heights,
                                                   layer.areas, layer.cons, &bytes, &size));
        // On success the cache owns the bytes and frees them with the tile; on failure they are
        // still ours. The cache refuses a layer whose place is taken, so the old layers of a tile
        // must be removed before it is baked again.
        if (ok && dtStatusFailed(data.cache->addTile(bytes, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(bytes);
            ok = false;
        }
    }
    rcFreeHeightfieldLayerSet(layers);
    rcFreeCompactHeightfield(compact);
    rcFreeHeightField(solid);
    return ok;
}

}  // namespace eng::nav
