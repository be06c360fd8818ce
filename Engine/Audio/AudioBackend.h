#pragma once
// Where sound goes: OpenAL, a null device, or a recorder for tests.
//
// The audio system gives each AudioSource one voice and tells the backend
// every change as it happens. A voice plays its source's main clip and any
// number of overlapping one-shots; the one-shots follow the voice's gain and
// pitch and end with Stop. Voice 0 means "none" and every call ignores it.
// Game logic never asks the backend what is playing: the system keeps time
// itself, so a silent backend behaves exactly like a real one.
#include <memory>

namespace eng {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Makes a clip ready to play ahead of time; backends keep it until they close.
    virtual void UploadClip(const std::shared_ptr<const AudioClip>& clip) = 0;

    // One voice per source; 0 when the backend has none left.
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;

    // Starts the clip from offsetSeconds (restarting whatever the voice played).
    virtual void Play(int voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds) = 0;
    virtual void Pause(int voice) = 0;  // the main clip only
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;  // the main clip and its one-shots
    virtual void Seek(int voice, float seconds) = 0;
    // The source's volume, 0 when it is muted; its one-shots follow.
    virtual void SetGain(int voice, float gain) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    // One more overlapping play of clip at the voice's gain times volumeScale.
    virtual void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, float volumeScale) = 0;

    // The listener: a master gain over everything, and a pause of everything.
    virtual void SetListenerGain(float gain) = 0;
    virtual void SetPaused(bool paused) = 0;

    // Real seconds since the scene started, given before the calls made at that time.
    virtual void SetTime(double /*seconds*/) {}
    // Once a frame, after every call of the frame.
    virtual void Update() {}
};

}  // namespace eng
