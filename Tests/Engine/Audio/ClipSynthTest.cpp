// Synthesised clips: their lengths (the game counts sounds by them), determinism and levelling.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "Engine/Audio/ClipSynth.h"

namespace {

using eng::ClipSynth;
using eng::Envelope;
using eng::SynthNote;
using eng::Waveform;

// Builds clips from notes, chords, sweeps and noise and checks the resulting samples by length,
// peak and equality. Peak gives the largest absolute sample, the measure for both loudness and
// range. Most buffers pass through Make, which turns raw samples into a clip, and lengths are then
// read in seconds from that clip.
float Peak(const ClipSynth::Samples& s) {
    float p = 0;
    for (float v : s)
        p = std::max(p, std::abs(v));
    return p;
}

TEST(ClipSynthTest, LengthsFollowTheNotesAndTheirRelease) {
    const ClipSynth synth(22050);
    const Envelope env{.attack = 0.01f, .decay = 0.05f, .sustain = 0.5f, .release = 0.1f};
    struct Case {
        const char* what;
        ClipSynth::Samples samples;
        float seconds;
    };
    // The expected length is the held time plus the 0.1 s release: the 0.2 s tone lasts 0.3 s. In
    // the sequence the last sounding note is over at 0.25 + 0.1 + 0.1 = 0.45 s, so the 0.7 s can
    // only come from the rest, the entry with frequency 0.
    const Case cases[] = {
        {"tone", synth.Tone(Waveform::Sine, 440, 0.2f, env), 0.3f},
        {"sweep", synth.Sweep(Waveform::Square, 880, 220, 0.15f, env), 0.25f},
        {"noise", synth.Noise(0.05f, env, 1, 800), 0.15f},
        {"chord", synth.Chord(Waveform::Triangle, {261.6f, 329.6f, 392.0f}, 0.4f, env), 0.5f},
        {"sequence",
         synth.Sequence(Waveform::Saw, {{0, 0.1f, 440, 1}, {0.25f, 0.1f, 660, 1}, {0.5f, 0.2f, 0, 1}}, env),
         0.7f},  // the closing rest reaches to 0.7
    };
    for (const Case& c : cases) {
        const auto clip = synth.Make(c.what, c.samples);
        EXPECT_NEAR(clip->length(), c.seconds, 1e-4) << c.what;
        EXPECT_EQ(clip->frequency(), 22050) << c.what;
        EXPECT_GT(Peak(clip->data()), 0.01f) << c.what;
    }
}

TEST(ClipSynthTest, MusicLoopIsExactlyItsBarsLong) {
    const ClipSynth synth(22050);
    // Four bars of 4/4 at 96 bpm: a pad chord per bar under a melody whose last release spills past the end.
    const float beat = 60.0f / 96.0f;
    ClipSynth::Samples music;
    for (int bar = 0; bar < 4; ++bar) {
        const int root = 57 + (bar % 2 == 0 ? 0 : 5);
        synth.Mix(
            music,
            synth.Chord(Waveform::Sine,
                        {ClipSynth::NoteHz(root), ClipSynth::NoteHz(root + 4), ClipSynth::NoteHz(root + 7)},
                        beat * 4, {.attack = 0.3f, .decay = 0.2f, .sustain = 0.8f, .release = 0.6f}, 0.4f),
            bar * beat * 4);
    }
    std::vector<SynthNote> melody;
    for (int i = 0; i < 16; ++i)
        melody.push_back({i * beat, beat * 0.8f, ClipSynth::NoteHz(69 + (i * 5) % 12), 0.5f});
    synth.Mix(music, synth.Sequence(Waveform::Triangle, melody, {.release = 0.3f}));
    // A beat is 0.625 s, so the loop is cut at 10 s. The last chord rings until 10.6 s and the
    // last melody note until 10.175 s. Folding adds those tails to the opening samples, so
    // Normalize has to come afterwards or the peak would move off 0.8.
    synth.Loop(music, 16 * beat);
    ClipSynth::Normalize(music, 0.8f);
    const auto clip = synth.Make("music", music);
    EXPECT_NEAR(clip->length(), 16 * beat, 1e-4);
    EXPECT_NEAR(Peak(clip->data()), 0.8f, 1e-5);
    // The spilled tail was folded onto the start: the loop begins with sound, not silence.
    EXPECT_GT(std::abs(clip->data()[10]), 0.0f);
}

TEST(ClipSynthTest, SameCallsGiveTheSameSamples) {
    const ClipSynth synth(44100);
    // The last argument selects the noise: 7 twice gives equal samples, 7 and 8 differ.
    EXPECT_EQ(synth.Noise(0.1f, {}, 1, 0, 7), synth.Noise(0.1f, {}, 1, 0, 7));
    EXPECT_NE(synth.Noise(0.1f, {}, 1, 0, 7), synth.Noise(0.1f, {}, 1, 0, 8));
    EXPECT_EQ(synth.Sweep(Waveform::Sine, 200, 900, 0.1f), synth.Sweep(Waveform::Sine, 200, 900, 0.1f));
}

TEST(ClipSynthTest, MixingGrowsAndClipsStayInRange) {
    const ClipSynth synth(22050);
    auto a = synth.Tone(Waveform::Square, 220, 0.1f, {.release = 0});
    const auto b = synth.Tone(Waveform::Square, 220, 0.1f, {.release = 0});
    // The second tone enters at 0.05 s with three times its level, so the buffer grows to 0.05 +
    // 0.1 = 0.15 s.
    synth.Mix(a, b, 0.05f, 3.0f);
    EXPECT_NEAR(a.size() / 22050.0, 0.15, 1e-4);
    EXPECT_GT(Peak(a), 1.0f);
    // A clip never holds samples outside -1..1, however loud the mix.
    const auto clip = synth.Make("loud", a);
    EXPECT_FLOAT_EQ(Peak(clip->data()), 1.0f);

    // Silence has no peak to scale up to a target, so its level has to stay 0.
    ClipSynth::Samples silence = synth.Silence(0.1f);
    ClipSynth::Normalize(silence);
    EXPECT_EQ(Peak(silence), 0.0f);
    EXPECT_EQ(ClipSynth::NoteHz(69), 440.0f);
    EXPECT_NEAR(ClipSynth::NoteHz(81), 880.0f, 1e-3);
}

}  // namespace
