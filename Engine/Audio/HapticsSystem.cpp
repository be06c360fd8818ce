/*
 * Forwards pulses of positive length to the scene's haptics backend, looked up on each call, if
 * there is one.
 */
#include "Engine/Audio/HapticsSystem.h"

#include "Engine/Audio/HapticsBackend.h"
#include "Engine/Core/Scene.h"

namespace eng {

HapticsSystem::~HapticsSystem() = default;

void HapticsSystem::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    if (HapticsBackend* backend = _scene.options().haptics.get()) backend->Vibrate(milliseconds);
}

}  // namespace eng
