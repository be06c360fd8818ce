#include "Engine/Navigation/NavMeshAgent.h"

namespace eng {

bool NavMeshAgent::SetDestination(const Vector3& /*target*/) {
    return false;
}
void NavMeshAgent::ResetPath() {}
bool NavMeshAgent::Warp(const Vector3& /*position*/) {
    return false;
}
bool NavMeshAgent::hasPath() const {
    return false;
}
bool NavMeshAgent::pathPending() const {
    return false;
}
float NavMeshAgent::remainingDistance() const {
    return 0;
}
Vector3 NavMeshAgent::destination() const {
    return {};
}
Vector3 NavMeshAgent::velocity() const {
    return {};
}

}  // namespace eng
