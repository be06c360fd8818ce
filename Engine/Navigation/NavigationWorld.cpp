/*
 * Bakes the scene's colliders into a tiled mesh and keeps that mesh, the crowd and the obstacle
 * set in step. Bake builds the compressed layers of each tile, or loads them from disk, turns them
 * into mesh tiles, then attaches the crowd and after it the obstacles. Update applies obstacle
 * changes before it moves the agents. The path and ray queries share the scratch buffers held in
 * the mesh data, so although const they must not overlap each other. Agents and obstacles register
 * through private calls and keep the slot they get back.
 */
#include "Engine/Navigation/NavigationWorld.h"

#include <cfloat>
#include <cmath>

#include <fmt/format.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/DetourBlockPool.h"
#include "Engine/Navigation/NavBakeCache.h"
#include "Engine/Navigation/NavCrowd.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshBuilder.h"
#include "Engine/Navigation/NavMeshData.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Navigation/NavObstacleSet.h"

namespace eng {

namespace {

// Tiles rebuilt per frame at most: a handful of obstacles changing costs a frame or two; a level
// placing hundreds at once spreads them over a few frames.
constexpr int kTileBuildsPerFrame = 32;
// Ends of a path query this far (metres along the ground) from the mesh still find it.
constexpr float kPathReach = 512.0f;
// Both limits are also the sizes Bake gives the polys and straight buffers, so a query may pass
// them to Detour as the room available.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;

}  // namespace

// The crowd and the obstacle set exist before there is a mesh, so agents and obstacles can
// register first and be attached by a later Bake.
NavigationWorld::NavigationWorld(Scene& scene)
    : _scene(scene),
      _crowd(std::make_unique<nav::NavCrowd>()),
      _obstacles(std::make_unique<nav::NavObstacleSet>()) {
    nav::UseDetourBlockPool();
}

NavigationWorld::~NavigationWorld() {
    Drop();
}

// The obstacle set points at both the mesh and the crowd, so the users let go first and the mesh
// is freed last.
void NavigationWorld::Drop() {
    _obstacles->Detach();
    _crowd->Detach();
    _mesh.reset();
}

bool NavigationWorld::Bake(const NavMeshBakeSettings& settings) {
    Drop();
    _settings = nav::NavMeshBuilder::Sanitized(settings);
    nav::NavMeshBuilder builder(_settings);
    auto mesh = std::make_unique<nav::NavMeshData>();
    if (!builder.Collect(_scene) || !builder.InitData(*mesh)) {
        Log::Warning("[NavigationWorld] Nothing to bake: no ground collider lies in the area.");
        return false;
    }
    // The layers come from the machine's cache when an earlier bake of the same inputs left them there.
    const std::string& folder = _scene.options().navigationCacheFolder;
    // An empty folder name turns the disk cache off: nothing is hashed, loaded or saved.
    const uint64_t hash = folder.empty() ? 0 : builder.InputHash();
    const std::string cachePath = folder.empty() ? std::string() : nav::NavBakeCache::PathFor(folder, hash);
    const bool cached = !folder.empty() && nav::NavBakeCache::Load(cachePath, hash, *mesh);
    bool whole = true;
    for (int tz = 0; tz < mesh->tilesZ; ++tz) {
        for (int tx = 0; tx < mesh->tilesX; ++tx) {
            if (!cached && !builder.BuildTileLayers(tx, tz, *mesh)) {
                whole = false;
                Log::Warning(fmt::format(
                    "[NavigationWorld] Tile {},{} could not be baked; it stays unwalkable.", tx, tz));
                // One failed tile does not fail the bake; it only clears whole, which keeps the
                // result out of the cache.
                continue;
            }
            mesh->cache->buildNavMeshTilesAt(tx, tz, mesh->mesh);
        }
    }
    // Saved only when every tile was built, so the next bake tries a failed tile again instead of
    // loading the gap. This comes before the obstacles attach, so their cuts are not part of what
    // is saved.
    if (!folder.empty() && !cached && whole) nav::NavBakeCache::Save(cachePath, hash, *mesh);
    mesh->polys.resize(kMaxPathPolys);
    // Three floats per corner, so 512 corners take 1536.
    mesh->straight.resize(static_cast<size_t>(kMaxCorners) * 3);
    _mesh = std::move(mesh);
    if (!_crowd->Attach(*_mesh, _settings.maxAgents))
        Log::Warning("[NavigationWorld] The crowd could not be set up; agents stand still.");
    // Needs the mesh in _mesh and the crowd already attached, since obstacles that only steer
    // become crowd members.
    _obstacles->Attach(*_mesh, *_crowd, _settings.agentRadius);
    return true;
}

bool NavigationWorld::RebakeTile(const Vector3& point) {
    int tx = 0, tz = 0;
    if (!_mesh || !_mesh->TileAt(point.x, point.z, tx, tz)) return false;
    // The same grid as the bake (a hair smaller, so the tile count cannot round up), over the
    // colliders as they are now.
    NavMeshBakeSettings settings = _settings;
    const Vector3 lo{_mesh->origin[0], 0, _mesh->origin[2]};
    const float width = _mesh->tileWorldSize * 0.9999f;
    // Extents are half sizes, hence the 0.5. Ten tiles of 16 m give a width of 159.984 instead of
    // 160, which still rounds up to ten tiles. Adding the extents to lo then keeps the low corner
    // on the old origin, so tile indices match.
    settings.bounds.extents =
        Vector3{width * static_cast<float>(_mesh->tilesX), 0, width * static_cast<float>(_mesh->tilesZ)} *
        0.5f;
    settings.bounds.center = lo + settings.bounds.extents;
    nav::NavMeshBuilder builder(settings);
    if (!builder.Collect(_scene)) return false;

    // Cuts remember the tiles they touched: heal them all, replace the tile, cut again.
    _obstacles->Uncut();
    dtCompressedTileRef layers[32];
    const int count = _mesh->cache->getTilesAt(tx, tz, layers, 32);
    // The old layers have to go first, because the tile cache refuses a layer whose place is
    // taken.
    for (int i = 0; i < count; ++i)
        _mesh->cache->removeTile(layers[i], nullptr, nullptr);
    const dtMeshTile* built[32];
    const int builtCount = _mesh->mesh->getTilesAt(tx, tz, built, 32);
    // Mesh tiles are removed as well: building replaces only the layers that exist now, so if
    // three layers became two, the third would stay walkable.
    for (int i = 0; i < builtCount; ++i)
        _mesh->mesh->removeTile(_mesh->mesh->getTileRef(built[i]), nullptr, nullptr);
    const bool ok = builder.BuildTileLayers(tx, tz, *_mesh);
    _mesh->cache->buildNavMeshTilesAt(tx, tz, _mesh->mesh);
    // Runs even when the tile failed, because Uncut healed the cuts in all the other tiles too.
    _obstacles->CutAll();
    return ok;
}

bool NavigationWorld::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    dtPolyRef ref = 0;
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (!_mesh || !(maxDistance >= 0) || !_mesh->Nearest(point, maxDistance, ref, hit.position)) return false;
    // Measured with height, unlike maxDistance: a point 2 m above the mesh and 0.5 m beside it
    // gives about 2.06.
    hit.distance = Vector3::Distance(point, hit.position);
    hit.hit = true;
    return true;
}

NavMeshPathStatus NavigationWorld::CalculatePath(const Vector3& from, const Vector3& to,
                                                 std::vector<Vector3>& corners) const {
    corners.clear();
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!_mesh || !_mesh->Nearest(from, kPathReach, startRef, start) ||
        !_mesh->Nearest(to, kPathReach, endRef, end))
        return NavMeshPathStatus::Invalid;
    nav::NavMeshData& m = *_mesh;
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {end.x, end.y, end.z};
    int polyCount = 0;
    if (dtStatusFailed(m.query->findPath(startRef, endRef, s, e, &m.filter, m.polys.data(), &polyCount,
                                         kMaxPathPolys)) ||
        polyCount == 0)
        return NavMeshPathStatus::Invalid;
    // Detour returns the corridor to the closest polygon it reached when the goal is cut off, so a
    // last polygon other than endRef means a partial path. The end is then pulled onto that
    // polygon, so the corners stop inside the corridor.
    const bool partial = m.polys[static_cast<size_t>(polyCount - 1)] != endRef;
    if (partial) m.query->closestPointOnPoly(m.polys[static_cast<size_t>(polyCount - 1)], e, e, nullptr);
    int count = 0;
    if (dtStatusFailed(m.query->findStraightPath(s, e, m.polys.data(), polyCount, m.straight.data(), nullptr,
                                                 nullptr, &count, kMaxCorners)))
        return NavMeshPathStatus::Invalid;
    for (int i = 0; i < count; ++i) {
        const float* c = &m.straight[static_cast<size_t>(i) * 3];
        corners.push_back({c[0], c[1], c[2]});
    }
    return partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

bool NavigationWorld::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    dtPolyRef startRef = 0;
    Vector3 start;
    if (!_mesh || !_mesh->Nearest(from, 2.0f, startRef, start) || !std::isfinite(to.x) ||
        !std::isfinite(to.y) || !std::isfinite(to.z)) {
        // A start more than 2 m from the mesh, or a target that is not finite, counts as blocked
        // at once, with the hit at from.
        hit.position = from;
        hit.hit = true;
        return true;
    }
    nav::NavMeshData& m = *_mesh;
    const float s[3] = {start.x, start.y, start.z};
    const float e[3] = {to.x, to.y, to.z};
    float t = 0;
    float normal[3] = {0, 0, 0};
    int polyCount = 0;
    m.query->raycast(startRef, s, e, &m.filter, &t, normal, m.polys.data(), &polyCount, kMaxPathPolys);
    // Flattened to the start's height, so distances are along the ground.
    const Vector3 along = Vector3{to.x, start.y, to.z} - start;
    // Detour leaves t at FLT_MAX when no edge was met. Otherwise t is the fraction walked: 0.25 of
    // an 8 m ray is a hit at 2 m.
    if (t == FLT_MAX || t >= 1.0f) {
        hit.position = {to.x, start.y, to.z};
        hit.distance = along.magnitude();
        return false;
    }
    hit.position = start + along * t;
    hit.normal = {normal[0], normal[1], normal[2]};
    hit.distance = along.magnitude() * t;
    hit.hit = true;
    return true;
}

void NavigationWorld::Update(float dt) {
    if (!_mesh) return;
    _obstacles->Update(kTileBuildsPerFrame);
    // The version moves only once the mesh is up to date, so a change spread over several frames
    // reaches the crowd once, before the agents move.
    if (_obstacles->version() != _meshVersion) {
        _meshVersion = _obstacles->version();
        _crowd->MeshChanged();
    }
    _crowd->Update(dt);
}

int NavigationWorld::carvingCuts() const {
    return _obstacles->cutsMade();
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    // The world pointer marks membership, so adding twice does not take a second slot and removing
    // twice does nothing.
    if (agent._world == this) return;
    agent._world = this;
    agent._slot = _crowd->Add(agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    if (agent._world != this) return;
    _crowd->Remove(agent._slot);
    agent._world = nullptr;
    agent._slot = -1;
}

void NavigationWorld::AddObstacle(NavMeshObstacle& obstacle) {
    if (obstacle._world == this) return;
    obstacle._world = this;
    obstacle._slot = _obstacles->Add(obstacle);
    _crowd->SetOwnObstacle(obstacle.gameObject(), &obstacle);
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    if (obstacle._world != this) return;
    _obstacles->Remove(obstacle._slot);
    obstacle._world = nullptr;
    obstacle._slot = -1;
}

// This and the calls below expect the slot AddAgent stored in the agent.
bool NavigationWorld::SetDestination(int slot, const Vector3& target) {
    return _crowd->SetDestination(slot, target);
}

void NavigationWorld::ResetPath(int slot) {
    _crowd->ResetPath(slot);
}

bool NavigationWorld::Warp(int slot, const Vector3& position) {
    return _crowd->Warp(slot, position);
}

float NavigationWorld::RemainingDistance(int slot) const {
    return _crowd->RemainingDistance(slot);
}

const nav::AgentMember& NavigationWorld::AgentState(int slot) const {
    return _crowd->member(slot);
}

}  // namespace eng
