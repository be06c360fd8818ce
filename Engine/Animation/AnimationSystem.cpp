#include "Engine/Animation/AnimationSystem.h"

namespace eng {

AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Advance(float /*dt*/) { (void)_scene; }

}  // namespace eng
