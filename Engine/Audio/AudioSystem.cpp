#include "Engine/Audio/AudioSystem.h"

namespace eng {

AudioSystem::~AudioSystem() = default;

void AudioSystem::Update() { (void)_scene; }

}  // namespace eng
