/*
 * Implements the audio backend interface with empty bodies, so calling code can run the same way
 * without a device. The only state is the voice counter.
 */
#pragma once
// A silent device: hands out voices and discards everything else.
#include "Engine/Audio/AudioBackend.h"

namespace eng {

class NullAudioBackend : public AudioBackend {
public:
    void UploadClip(const std::shared_ptr<const AudioClip>&) override {}
    // Ids count up from 1 and are not reused after DestroyVoice.
    int CreateVoice() override { return ++_lastVoice; }
    void DestroyVoice(int) override {}
    void Play(int, const std::shared_ptr<const AudioClip>&, float) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Stop(int) override {}
    void Seek(int, float) override {}
    void SetGain(int, float) override {}
    void SetPitch(int, float) override {}
    void SetLoop(int, bool) override {}
    void PlayOneShot(int, const std::shared_ptr<const AudioClip>&, float) override {}
    void SetListenerGain(float) override {}
    void SetPaused(bool) override {}

private:
    int _lastVoice = 0;
};

}  // namespace eng
