/*
 * Turns each backend call into an entry in one list, in call order, which Count and Last then
 * search. All recording goes through Add, which stamps the time last given to SetTime. Voice
 * counts and listener state are kept beside the list, so clearing the entries does not reset them.
 */
#include "Engine/Audio/RecordingAudioBackend.h"

#include "Engine/Audio/AudioClip.h"

namespace eng {

// An empty clip name matches every entry of the kind, including those without a clip.
int RecordingAudioBackend::Count(AudioCall call, std::string_view clip) const {
    int n = 0;
    for (const Entry& e : _entries)
        if (e.call == call && (clip.empty() || e.clip == clip)) ++n;
    return n;
}

// Searches from the newest entry back. The pointer goes into the entry list, so it is good only
// until the next recorded call or Clear.
const RecordingAudioBackend::Entry* RecordingAudioBackend::Last(AudioCall call, int voice) const {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
        if (it->call == call && (voice == 0 || it->voice == voice)) return &*it;
    return nullptr;
}

void RecordingAudioBackend::Add(AudioCall call, int voice, const AudioClip* clip, float value) {
    // The name is copied, so an entry stays readable after its clip is gone. Calls without a clip
    // store an empty name.
    _entries.push_back(Entry{call, voice, clip ? clip->name() : std::string(), value, _time});
}

void RecordingAudioBackend::UploadClip(const std::shared_ptr<const AudioClip>& clip) {
    Add(AudioCall::Upload, 0, clip.get(), 0);
}

int RecordingAudioBackend::CreateVoice() {
    ++_liveVoices;
    // Ids start at 1, which leaves 0 free to mean the listener in entries and any voice in Last.
    Add(AudioCall::CreateVoice, ++_lastVoice, nullptr, 0);
    return _lastVoice;
}

void RecordingAudioBackend::DestroyVoice(int voice) {
    // Lowers only the live count; _lastVoice stays, so ids are not reused.
    --_liveVoices;
    Add(AudioCall::DestroyVoice, voice, nullptr, 0);
}

void RecordingAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip,
                                 float offsetSeconds) {
    Add(AudioCall::Play, voice, clip.get(), offsetSeconds);
}

void RecordingAudioBackend::Pause(int voice) {
    Add(AudioCall::Pause, voice, nullptr, 0);
}
void RecordingAudioBackend::Resume(int voice) {
    Add(AudioCall::Resume, voice, nullptr, 0);
}
void RecordingAudioBackend::Stop(int voice) {
    Add(AudioCall::Stop, voice, nullptr, 0);
}
void RecordingAudioBackend::Seek(int voice, float seconds) {
    Add(AudioCall::Seek, voice, nullptr, seconds);
}
void RecordingAudioBackend::SetGain(int voice, float gain) {
    Add(AudioCall::Gain, voice, nullptr, gain);
}
void RecordingAudioBackend::SetPitch(int voice, float pitch) {
    Add(AudioCall::Pitch, voice, nullptr, pitch);
}
void RecordingAudioBackend::SetLoop(int voice, bool loop) {
    Add(AudioCall::Loop, voice, nullptr, loop ? 1 : 0);
}

void RecordingAudioBackend::PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip,
                                        float volumeScale) {
    Add(AudioCall::OneShot, voice, clip.get(), volumeScale);
}

void RecordingAudioBackend::SetListenerGain(float gain) {
    _listenerGain = gain;
    Add(AudioCall::ListenerGain, 0, nullptr, gain);
}

void RecordingAudioBackend::SetPaused(bool paused) {
    _listenerPaused = paused;
    Add(AudioCall::ListenerPause, 0, nullptr, paused ? 1 : 0);
}

}  // namespace eng
