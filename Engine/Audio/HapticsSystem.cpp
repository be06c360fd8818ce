#include "Engine/Audio/HapticsSystem.h"

namespace eng {

HapticsSystem::~HapticsSystem() = default;

void HapticsSystem::Vibrate(int /*milliseconds*/) { (void)_scene; }

}  // namespace eng
