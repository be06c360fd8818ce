#include "Engine/Animation/AnimationSystem.h"

#include "Engine/Animation/Animator.h"

namespace eng {

// Every animator has unregistered by now (the scene disables all behaviours first).
AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Register(Animator& animator) {
    if (animator._systemIndex >= 0) return;
    animator._systemIndex = static_cast<int>(_animators.size());
    _animators.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    const int index = animator._systemIndex;
    if (index < 0 || index >= static_cast<int>(_animators.size()) || _animators[index] != &animator) return;
    // Leave a hole: the list may be in the middle of a pass.
    _animators[index] = nullptr;
    animator._systemIndex = -1;
    ++_holes;
    if (!_advancing && _holes > 32 && _holes * 2 > static_cast<int>(_animators.size())) Compact();
}

void AnimationSystem::Advance(float dt) {
    _advancing = true;
    // Index loop up to the count at the start: handlers may enable or disable animators.
    const size_t count = _animators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = _animators[i];
        if (a != nullptr && a->isActiveAndEnabled()) a->Evaluate(dt);
    }
    _advancing = false;
    if (_holes > 0) Compact();
}

void AnimationSystem::Compact() {
    size_t out = 0;
    for (Animator* a : _animators) {
        if (!a) continue;
        a->_systemIndex = static_cast<int>(out);
        _animators[out++] = a;
    }
    _animators.resize(out);
    _holes = 0;
}

}  // namespace eng
