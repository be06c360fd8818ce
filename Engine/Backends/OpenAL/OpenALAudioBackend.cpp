/*
 * Maps numbered voices and audio clips onto OpenAL sources and buffers, with one device and
 * context held in Impl. A play call looks up the voice by id, makes this backend's context
 * current, fetches the clip's buffer (converted and uploaded on first use), then starts the
 * voice's own source or one from the one-shot pool. One-shots remember the voice that started
 * them, so its gain, pitch and stop reach them too. The listener pause is a layer above each
 * voice's own pause: sources it silences or keeps from starting are marked held, and only those
 * are started when it ends.
 */
#include "Engine/Backends/OpenAL/OpenALAudioBackend.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#ifndef WC_WEB
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Log.h"

namespace eng {

namespace {

// Enough for the effects of a busy moment; more steal the oldest.
constexpr int kOneShotSources = 24;

// Paused counts as busy, so a one-shot waiting out a listener pause is not taken for a free
// source.
bool Sounding(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Done once when a source is made; later reuse of the source leaves these properties alone.
void MakeFlat(ALuint source) {
    // Relative to the listener at its position: centred, no distance fall-off.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
}

}  // namespace

struct OpenALAudioBackend::Impl {
    struct Voice {
        ALuint source = 0;
        // Kept here as well as in the source because later one-shots multiply their own scale by
        // it.
        float gain = 1;
        float pitch = 1;
        bool used = false;
        // Separate from held, so that ending the listener pause does not start a voice that was
        // paused by its own Pause call.
        bool userPaused = false;
        bool held = false;  // paused by the listener pause
    };
    struct Shot {
        ALuint source = 0;
        // Id of the voice that started it; 0 matches no voice, since ids begin at 1.
        int owner = 0;
        float scale = 1;
        // Start order: among busy shots the smallest value is the oldest.
        uint64_t serial = 0;
        bool held = false;
    };
    struct Buffer {
        // 0 marks a clip that failed to load.
        ALuint id = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address unique
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    bool paused = false;
    uint64_t serial = 0;
    std::string name;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    std::vector<Voice> voices;
    std::vector<Shot> shots;
    // Reused between uploads; OpenAL copies the samples, so they need not outlive alBufferData.
    std::vector<int16_t> scratch;

    // AL calls act on whichever context is current, and another backend may have switched it, so
    // this must come before them.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    // Ids are slot + 1: id 1 is voices[0], and 0 is never valid. Gives null for an id out of range
    // or a destroyed voice. The pointer goes into the vector, so it must not be kept across a
    // CreateVoice that grows it.
    Voice* Get(int id) {
        if (id <= 0 || id > static_cast<int>(voices.size())) return nullptr;
        Voice& v = voices[static_cast<size_t>(id - 1)];
        return v.used ? &v : nullptr;
    }
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    // Must follow alSourcePlay, since pausing acts only on a playing source. The sound then waits
    // at its start point until SetPaused(false) plays it.
    void HoldIfPaused(ALuint source, bool& held) const {
        if (!paused) return;
        alSourcePause(source);
        held = true;
    }
};

// Returns 0 for a null, empty or failed clip. The samples are read once and the entry keeps the
// clip alive until the backend is destroyed, so later changes to a clip's data would not be heard.
ALuint OpenALAudioBackend::Impl::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->samples() == 0) return 0;
    auto it = buffers.find(clip.get());
    if (it != buffers.end()) return it->second.id;
    const std::vector<float>& data = clip->data();
    scratch.resize(data.size());
    // Clamping keeps loud samples from overflowing 16 bits: 2.0 becomes 32767, 0.5 becomes 16384
    // and -1.0 becomes -32767.
    for (size_t i = 0; i < data.size(); ++i)
        scratch[i] = static_cast<int16_t>(std::lround(std::clamp(data[i], -1.0f, 1.0f) * 32767.0f));
    // Clears any earlier error, so the check below answers for this upload alone.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, scratch.data(), static_cast<ALsizei>(scratch.size() * sizeof(int16_t)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        if (id) alDeleteBuffers(1, &id);
        Log::Warning("Audio: could not load the clip " + clip->name());
        id = 0;
    }
    // A failed clip is remembered too, so it is not retried (and warned about) on every play.
    buffers.emplace(clip.get(), Buffer{id, clip});
    return id;
}

// Expects impl to hold a working context already, because the whole one-shot pool is generated
// here.
OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
    Impl& m = *_impl;
    m.MakeCurrent();
    m.shots.resize(kOneShotSources);
    for (auto& s : m.shots) {
        alGenSources(1, &s.source);
        MakeFlat(s.source);
    }
}

// The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources are
// stopped, detached and deleted first. The context must stop being current before it is destroyed,
// and it goes before its device.
OpenALAudioBackend::~OpenALAudioBackend() {
    Impl& m = *_impl;
    m.MakeCurrent();
    auto release = [](ALuint& source) {
        if (!source) return;
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        source = 0;
    };
    for (auto& v : m.voices)
        release(v.source);
    for (auto& s : m.shots)
        release(s.source);
    for (auto& [clip, buffer] : m.buffers)
        if (buffer.id) alDeleteBuffers(1, &buffer.id);
    if (alcGetCurrentContext() == m.context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(m.context);
    alcCloseDevice(m.device);
}

std::shared_ptr<AudioBackend> OpenALAudioBackend::Create(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    // Covers all three failures: no device, no context, or a context that cannot be made current.
    // Whatever was made is released, context before device.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        Log::Warning("Audio: no sound device could be opened; the game runs without sound");
        return std::make_shared<NullAudioBackend>();
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    impl->name = name ? name : "";
    return std::shared_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

#ifdef WC_WEB
// The browser's OpenAL plays through the page's audio context only.
std::shared_ptr<OpenALAudioBackend> OpenALAudioBackend::CreateLoopback(int) {
    Log::Warning("Audio: this OpenAL has no loopback device");
    return nullptr;
}

bool OpenALAudioBackend::Render(float*, int) {
    return false;
}
#else
std::shared_ptr<OpenALAudioBackend> OpenALAudioBackend::CreateLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Warning("Audio: this OpenAL has no loopback device");
        return nullptr;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    // Key and value pairs ended by 0. The format must match what Render hands out: two float
    // channels per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    const bool supported =
        device && alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT);
    ALCcontext* context = supported ? alcCreateContext(device, attributes) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        Log::Warning("Audio: the loopback device could not be opened");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    impl->loopback = true;
    impl->name = "loopback";
    return std::shared_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

// A loopback device mixes only when asked, so each call moves playback on by frames / sampleRate.
// At 44100 Hz, 441 frames are 10 ms and fill 882 floats.
bool OpenALAudioBackend::Render(float* out, int frames) {
    if (!_impl->loopback || !out || frames <= 0) return false;
    _impl->MakeCurrent();
    alcRenderSamplesSOFT(_impl->device, out, frames);
    return true;
}
#endif

const std::string& OpenALAudioBackend::deviceName() const {
    return _impl->name;
}

// Does the conversion ahead of time, so the first Play of the clip finds its buffer ready.
void OpenALAudioBackend::UploadClip(const std::shared_ptr<const AudioClip>& clip) {
    _impl->MakeCurrent();
    _impl->BufferFor(clip);
}

// Takes the lowest unused slot before making a new source: with voices 1, 2 and 3, destroying 2
// makes the next call return 2. An id must therefore be dropped once its voice is destroyed.
// Returns 0 when OpenAL has no source left to give.
int OpenALAudioBackend::CreateVoice() {
    Impl& m = *_impl;
    m.MakeCurrent();
    size_t slot = 0;
    while (slot < m.voices.size() && m.voices[slot].used)
        ++slot;
    if (slot == m.voices.size()) {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
        MakeFlat(source);
        m.voices.push_back(Impl::Voice{});
        m.voices.back().source = source;
    }
    Impl::Voice& v = m.voices[slot];
    const ALuint source = v.source;
    // Clears the previous owner's state but keeps the source; the AL calls below bring the
    // source's own gain, pitch and looping back in line.
    v = Impl::Voice{};
    v.source = source;
    v.used = true;
    alSourcef(source, AL_GAIN, 1);
    alSourcef(source, AL_PITCH, 1);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    return static_cast<int>(slot) + 1;
}

void OpenALAudioBackend::DestroyVoice(int voice) {
    Impl::Voice* v = _impl->Get(voice);
    if (!v) return;
    // Must run while used is still true, or Get would not find the voice. It also makes the
    // context current for the detach below and ends the voice's one-shots.
    Stop(voice);
    alSourcei(v->source, AL_BUFFER, 0);
    v->used = false;
}

void OpenALAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip, float offsetSeconds) {
    Impl& m = *_impl;
    Impl::Voice* v = m.Get(voice);
    if (!v) return;
    m.MakeCurrent();
    // A playing or paused source does not accept a new buffer. Stopping first also means that a
    // null or failed clip leaves the voice silent; its one-shots play on.
    alSourceStop(v->source);
    v->userPaused = false;
    v->held = false;
    const ALuint buffer = m.BufferFor(clip);
    if (!buffer) return;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(v->source, AL_SEC_OFFSET, std::max(offsetSeconds, 0.0f));
    alSourcePlay(v->source);
    m.HoldIfPaused(v->source, v->held);
}

void OpenALAudioBackend::Pause(int voice) {
    Impl::Voice* v = _impl->Get(voice);
    if (!v) return;
    _impl->MakeCurrent();
    v->userPaused = true;
    // The voice's own pause takes over from the listener pause, so SetPaused(false) will not start
    // it.
    v->held = false;
    alSourcePause(v->source);
}

void OpenALAudioBackend::Resume(int voice) {
    Impl::Voice* v = _impl->Get(voice);
    if (!v || !v->userPaused) return;
    _impl->MakeCurrent();
    v->userPaused = false;
    // The listener pause still applies, so the voice is only marked held and SetPaused(false)
    // plays it.
    if (_impl->paused) {
        v->held = true;
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // Pause may have been called on a voice that was not sounding; playing that source here would
    // start it from the beginning.
    if (state == AL_PAUSED) alSourcePlay(v->source);
}

void OpenALAudioBackend::Stop(int voice) {
    Impl::Voice* v = _impl->Get(voice);
    if (!v) return;
    _impl->MakeCurrent();
    alSourceStop(v->source);
    v->userPaused = false;
    v->held = false;
    // Finished one-shots still carry their owner, so they are released here along with the
    // sounding ones.
    for (auto& s : _impl->shots) {
        if (s.owner != voice) continue;
        alSourceStop(s.source);
        s.owner = 0;
        s.held = false;
    }
}

void OpenALAudioBackend::Seek(int voice, float seconds) {
    Impl::Voice* v = _impl->Get(voice);
    if (!v) return;
    _impl->MakeCurrent();
    alSourcef(v->source, AL_SEC_OFFSET, std::max(seconds, 0.0f));
}

void OpenALAudioBackend::SetGain(int voice, float gain) {
    Impl::Voice* v = _impl->Get(voice);
    if (!v) return;
    _impl->MakeCurrent();
    v->gain = gain;
    alSourcef(v->source, AL_GAIN, gain);
    // One-shots already started follow the voice: a gain of 0.5 with a scale of 0.8 gives 0.4.
    for (auto& s : _impl->shots)
        if (s.owner == voice) alSourcef(s.source, AL_GAIN, gain * s.scale);
}

void OpenALAudioBackend::SetPitch(int voice, float pitch) {
    Impl::Voice* v = _impl->Get(voice);
    if (!v) return;
    _impl->MakeCurrent();
    v->pitch = pitch;
    alSourcef(v->source, AL_PITCH, pitch);
    for (auto& s : _impl->shots)
        if (s.owner == voice) alSourcef(s.source, AL_PITCH, pitch);
}

// Affects the voice's own source only; one-shot sources are never set to loop, so they end by
// themselves.
void OpenALAudioBackend::SetLoop(int voice, bool loop) {
    Impl::Voice* v = _impl->Get(voice);
    if (!v) return;
    _impl->MakeCurrent();
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioBackend::PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip,
                                     float volumeScale) {
    Impl& m = *_impl;
    Impl::Voice* v = m.Get(voice);
    if (!v || m.shots.empty()) return;
    m.MakeCurrent();
    const ALuint buffer = m.BufferFor(clip);
    if (!buffer) return;
    Impl::Shot* pick = nullptr;
    // The first silent source wins at once. Otherwise the smallest serial is kept: with serials 5
    // to 28 all busy, 5 is cut off and its source restarts as 29.
    for (auto& s : m.shots) {
        if (!Sounding(s.source)) {
            pick = &s;
            break;
        }
        if (!pick || s.serial < pick->serial) pick = &s;
    }
    alSourceStop(pick->source);
    pick->owner = voice;
    pick->scale = volumeScale;
    pick->serial = ++m.serial;
    pick->held = false;
    alSourcei(pick->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(pick->source, AL_GAIN, v->gain * volumeScale);
    alSourcef(pick->source, AL_PITCH, v->pitch);
    alSourcePlay(pick->source);
    m.HoldIfPaused(pick->source, pick->held);
}

void OpenALAudioBackend::SetListenerGain(float gain) {
    _impl->MakeCurrent();
    alListenerf(AL_GAIN, gain);
}

// Repeating the current state does nothing. Pausing marks only sources that are playing, so voices
// paused by Pause stay paused afterwards, and Stop clears held so a stopped sound does not come
// back.
void OpenALAudioBackend::SetPaused(bool paused) {
    Impl& m = *_impl;
    if (paused == m.paused) return;
    m.MakeCurrent();
    m.paused = paused;
    auto apply = [paused](ALuint source, bool& held) {
        if (paused) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) {
                alSourcePause(source);
                held = true;
            }
        } else if (held) {
            held = false;
            alSourcePlay(source);
        }
    };
    for (auto& v : m.voices)
        if (v.used) apply(v.source, v.held);
    for (auto& s : m.shots)
        apply(s.source, s.held);
}

}  // namespace eng
