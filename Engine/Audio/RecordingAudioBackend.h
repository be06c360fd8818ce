#pragma once
// A silent device that writes down every call, for tests.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Audio/AudioBackend.h"

namespace eng {

enum class AudioCall {
    Upload,
    CreateVoice,
    DestroyVoice,
    Play,
    Pause,
    Resume,
    Stop,
    Seek,
    Gain,
    Pitch,
    Loop,
    OneShot,
    ListenerGain,
    ListenerPause
};

class RecordingAudioBackend : public AudioBackend {
public:
    struct Entry {
        AudioCall call;
        int voice;         // 0 for listener calls
        std::string clip;  // the clip's name, when the call has one
        // Play: offset; Seek: seconds; Gain, Pitch, ListenerGain: the value;
        // OneShot: the volume scale; Loop, ListenerPause: 1 or 0.
        float value;
        double time;  // real seconds since the scene started
    };

    const std::vector<Entry>& entries() const { return _entries; }
    // Calls of one kind, optionally only those naming clip.
    int Count(AudioCall call, std::string_view clip = {}) const;
    // The latest call of a kind (for one voice when voice is not 0), or null.
    const Entry* Last(AudioCall call, int voice = 0) const;
    void Clear() { _entries.clear(); }

    // Current state as the recorded calls left it.
    float listenerGain() const { return _listenerGain; }
    bool listenerPaused() const { return _listenerPaused; }
    int liveVoices() const { return _liveVoices; }

    void UploadClip(const std::shared_ptr<const AudioClip>& clip) override;
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void Seek(int voice, float seconds) override;
    void SetGain(int voice, float gain) override;
    void SetPitch(int voice, float pitch) override;
    void SetLoop(int voice, bool loop) override;
    void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, float volumeScale) override;
    void SetListenerGain(float gain) override;
    void SetPaused(bool paused) override;
    void SetTime(double seconds) override { _time = seconds; }

private:
    void Add(AudioCall call, int voice, const AudioClip* clip, float value);

    std::vector<Entry> _entries;
    double _time = 0;
    float _listenerGain = 1;
    bool _listenerPaused = false;
    int _lastVoice = 0;
    int _liveVoices = 0;
};

}  // namespace eng
