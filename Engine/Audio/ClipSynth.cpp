/*
 * Renders sounds into plain float buffers and wraps them as clips. Render does the synthesis: it
 * walks a phase through one waveform and shapes each sample with Level, while Tone, Sweep and
 * Noise are thin calls to it. Chord and Sequence layer Tone results through Mix. Times become
 * sample counts through Frames, so separately built pieces line up. The editing methods change a
 * buffer in place, and Make goes last because it hands the samples over to the clip.
 */
#include "Engine/Audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Release fades from the level reached at `held`, not from sustain, so a short note does not jump.
// With attack 0.1 and held 0.05, the fade starts at 0.5.
float Level(const Envelope& env, float held, float t) {
    auto sustained = [&](float at) {
        if (at < env.attack) return env.attack > 0 ? at / env.attack : 1.0f;
        const float d = at - env.attack;
        // Falls linearly from 1 to sustain: with sustain 0.6, halfway through the decay gives 0.8.
        if (d < env.decay) return 1.0f - (1.0f - env.sustain) * (d / env.decay);
        return env.sustain;
    };
    if (t < held) return sustained(t);
    if (env.release <= 0) return 0;
    const float r = 1.0f - (t - held) / env.release;
    return r > 0 ? sustained(held) * r : 0;
}

// xorshift32: tiny, fast and the same everywhere.
float NextNoise(uint32_t& state) {
    // A zero state would stay zero forever, so the caller must start from a nonzero one.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

}  // namespace

int ClipSynth::Frames(float seconds) const {
    // Written as a negated test so that NaN also gives 0.
    if (!(seconds > 0)) return 0;
    // Rounds to the nearest sample: 0.25 s at 22050 Hz is 5512.5, which becomes 5513.
    return static_cast<int>(std::lround(static_cast<double>(seconds) * _rate));
}

ClipSynth::Samples ClipSynth::Render(Waveform wave, float fromHz, float toHz, float seconds,
                                     const Envelope& env, float amplitude, uint32_t seed) const {
    if (!(seconds > 0)) seconds = 0;
    const float release = env.release > 0 ? env.release : 0;
    Samples out(static_cast<size_t>(Frames(seconds + release)));
    // The buffer is already zero-filled at full length, so silence needs no more work.
    if (_lengthsOnly) return out;
    const double total = out.empty() ? 1.0 : static_cast<double>(out.size());
    // The glide raises a ratio to a power, so both ends must be positive; otherwise the pitch
    // stays at fromHz.
    const bool glide = fromHz > 0 && toHz > 0 && fromHz != toHz;
    double phase = 0;
    uint32_t noise = seed ? seed : 1u;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(static_cast<double>(i) / _rate);
        // Equal times give equal ratios: 440 to 880 passes about 622 Hz at the midpoint, not 660.
        const double hz = glide ? fromHz * std::pow(static_cast<double>(toHz) / fromHz, i / total) : fromHz;
        float v = 0;
        switch (wave) {
            case Waveform::Sine:
                v = static_cast<float>(std::sin(kTwoPi * phase));
                break;
            case Waveform::Square:
                v = phase < 0.5 ? 1.0f : -1.0f;
                break;
            case Waveform::Triangle:
                v = static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
                break;
            case Waveform::Saw:
                v = static_cast<float>(2.0 * phase - 1.0);
                break;
            case Waveform::Noise:
                v = NextNoise(noise);
                break;
        }
        out[i] = v * amplitude * Level(env, seconds, t);
        // Phase counts cycles and is accumulated, so the wave stays continuous while hz changes.
        // Dropping the whole part keeps it in 0..1, which the waveform formulas rely on.
        phase += hz / _rate;
        phase -= std::floor(phase);
    }
    return out;
}

ClipSynth::Samples ClipSynth::Tone(Waveform wave, float hz, float seconds, const Envelope& env,
                                   float amplitude) const {
    return Render(wave, hz, hz, seconds, env, amplitude, 1);
}

ClipSynth::Samples ClipSynth::Sweep(Waveform wave, float fromHz, float toHz, float seconds,
                                    const Envelope& env, float amplitude) const {
    return Render(wave, fromHz, toHz, seconds, env, amplitude, 1);
}

ClipSynth::Samples ClipSynth::Noise(float seconds, const Envelope& env, float amplitude, float cutoffHz,
                                    uint32_t seed) const {
    Samples out = Render(Waveform::Noise, 0, 0, seconds, env, amplitude, seed);
    if (cutoffHz > 0) LowPass(out, cutoffHz);
    return out;
}

ClipSynth::Samples ClipSynth::Chord(Waveform wave, const std::vector<float>& hz, float seconds,
                                    const Envelope& env, float amplitude) const {
    Samples out;
    // Lasts as long as the chord would have with notes in it.
    if (hz.empty()) return Silence(seconds + std::max(env.release, 0.0f));
    // Sharing the amplitude keeps the sum within it even when all peaks coincide: three notes at
    // 0.9 get 0.3 each.
    const float each = amplitude / static_cast<float>(hz.size());
    for (float f : hz)
        Mix(out, Tone(wave, f, seconds, env, each));
    return out;
}

ClipSynth::Samples ClipSynth::Sequence(Waveform wave, const std::vector<SynthNote>& notes,
                                       const Envelope& env) const {
    Samples out;
    for (const SynthNote& n : notes) {
        if (n.frequency <= 0) {
            // A rest still reaches to its end, so a sequence may end in silence.
            const size_t end = static_cast<size_t>(Frames(n.start + n.duration));
            if (out.size() < end) out.resize(end, 0.0f);
            continue;
        }
        // Each tone outlasts its duration by the release, so its tail overlaps whatever follows.
        // Mixing adds, so notes need not be sorted.
        Mix(out, Tone(wave, n.frequency, n.duration, env, n.amplitude), n.start);
    }
    return out;
}

ClipSynth::Samples ClipSynth::Silence(float seconds) const {
    return Samples(static_cast<size_t>(Frames(seconds)));
}

void ClipSynth::Mix(Samples& dst, const Samples& src, float atSeconds, float gain) const {
    // A negative start counts as 0.
    const size_t at = static_cast<size_t>(Frames(atSeconds));
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i)
        dst[at + i] += src[i] * gain;
}

void ClipSynth::Append(Samples& dst, const Samples& src) {
    dst.insert(dst.end(), src.begin(), src.end());
}

void ClipSynth::Scale(Samples& samples, float gain) {
    for (float& s : samples)
        s *= gain;
}

void ClipSynth::Normalize(Samples& samples, float peak) {
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // Quiet sounds are raised too: a loudest sample of 0.3 with peak 0.9 gives a gain of 3. The
    // test avoids dividing by zero on silence.
    if (loudest > 0) Scale(samples, peak / loudest);
}

void ClipSynth::LowPass(Samples& samples, float cutoffHz) const {
    if (!(cutoffHz > 0)) return;
    // One-pole filter: enough to turn hiss into a thud or a whoosh.
    const float a = 1.0f - static_cast<float>(std::exp(-kTwoPi * cutoffHz / _rate));
    float y = 0;
    for (float& s : samples) {
        y += a * (s - y);
        s = y;
    }
}

void ClipSynth::FadeEdges(Samples& samples, float seconds) const {
    // Capped at half the clip so the two fades never overlap.
    const size_t n = std::min(static_cast<size_t>(Frames(seconds)), samples.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

void ClipSynth::Loop(Samples& samples, float seconds) const {
    const size_t n = static_cast<size_t>(Frames(seconds));
    if (n == 0) {
        samples.clear();
        return;
    }
    // Reads start at n and writes stay below it, so no folded sample is read again. With n = 100,
    // sample 250 lands on 50.
    for (size_t i = n; i < samples.size(); ++i)
        samples[i % n] += samples[i];
    samples.resize(n, 0.0f);
}

AudioClipPtr ClipSynth::Make(std::string name, Samples samples) const {
    return AudioClip::Create(std::move(name), std::move(samples), _rate);
}

float ClipSynth::NoteHz(int midiNote) {
    // Twelve semitones double the frequency, so note 81 is 880 Hz.
    return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

}  // namespace eng
