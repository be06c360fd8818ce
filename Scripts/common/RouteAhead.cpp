#include "Scripts/common/RouteAhead.h"

#include <cmath>

#include "Engine/Navigation/NavigationWorld.h"

namespace game {
namespace {

float FlatDistance(const eng::Vector3& a, const eng::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

eng::Vector3 RouteAhead::Next(const eng::NavigationWorld& navigation, const eng::Vector3& from,
                              const eng::Vector3& to, float now) {
    if (!navigation.baked()) return to;
    const bool stale = !_valid || now - _askedAt >= refreshSeconds ||
                       FlatDistance(from, _from) > moveTolerance || FlatDistance(to, _to) > moveTolerance;
    if (stale) {
        _valid = true;
        _askedAt = now;
        _from = from;
        _to = to;
        const eng::NavMeshPathStatus status = navigation.CalculatePath(from, to, _corners);
        _routed = status != eng::NavMeshPathStatus::Invalid && _corners.size() >= 2;
        _complete = status == eng::NavMeshPathStatus::Complete;
    }
    if (!_routed) return to;
    // The first corner is where the walk starts; the last is the target's nearest point on the mesh, which
    // on a walk that cannot reach the target is as near as one gets.
    const size_t last = _complete ? _corners.size() - 1 : _corners.size();
    for (size_t i = 1; i < last; ++i) {
        if (FlatDistance(from, _corners[i]) > reach) {
            eng::Vector3 corner = _corners[i];
            corner.y = to.y;
            return corner;
        }
    }
    return to;
}

}  // namespace game
