#pragma once
// The next place to head for on the way to a target: the first corner of the navigation mesh's walk that
// is not yet reached, so a walker that heads for it goes round walls instead of into them. Without a
// baked mesh, or without any path, the target itself. The walk is asked again only when either end has
// moved or a moment has passed, so calling it every frame stays cheap.
#include <vector>

#include "Engine/Math/Vector3.h"

namespace eng {
class NavigationWorld;
}

namespace game {

class RouteAhead {
public:
    float reach = 0.5f;           // metres: a corner this near counts as reached
    float moveTolerance = 0.5f;   // metres either end may move before the walk is asked again
    float refreshSeconds = 0.5f;  // the walk is asked again at least this often

    // The point to head for now (on the ground plane of `to`); `now` is the game time in seconds.
    eng::Vector3 Next(const eng::NavigationWorld& navigation, const eng::Vector3& from,
                      const eng::Vector3& to, float now);
    // Forgets the last walk (a new target, a teleport).
    void Reset() { _valid = false; }

private:
    std::vector<eng::Vector3> _corners;  // reused: no allocation once it has grown
    eng::Vector3 _from, _to;
    float _askedAt = 0;
    bool _valid = false;
    bool _routed = false;    // whether the last walk gave a path
    bool _complete = false;  // and whether it reaches the target
};

}  // namespace game
