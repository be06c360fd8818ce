#pragma once
// Results of the navigation queries.
#include "Engine/Math/Vector3.h"

namespace eng {

// Complete: the path reaches the target; Partial: it ends at the reachable point nearest to it;
// Invalid: there is no path (no mesh, or an end too far from it).
enum class NavMeshPathStatus { Complete = 0, Partial = 1, Invalid = 2 };

struct NavMeshHit {
    Vector3 position;  // the point on the mesh (sample) or where the ray stopped (raycast)
    Vector3 normal;    // raycast: the wall's normal on the ground plane; zero otherwise
    float distance = 0;
    bool hit = false;
};

}  // namespace eng
