#pragma once
// Builds clips from code (the game ships no sound files): enveloped tones,
// noise bursts, pitch sweeps, chords, note sequences, and the mixing and
// levelling needed to combine them. Everything is deterministic: the same
// calls give the same samples on every machine.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace eng {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack-decay-sustain-release, in seconds (sustain is a level 0..1).
// sustain 0 with a short decay gives a pluck.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float release = 0.08f;
};

// One note of a sequence; frequency 0 is a rest.
struct SynthNote {
    float start = 0;         // seconds from the start of the sequence
    float duration = 0.25f;  // seconds held before the release
    float frequency = 440;
    float amplitude = 1;
};

class ClipSynth {
public:
    using Samples = std::vector<float>;

    // lengthsOnly: every sound comes out silent but exactly as long as it would be, for a game
    // without a sound device, which times its effects by their lengths but plays nothing.
    explicit ClipSynth(int sampleRate = 22050, bool lengthsOnly = false)
        : _rate(sampleRate > 0 ? sampleRate : 22050), _lengthsOnly(lengthsOnly) {}
    int sampleRate() const { return _rate; }

    // A note held `seconds`, then released: the result lasts seconds + env.release.
    Samples Tone(Waveform wave, float hz, float seconds, const Envelope& env = {}, float amplitude = 1) const;
    // A note whose pitch glides exponentially from fromHz to toHz over its whole length.
    Samples Sweep(Waveform wave, float fromHz, float toHz, float seconds, const Envelope& env = {},
                  float amplitude = 1) const;
    // White noise, softened by a low-pass at cutoffHz (0: none). The seed picks the noise.
    Samples Noise(float seconds, const Envelope& env = {}, float amplitude = 1, float cutoffHz = 0,
                  uint32_t seed = 1) const;
    // Several notes at once, each at amplitude / count.
    Samples Chord(Waveform wave, const std::vector<float>& hz, float seconds, const Envelope& env = {},
                  float amplitude = 1) const;
    // Notes placed in time, every one shaped by env.
    Samples Sequence(Waveform wave, const std::vector<SynthNote>& notes, const Envelope& env = {}) const;
    Samples Silence(float seconds) const;

    // Adds src into dst from atSeconds on; dst grows as needed.
    void Mix(Samples& dst, const Samples& src, float atSeconds = 0, float gain = 1) const;
    static void Append(Samples& dst, const Samples& src);
    static void Scale(Samples& samples, float gain);
    // Scales so the loudest sample reaches peak (silence stays silent).
    static void Normalize(Samples& samples, float peak = 0.9f);
    void LowPass(Samples& samples, float cutoffHz) const;
    // Short fades at both ends, so a clip starts and stops without a click.
    void FadeEdges(Samples& samples, float seconds = 0.004f) const;
    // Makes the samples exactly `seconds` long, folding any tail past the end
    // back onto the start, so a looping clip wraps without a gap or a click.
    void Loop(Samples& samples, float seconds) const;

    AudioClipPtr Make(std::string name, Samples samples) const;

    // Frequency of a MIDI note number (69 = A4 = 440 Hz, 60 = middle C).
    static float NoteHz(int midiNote);

private:
    int Frames(float seconds) const;
    Samples Render(Waveform wave, float fromHz, float toHz, float seconds, const Envelope& env,
                   float amplitude, uint32_t seed) const;

    int _rate;
    bool _lengthsOnly;
};

}  // namespace eng
