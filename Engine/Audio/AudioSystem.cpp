/*
 * Keeps the list of woken sources and drives their clocks from the scene's unscaled time. Sources
 * add themselves in Awake and remove themselves when destroyed; the list holds plain pointers and
 * owns none of them. Calls to the backend go through an accessor that first passes on the current
 * time.
 */
#include "Engine/Audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"

namespace eng {

// The accessor used below reads the scene's clock, so that must exist before this system is built.
AudioSystem::AudioSystem(Scene& scene) : _scene(scene), _backend(scene.options().audio) {
    if (!_backend) _backend = std::make_shared<NullAudioBackend>();
    _sources.reserve(16);
    // A backend shared with an earlier scene may still carry its listener state.
    backend().SetListenerGain(_listenerVolume);
    _backend->SetPaused(false);
}

AudioSystem::~AudioSystem() {
    // Sources normally unregister in OnDestroy; any left must not call back into a dead system.
    for (AudioSource* s : _sources)
        s->Detach();
}

AudioBackend& AudioSystem::backend() {
    const double now = _scene.time().realtimeAsDouble();
    // Sends the time once per distinct value; the initial -1 lets a first call at time 0 through.
    if (now != _stampedTime) {
        _stampedTime = now;
        _backend->SetTime(now);
    }
    return *_backend;
}

void AudioSystem::Update() {
    const float dt = _scene.time().unscaledDeltaTime();
    const int frame = _scene.time().frameCount();
    // A pause freezes the sources' clocks, but the backend still gets its update.
    if (!_paused && dt > 0)
        for (AudioSource* s : _sources)
            s->Advance(dt, frame);
    _backend->Update();
}

void AudioSystem::SetListenerVolume(float volume) {
    if (!std::isfinite(volume)) volume = 0;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == _listenerVolume) return;
    _listenerVolume = volume;
    backend().SetListenerGain(volume);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    backend().SetPaused(paused);
}

int AudioSystem::activeOneShotCount() const {
    int n = 0;
    for (const AudioSource* s : _sources)
        n += s->activeOneShotCount();
    return n;
}

int AudioSystem::Register(AudioSource& source) {
    // The stored index lets Unregister find the source without a search.
    source._registryIndex = static_cast<int>(_sources.size());
    _sources.push_back(&source);
    return backend().CreateVoice();
}

void AudioSystem::Unregister(AudioSource& source) {
    const int i = source._registryIndex;
    if (i < 0 || i >= static_cast<int>(_sources.size()) || _sources[i] != &source) return;
    _sources[i] = _sources.back();
    // If the source is itself last, this writes its own index, which is why the reset to -1 comes
    // afterwards.
    _sources[i]->_registryIndex = i;
    _sources.pop_back();
    source._registryIndex = -1;
}

}  // namespace eng
