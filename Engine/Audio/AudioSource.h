#pragma once
// Plays a clip (music, a loop, a manual effect) and overlapping one-shots.
//
// Play() starts the main clip; isPlaying() stays true until it is stopped,
// paused, or (not looping) its length has passed in real time at the
// source's pitch. One-shots overlap each other and the main clip and do not
// change isPlaying(); activeOneShotCount() tells how many still sound.
// Stop() ends the main clip and the one-shots; Pause() holds the main clip
// only. Disabling the source stops it. Volume and mute apply at once to
// everything the source plays.
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Behaviour.h"

namespace eng {

class AudioSystem;

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return _clip; }
    // A different clip stops the source and rewinds it.
    void SetClip(AudioClipPtr clip);
    float volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);  // clamped to 0.01..3 (no reverse play)
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool mute() const { return _mute; }
    void SetMute(bool mute);

    // Plays the clip when the source is enabled (also when the clip is set
    // after AddComponent but before the first frame).
    bool playOnAwake = true;

    // Play position of the main clip in seconds. Set while stopped, it is
    // where the next Play() starts; past the end it wraps for a looping clip
    // and clamps to the end otherwise.
    float time() const { return static_cast<float>(_time); }
    void SetTime(float seconds);

    // From time() when stopped; from the start when already playing or paused.
    // Ignored without a clip or while the source is not active and enabled.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // One more overlapping play of clip at volume() * volumeScale.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);

    bool isPlaying() const { return _playing && !_paused; }
    int activeOneShotCount() const { return static_cast<int>(_oneShots.size()); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct OneShot {
        double left;  // seconds of the clip still to sound
        int startFrame;
    };

    void Advance(float dt, int frame);
    void Detach();
    void ApplyGain();
    double ClampedTime(double seconds) const;
    int Frame() const;

    AudioSystem* _system = nullptr;
    AudioClipPtr _clip;
    std::vector<OneShot> _oneShots;
    double _time = 0;
    int _voice = 0;
    int _registryIndex = -1;
    int _startFrame = -1;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    bool _playing = false;
    bool _paused = false;
    bool _autoPlayPending = false;
};

}  // namespace eng
