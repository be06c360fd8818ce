/*
 * Forwards an agent's requests and queries to its navigation world, naming the agent by its slot.
 * Enabling registers it, disabling or destroying it takes it out, and without a world each call
 * returns a plain fallback.
 */
#include "Engine/Navigation/NavMeshAgent.h"

#include "Engine/Navigation/NavCrowd.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace eng {

// Covers an agent that still has a world when it is destroyed.
NavMeshAgent::~NavMeshAgent() {
    if (_world) _world->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() {
    Navigation().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (_world) _world->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    return _world != nullptr && _world->SetDestination(_slot, target);
}

void NavMeshAgent::ResetPath() {
    if (_world) _world->ResetPath(_slot);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    return _world != nullptr && _world->Warp(_slot, position);
}

bool NavMeshAgent::hasPath() const {
    return _world != nullptr && _world->AgentState(_slot).hasPath;
}

bool NavMeshAgent::pathPending() const {
    return _world != nullptr && _world->AgentState(_slot).pending;
}

float NavMeshAgent::remainingDistance() const {
    return _world != nullptr ? _world->RemainingDistance(_slot) : 0.0f;
}

Vector3 NavMeshAgent::destination() const {
    // Without a world the agent's own position stands in, so it appears to be already at its
    // destination.
    return _world != nullptr ? _world->AgentState(_slot).destination : transform().position();
}

Vector3 NavMeshAgent::velocity() const {
    return _world != nullptr ? _world->AgentState(_slot).velocity : Vector3{};
}

}  // namespace eng
