#pragma once
// Sound through OpenAL Soft. Each clip is uploaded to a buffer once; each
// source's voice owns one OpenAL source; one-shots share a fixed pool of
// sources made at start (the oldest is taken over when all are busy), so
// playing allocates nothing. Sounds are not positioned: everything plays
// centred at its gain.
#include <memory>
#include <string>

#include "Engine/Audio/AudioBackend.h"

namespace eng {

class OpenALAudioBackend final : public AudioBackend {
public:
    // The named device (null: the default one). When it cannot be opened
    // (no sound card) the game runs silently: one warning, a null backend.
    static std::shared_ptr<AudioBackend> Create(const char* deviceName = nullptr);
    // A device that renders into memory instead of a sound card
    // (ALC_SOFT_loopback): stereo float at sampleRate, the same every run.
    // Null, with a warning, when the library lacks the extension.
    static std::shared_ptr<OpenALAudioBackend> CreateLoopback(int sampleRate = 44100);

    ~OpenALAudioBackend() override;
    OpenALAudioBackend(const OpenALAudioBackend&) = delete;
    OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

    // Loopback devices only: mixes `frames` stereo frames (2 floats each) into out.
    bool Render(float* out, int frames);
    // The device's name as OpenAL reports it.
    const std::string& deviceName() const;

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

private:
    struct Impl;
    explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng
