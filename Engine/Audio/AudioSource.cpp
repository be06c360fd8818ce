/*
 * Tracks what one source is playing and mirrors each change to its backend voice. Awake obtains
 * the voice and sends the gain, pitch and loop stored until then; before that, setters only record
 * values. From then on the audio system calls Advance to move the clock, which alone decides when
 * the clip and one-shots end. OnDestroy, or failing that the destructor, gives the voice back.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameTime.h"

namespace eng {

namespace {
// Float frame times must not cost a sound its last frame.
constexpr double kEndTolerance = 1e-5;
}  // namespace

AudioSource::~AudioSource() {
    // A source destroyed without OnDestroy (never woken) still leaves cleanly.
    if (_system) {
        _system->backend().DestroyVoice(_voice);
        _system->Unregister(*this);
    }
}

void AudioSource::Detach() {
    _system = nullptr;
    _voice = 0;
    _registryIndex = -1;
}

int AudioSource::Frame() const {
    return _system ? Time().frameCount() : 0;
}

void AudioSource::Awake() {
    if (_system) return;
    _system = &Audio();
    _voice = _system->Register(*this);
    _oneShots.reserve(8);
    AudioBackend& b = _system->backend();
    ApplyGain();
    b.SetPitch(_voice, _pitch);
    b.SetLoop(_voice, _loop);
    if (_clip) b.UploadClip(_clip);
}

void AudioSource::OnEnable() {
    // Without a clip the request stays pending, so Start can still play one assigned in between.
    _autoPlayPending = playOnAwake;
    if (_autoPlayPending && _clip) {
        _autoPlayPending = false;
        Play();
    }
}

void AudioSource::Start() {
    if (_autoPlayPending && playOnAwake && _clip && !_playing) Play();
    _autoPlayPending = false;
}

void AudioSource::OnDisable() {
    _autoPlayPending = false;
    Stop();
}

void AudioSource::OnDestroy() {
    if (!_system) return;
    Stop();
    _system->backend().DestroyVoice(_voice);
    _system->Unregister(*this);
    // Clears the system pointer, which keeps the destructor from releasing the voice a second
    // time.
    Detach();
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    // Runs while the old clip is still set, and also ends one-shots, even those of other clips.
    if (_playing || _paused || !_oneShots.empty()) Stop();
    _clip = std::move(clip);
    _time = 0;
    if (_system && _clip) _system->backend().UploadClip(_clip);
}

void AudioSource::ApplyGain() {
    // Muting leaves the stored volume alone, so unmuting brings it back.
    if (_system) _system->backend().SetGain(_voice, _mute ? 0.0f : _volume);
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) volume = 0;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == _volume) return;
    _volume = volume;
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    // Clamping would let NaN through, so it is caught first; infinity also becomes 1, not 3.
    if (!std::isfinite(pitch)) pitch = 1;
    pitch = std::clamp(pitch, 0.01f, 3.0f);
    if (pitch == _pitch) return;
    _pitch = pitch;
    if (_system) _system->backend().SetPitch(_voice, pitch);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == _loop) return;
    _loop = loop;
    if (_system) _system->backend().SetLoop(_voice, loop);
}

void AudioSource::SetMute(bool mute) {
    if (mute == _mute) return;
    _mute = mute;
    ApplyGain();
}

// With a 2 second clip, 5 seconds becomes 1 when looping and 2 otherwise. No clip, or an empty
// one, gives 0.
double AudioSource::ClampedTime(double seconds) const {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const double length = _clip ? _clip->length() : 0;
    if (length <= 0) return 0;
    if (seconds < length) return seconds;
    return _loop ? std::fmod(seconds, length) : length;
}

void AudioSource::SetTime(float seconds) {
    _time = ClampedTime(seconds);
    // When stopped, the position is only stored, and the next Play starts from it.
    if (_system && (_playing || _paused)) _system->backend().Seek(_voice, static_cast<float>(_time));
}

void AudioSource::Play() {
    if (!_clip || !_system || !isActiveAndEnabled()) return;
    if (_playing || _paused) _time = 0;
    // The loop setting or clip may have changed since the position was stored, so it is fitted
    // again.
    _time = ClampedTime(_time);
    _playing = true;
    _paused = false;
    _startFrame = Frame();
    _system->backend().Play(_voice, _clip, static_cast<float>(_time));
}

void AudioSource::Pause() {
    if (!_playing || _paused) return;
    // The playing flag stays set during a pause; isPlaying combines the two.
    _paused = true;
    _system->backend().Pause(_voice);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    // The frame already spent paused does not count as playing time.
    _startFrame = Frame();
    _system->backend().Resume(_voice);
}

void AudioSource::Stop() {
    // Read before the state is cleared, so an idle source sends no Stop to the backend.
    const bool sounding = _playing || _paused || !_oneShots.empty();
    _playing = false;
    _paused = false;
    _time = 0;
    _oneShots.clear();
    if (sounding && _system) _system->backend().Stop(_voice);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !_system || !isActiveAndEnabled()) return;
    if (!std::isfinite(volumeScale) || volumeScale < 0) volumeScale = 0;
    // Counts clip seconds, not real ones: at pitch 2 a 1 second one-shot is gone after half a
    // second.
    _oneShots.push_back(OneShot{clip->length(), Frame()});
    _system->backend().PlayOneShot(_voice, clip, volumeScale);
}

void AudioSource::Advance(float dt, int frame) {
    // Sounds started during this frame began after its time had passed.
    const double step = static_cast<double>(dt) * _pitch;
    if (_playing && !_paused && _startFrame != frame) {
        const double length = _clip ? _clip->length() : 0;
        _time += step;
        if (_loop && length > 0) {
            // Keeps the overshoot: in a 2 second loop, 1.9 plus a step of 0.3 continues at 0.2.
            _time = std::fmod(_time, length);
        } else if (_time + kEndTolerance >= length) {
            // A clip of zero length ends here too, even when looping.
            _playing = false;
            _time = 0;
        }
    }
    // One-shots run on while the main clip is paused.
    for (size_t i = 0; i < _oneShots.size();) {
        OneShot& s = _oneShots[i];
        if (s.startFrame != frame) s.left -= step;
        if (s.left <= kEndTolerance) {
            // The last entry fills the gap and the index stays put, so the moved entry is examined
            // next. Order is not kept.
            s = _oneShots.back();
            _oneShots.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace eng
