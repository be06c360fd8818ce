#pragma once
// Sources, one-shots and the listener volume over an audio backend.
//
// Playback time is kept here, not read back from the device: once a frame
// (near the end of Scene::Step) every playing source advances by the frame's
// unscaled time times its pitch, as real audio does. A non-looping clip stops
// playing at the end of the first frame at which its length has passed, so
// game rules that count sounds by clip length agree with isPlaying() whether
// a sound card exists or not.
#include <memory>
#include <vector>

namespace eng {

class Scene;
class AudioBackend;
class AudioSource;

class AudioSystem {
public:
    // The backend comes from scene.options().audio; none gives a silent one.
    explicit AudioSystem(Scene& scene);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Advances playing sources and retires finished one-shots.
    void Update();

    // Master volume over every source, 0..1 (the listener's volume).
    float listenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);
    // Pauses every sound; sources keep their state and resume together.
    bool paused() const { return _paused; }
    void SetPaused(bool paused);

    // Sources that have woken up and are not destroyed.
    const std::vector<AudioSource*>& sources() const { return _sources; }
    // One-shots still sounding, over all sources.
    int activeOneShotCount() const;

    // The backend with the current time stamped on it (sources call this).
    AudioBackend& backend();

private:
    friend class AudioSource;
    int Register(AudioSource& source);
    void Unregister(AudioSource& source);

    Scene& _scene;
    std::shared_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    double _stampedTime = -1;
    float _listenerVolume = 1;
    bool _paused = false;
};

}  // namespace eng
