#include "Engine/Navigation/NavObstacleSet.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Navigation/NavCrowd.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshData.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Navigation/NavSlots.h"

namespace eng::nav {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

int NavObstacleSet::Add(NavMeshObstacle& obstacle) {
    const int slot = TakeSlot(_entries, _free);
    _entries[static_cast<size_t>(slot)].obstacle = obstacle;
    return slot;
}

void NavObstacleSet::Remove(int slot) {
    if (slot < 0 || slot >= static_cast<int>(_entries.size())) return;
    Entry& e = _entries[static_cast<size_t>(slot)];
    if (!e.obstacle) return;
    Unplace(e);
    e = Entry{};
    _free.push_back(slot);
}

void NavObstacleSet::Attach(NavMeshData& mesh, NavCrowd& crowd, float agentRadius) {
    _mesh = &mesh;
    _crowd = &crowd;
    _agentRadius = agentRadius;
    CutAll();
}

void NavObstacleSet::CutAll() {
    while (_mesh != nullptr && !Update(1 << 20)) {
    }
}

void NavObstacleSet::Uncut() {
    if (_mesh == nullptr) return;
    _changing = true;  // the tiles are rebuilt whether or not anything was cut
    for (Entry& e : _entries)
        if (e.obstacle) Unplace(e);
    do {
        FlushRemovals();
    } while (!_mesh->UpdateTiles(1 << 20) || !_removals.empty());
}

void NavObstacleSet::Detach() {
    for (Entry& e : _entries) {
        e.carve = 0;
        e.ghost = -1;
        e.placed = false;
    }
    _removals.clear();
    _mesh = nullptr;
    _crowd = nullptr;
    _cutsMade = 0;
}

bool NavObstacleSet::NeedsPlacing(Entry& e, const NavMeshObstacle& o) const {
    if (!e.placed || e.carving != o.carving || e.shape != static_cast<int>(o.shape) || e.center != o.center ||
        e.size != o.size)
        return true;
    const Transform& t = o.transform();
    if (e.version == t.changeVersion()) return false;
    e.version = t.changeVersion();
    // Small moves keep the cut (or the crowd member) where it is: each new cut rebuilds tiles.
    const float threshold =
        std::isfinite(o.carvingMoveThreshold) ? std::max(0.0f, o.carvingMoveThreshold) : 0.0f;
    constexpr float kTurn = 0.035f;  // about two degrees, as the distance between unit axes
    // An upright cylinder is the same cut whichever way its object faces: turning on the spot (a
    // worker facing its work) cuts nothing again.
    const bool turns = o.shape == NavMeshObstacleShape::Box;
    return Vector3::Distance(t.TransformPoint(o.center), e.where) > threshold ||
           (turns && Vector3::Distance(t.rotation() * Vector3{1, 0, 0}, e.facing) > kTurn) ||
           t.lossyScale() != e.scale;
}

bool NavObstacleSet::Place(Entry& e, NavMeshObstacle& o) {
    const Transform& t = o.transform();
    const Vector3 scale = t.lossyScale();
    const Vector3 s{std::fabs(scale.x) * o.size.x, std::fabs(scale.y) * o.size.y,
                    std::fabs(scale.z) * o.size.z};
    const Vector3 c = t.TransformPoint(o.center);
    e.version = t.changeVersion();
    e.where = c;
    e.facing = t.rotation() * Vector3{1, 0, 0};
    e.scale = scale;
    e.carving = o.carving;
    e.shape = static_cast<int>(o.shape);
    e.center = o.center;
    e.size = o.size;
    e.placed = true;  // a shape that cannot be placed is not tried again until it changes
    if (!Finite(c) || !Finite(s)) return true;
    const bool box = o.shape == NavMeshObstacleShape::Box;
    const float height = std::max(0.0f, s.y);
    const float radius = box ? 0.5f * std::sqrt(s.x * s.x + s.z * s.z) : 0.5f * std::max(0.0f, s.x);
    if (!o.carving) {
        // An agent's own obstacle: the agent is in the crowd already.
        if (o.GetComponent<NavMeshAgent>() == nullptr)
            e.ghost = _crowd->AddGhost(c - Vector3{0, 0.5f * height, 0}, radius, height);
        return true;
    }
    dtObstacleRef ref = 0;
    dtStatus status;
    if (box) {
        // The box turns with its object about the vertical only: the cache cuts upright boxes.
        const float yaw = std::atan2(-e.facing.z, e.facing.x);
        const float half[3] = {0.5f * s.x + _agentRadius, 0.5f * height, 0.5f * s.z + _agentRadius};
        const float at[3] = {c.x, c.y, c.z};
        status = _mesh->cache->addBoxObstacle(at, half, yaw, &ref);
    } else {
        const float foot[3] = {c.x, c.y - 0.5f * height, c.z};
        status = _mesh->cache->addObstacle(foot, radius + _agentRadius, height, &ref);
    }
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        e.placed = false;  // the cache's request list is full: next frame
        return false;
    }
    if (dtStatusSucceed(status)) {
        e.carve = ref;
        _changing = true;
        ++_cutsMade;
    }
    return true;
}

void NavObstacleSet::Unplace(Entry& e) {
    if (e.ghost >= 0 && _crowd != nullptr) _crowd->RemoveGhost(e.ghost);
    if (e.carve != 0 && _mesh != nullptr) {
        _changing = true;
        if (dtStatusDetail(_mesh->cache->removeObstacle(e.carve), DT_BUFFER_TOO_SMALL))
            _removals.push_back(e.carve);
    }
    e.ghost = -1;
    e.carve = 0;
    e.placed = false;
}

void NavObstacleSet::FlushRemovals() {
    size_t kept = 0;
    for (uint32_t ref : _removals)
        if (dtStatusDetail(_mesh->cache->removeObstacle(ref), DT_BUFFER_TOO_SMALL)) _removals[kept++] = ref;
    _removals.resize(kept);
}

bool NavObstacleSet::Update(int maxBuilds) {
    if (_mesh == nullptr) return true;
    FlushRemovals();
    bool waiting = !_removals.empty();
    for (Entry& e : _entries) {
        NavMeshObstacle* o = e.obstacle.get();
        if (o == nullptr) continue;
        if (!NeedsPlacing(e, *o)) continue;
        Unplace(e);
        if (!Place(e, *o)) {
            waiting = true;
            break;
        }
    }
    const bool upToDate = _mesh->UpdateTiles(maxBuilds) && !waiting;
    if (upToDate && _changing) {
        _changing = false;
        ++_version;
    }
    return upToDate;
}

}  // namespace eng::nav
