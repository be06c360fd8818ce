#include "Engine/Navigation/NavCrowd.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshData.h"
#include "Engine/Navigation/NavMeshObstacle.h"
#include "Engine/Navigation/NavSlots.h"

namespace eng::nav {

namespace {

// The largest agent the crowd's neighbour grid and placement search are made for (metres).
constexpr float kMaxAgentRadius = 2.0f;
// A destination this far (metres, along the ground) from the mesh still finds its nearest point.
constexpr float kDestinationReach = 512.0f;
constexpr float kWarpReach = 4.0f;
// Closer than this to the end of its path an agent without a stopping distance has arrived.
constexpr float kArriveDistance = 0.05f;
// Slower than this (metres per second) near the end, an agent has got as close as it can.
constexpr float kSettledSpeed = 0.05f;
// The object moved this far (squared metres) since the crowd placed it: someone else moved it.
constexpr float kMovedBySomeoneElse = 1e-4f;
// An agent whose end is in sight and this close (metres beyond its stopping distance and radius), that
// has come no nearer by kProgress for kJostleSeconds, is held off by others wanting the same spot:
// it has arrived as near as it can, and stops rather than pushing on.
constexpr float kJostleReach = 2.0f;
constexpr float kJostleSeconds = 1.0f;
constexpr float kProgress = 0.05f;
constexpr int kMaxStraightCorners = 256;

bool Finite(const float* v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

const AgentMember& Empty() {
    static const AgentMember empty;
    return empty;
}

float PolylineLength(const float* start, const float* corners, int count) {
    float length = 0;
    const float* from = start;
    for (int i = 0; i < count; ++i) {
        length += dtVdist(from, corners + 3 * i);
        from = corners + 3 * i;
    }
    return length;
}

}  // namespace

NavCrowd::NavCrowd() : _straight(static_cast<size_t>(kMaxStraightCorners) * 3) {}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(_crowd);
}

bool NavCrowd::Attach(NavMeshData& mesh, int maxAgents) {
    Detach();
    _crowd = dtAllocCrowd();
    if (_crowd == nullptr || !_crowd->init(std::max(1, maxAgents), kMaxAgentRadius, mesh.mesh)) {
        dtFreeCrowd(_crowd);
        _crowd = nullptr;
        return false;
    }
    _mesh = &mesh;
    // Avoidance qualities Low, Medium, Good and High: more velocity samples, finer search.
    const struct {
        unsigned char divs, rings, depth;
    } quality[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *_crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = quality[i].divs;
        p.adaptiveRings = quality[i].rings;
        p.adaptiveDepth = quality[i].depth;
        _crowd->setObstacleAvoidanceParams(i, &p);
    }
    for (AgentMember& m : _members) {
        if (!m.agent) continue;
        if (!m.parked) Join(m);
        if (m.hasPath) Request(m);
    }
    return true;
}

void NavCrowd::Detach() {
    for (AgentMember& m : _members) {
        m.crowd = -1;
        m.velocity = {};
    }
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    _mesh = nullptr;
}

int NavCrowd::Add(NavMeshAgent& agent) {
    const int slot = TakeSlot(_members, _free);
    AgentMember& m = _members[static_cast<size_t>(slot)];
    m.agent = agent;
    m.destination = agent.transform().position();
    NavMeshObstacle* own = agent.GetComponent<NavMeshObstacle>();
    m.own = own;
    m.parked = own != nullptr && own->isActiveAndEnabled() && own->carving;
    if (_crowd != nullptr && !m.parked) Join(m);
    return slot;
}

void NavCrowd::Remove(int slot) {
    if (!Valid(slot)) return;
    AgentMember& m = _members[static_cast<size_t>(slot)];
    Leave(m);
    m = AgentMember{};
    _free.push_back(slot);
}

bool NavCrowd::Valid(int slot) const {
    return slot >= 0 && slot < static_cast<int>(_members.size()) && _members[static_cast<size_t>(slot)].agent;
}

const AgentMember& NavCrowd::member(int slot) const {
    return Valid(slot) ? _members[static_cast<size_t>(slot)] : Empty();
}

void NavCrowd::SetOwnObstacle(const GameObject& object, NavMeshObstacle* obstacle) {
    for (AgentMember& m : _members)
        if (NavMeshAgent* a = m.agent.get(); a != nullptr && &a->gameObject() == &object) m.own = obstacle;
}

void NavCrowd::FillParams(const NavMeshAgent& agent, dtCrowdAgentParams& p) const {
    p = dtCrowdAgentParams{};
    p.radius = std::isfinite(agent.radius) ? std::clamp(agent.radius, 0.05f, kMaxAgentRadius) : 0.5f;
    p.height = std::isfinite(agent.height) ? std::max(0.1f, agent.height) : 2.0f;
    p.maxAcceleration = std::isfinite(agent.acceleration) ? std::max(0.0f, agent.acceleration) : 0.0f;
    // A stopped agent keeps its corridor and brakes with its own acceleration.
    p.maxSpeed = agent.isStopped || !std::isfinite(agent.speed) ? 0.0f : std::max(0.0f, agent.speed);
    // Avoidance and the crowd's push apart keep agents from overlapping; there is no extra
    // spreading out, so companions can stand side by side at their arrival points.
    p.collisionQueryRange = p.radius * 8.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    const int quality = static_cast<int>(agent.obstacleAvoidanceType);
    if (quality > 0 && p.maxSpeed > 0) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(std::min(quality, 4) - 1);
    }
}

void NavCrowd::Join(AgentMember& m) {
    NavMeshAgent* agent = m.agent.get();
    if (_crowd == nullptr || agent == nullptr || m.crowd >= 0) return;
    const Vector3 pos = agent->transform().position();
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) return;
    dtCrowdAgentParams params;
    FillParams(*agent, params);
    const float at[3] = {pos.x, pos.y, pos.z};
    m.crowd = _crowd->addAgent(at, &params);
    m.written = pos;
    if (m.crowd < 0 && !_warnedFull) {
        _warnedFull = true;
        Log::Warning("[NavigationWorld] The crowd is full; agents beyond it stand still (raise maxAgents).");
    }
}

void NavCrowd::Leave(AgentMember& m) {
    if (_crowd != nullptr && m.crowd >= 0) _crowd->removeAgent(m.crowd);
    m.crowd = -1;
    m.velocity = {};
}

void NavCrowd::Request(AgentMember& m) {
    if (_mesh == nullptr) return;
    dtPolyRef ref = 0;
    Vector3 nearest;
    // The mesh may have changed since the destination was chosen: find it again.
    if (!_mesh->Nearest(m.destination, kDestinationReach, ref, nearest)) {
        m.hasPath = m.pending = false;
        return;
    }
    m.destination = nearest;
    m.pending = true;
    m.bestLeft = FLT_MAX;
    m.stalled = 0;
    const float at[3] = {nearest.x, nearest.y, nearest.z};
    if (m.crowd >= 0 && !_crowd->requestMoveTarget(m.crowd, ref, at)) m.hasPath = m.pending = false;
}

bool NavCrowd::SetDestination(int slot, const Vector3& target) {
    if (_mesh == nullptr || !Valid(slot)) return false;
    AgentMember& m = _members[static_cast<size_t>(slot)];
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!_mesh->Nearest(target, kDestinationReach, ref, nearest)) return false;
    m.destination = nearest;
    m.hasPath = true;
    m.pending = true;
    m.bestLeft = FLT_MAX;
    m.stalled = 0;
    if (m.crowd >= 0) {
        const float at[3] = {nearest.x, nearest.y, nearest.z};
        if (!_crowd->requestMoveTarget(m.crowd, ref, at)) {
            m.hasPath = m.pending = false;
            return false;
        }
    }
    return true;
}

void NavCrowd::ResetPath(int slot) {
    if (!Valid(slot)) return;
    AgentMember& m = _members[static_cast<size_t>(slot)];
    if (m.crowd >= 0) _crowd->resetMoveTarget(m.crowd);
    m.hasPath = m.pending = false;
}

bool NavCrowd::Warp(int slot, const Vector3& position) {
    if (_mesh == nullptr || !Valid(slot)) return false;
    AgentMember& m = _members[static_cast<size_t>(slot)];
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!_mesh->Nearest(position, kWarpReach, ref, nearest)) return false;
    m.hasPath = m.pending = false;
    const bool inCrowd = m.crowd >= 0;
    Leave(m);
    m.agent->transform().SetPosition(nearest);
    m.written = nearest;
    if (inCrowd) Join(m);
    return true;
}

float NavCrowd::RemainingDistance(int slot) {
    if (!Valid(slot)) return 0;
    AgentMember& m = _members[static_cast<size_t>(slot)];
    if (!m.hasPath) return 0;
    const Vector3 here = m.agent->transform().position();
    if (m.crowd < 0 || m.pending) return Vector3::Distance(here, m.destination);
    const dtCrowdAgent* ag = _crowd->getAgent(m.crowd);
    if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0)
        return PolylineLength(ag->npos, ag->cornerVerts, ag->ncorners);
    // The end lies beyond the corners the crowd keeps: walk the whole corridor.
    int count = 0;
    const dtStatus status = _mesh->query->findStraightPath(
        ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
        _straight.data(), nullptr, nullptr, &count, kMaxStraightCorners);
    if (dtStatusFailed(status) || count == 0) return Vector3::Distance(here, m.destination);
    float length = PolylineLength(ag->npos, _straight.data(), count);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL))
        length += dtVdist(&_straight[static_cast<size_t>(count - 1) * 3], ag->corridor.getTarget());
    return length;
}

int NavCrowd::AddGhost(const Vector3& position, float radius, float height) {
    if (_crowd == nullptr) return -1;
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, radius);
    p.height = std::max(0.1f, height);
    p.collisionQueryRange = p.radius;
    p.pathOptimizationRange = p.radius;
    const float at[3] = {position.x, position.y, position.z};
    return _crowd->addAgent(at, &p);
}

void NavCrowd::RemoveGhost(int index) {
    if (_crowd != nullptr && index >= 0) _crowd->removeAgent(index);
}

bool NavCrowd::OffTheMesh(const AgentMember& m) const {
    return m.crowd >= 0 && _crowd->getAgent(m.crowd)->state == DT_CROWDAGENT_STATE_INVALID;
}

void NavCrowd::ReadPath(AgentMember& m, float dt) {
    if (!m.hasPath || m.crowd < 0) return;
    const dtCrowdAgent* ag = _crowd->getAgent(m.crowd);
    switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            m.pending = true;
            return;
        case DT_CROWDAGENT_TARGET_VALID:
            break;
        default:  // failed, or the crowd dropped the target
            _crowd->resetMoveTarget(m.crowd);
            m.hasPath = m.pending = false;
            return;
    }
    m.pending = false;
    // A path that ends short of the destination means it cannot be reached: stand still.
    if (ag->partial) {
        _crowd->resetMoveTarget(m.crowd);
        m.hasPath = false;
        return;
    }
    const bool endInSight =
        ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    if (!endInSight) return;
    const NavMeshAgent& agent = *m.agent;
    const float left = PolylineLength(ag->npos, ag->cornerVerts, ag->ncorners);
    const float stopAt = std::max(kArriveDistance, agent.stoppingDistance);
    // An end hard by a wall may stay a few centimetres out of reach: standing still next to it
    // is arriving too.
    const bool settled = !agent.isStopped && left <= stopAt + agent.radius &&
                         dtVlenSqr(ag->vel) < kSettledSpeed * kSettledSpeed;
    if (left < m.bestLeft - kProgress) {
        m.bestLeft = left;
        m.stalled = 0;
    } else if (!agent.isStopped) {
        m.stalled += dt;
    }
    const bool jostled = m.stalled >= kJostleSeconds && left <= stopAt + agent.radius + kJostleReach;
    if (left <= stopAt || settled || jostled) {
        _crowd->resetMoveTarget(m.crowd);
        m.hasPath = false;
    }
}

void NavCrowd::Place(AgentMember& m, NavMeshAgent& agent, float dt) {
    const dtCrowdAgent* ag = _crowd->getAgent(m.crowd);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || !Finite(ag->npos) || !Finite(ag->vel)) {
        m.velocity = {};
        return;
    }
    const Vector3 pos{ag->npos[0], ag->npos[1], ag->npos[2]};
    m.velocity = {ag->vel[0], ag->vel[1], ag->vel[2]};
    Transform& t = agent.transform();
    t.SetPosition(pos);
    m.written = t.position();
    const float flat = m.velocity.x * m.velocity.x + m.velocity.z * m.velocity.z;
    if (agent.updateRotation && flat > 0.01f) {
        const Quaternion facing = Quaternion::LookRotation({m.velocity.x, 0, m.velocity.z});
        const float step = std::isfinite(agent.angularSpeed) ? std::max(0.0f, agent.angularSpeed) * dt : 0.0f;
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), facing, step));
    }
}

void NavCrowd::Update(float dt) {
    if (_crowd == nullptr || !(dt > 0) || !std::isfinite(dt)) return;
    dtCrowdAgentParams params;
    const bool meshChanged = _meshChanged;
    _meshChanged = false;
    for (AgentMember& m : _members) {
        NavMeshAgent* agent = m.agent.get();
        if (agent == nullptr) continue;
        if (meshChanged && OffTheMesh(m)) {
            // Left off the mesh by a cut under it (the crowd gives such an agent up for good): the
            // mesh under it may be back, so it joins again where it stands.
            Leave(m);
            Join(m);
            if (m.crowd >= 0 && m.hasPath) Request(m);
        }
        NavMeshObstacle* own = m.own.get();
        const bool park = own != nullptr && own->isActiveAndEnabled() && own->carving;
        if (park != m.parked) {
            m.parked = park;
            if (park) Leave(m);
        }
        if (m.parked) continue;
        if (m.crowd < 0) {
            // Unparked, or waiting for room in a full crowd.
            Join(m);
            if (m.crowd < 0) continue;
            if (m.hasPath) Request(m);
        }
        const Vector3 pos = agent->transform().position();
        const Vector3 moved = pos - m.written;
        if (Vector3::Dot(moved, moved) > kMovedBySomeoneElse) {
            // Placed by someone else (a teleport, a carry): start again from there.
            Leave(m);
            Join(m);
            if (m.hasPath) Request(m);
            if (m.crowd < 0) continue;
        }
        FillParams(*agent, params);
        _crowd->updateAgentParameters(m.crowd, &params);
    }
    _crowd->update(dt, nullptr);
    for (AgentMember& m : _members) {
        NavMeshAgent* agent = m.agent.get();
        if (agent == nullptr || m.crowd < 0) continue;
        ReadPath(m, dt);
        Place(m, *agent, dt);
    }
}

}  // namespace eng::nav
