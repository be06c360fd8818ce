/*
 * Synthesises the game's effects and its music track in code. Each builder makes a first layer of
 * noise, sweep or notes, mixes further layers into it at offsets in seconds, and passes the result
 * to Finish, which sets the level and names the clip. The music skips Finish because it has to
 * loop. Build runs the builders and puts the clips in the order of the effect indices that
 * AudioManager plays by.
 */
#include "Scripts/audio/GameSounds.h"

#include <utility>

#include "Engine/Audio/ClipSynth.h"

namespace game {

namespace {

using eng::ClipSynth;
using eng::Envelope;
using eng::SynthNote;
using eng::Waveform;
using Samples = ClipSynth::Samples;

// Notes are MIDI numbers: 60 is middle C, each step is a semitone and 12 make an octave.
float Hz(int midi) {
    return ClipSynth::NoteHz(midi);
}

// The peak sets how loud a clip is beside the others, from 0.55 for the pickup to 0.85 for the
// shotgun. The edges are faded because a clip that starts or stops away from zero clicks.
eng::AudioClipPtr Finish(const ClipSynth& s, const char* name, Samples samples, float peak = 0.8f) {
    ClipSynth::Normalize(samples, peak);
    s.FadeEdges(samples);
    return s.Make(name, std::move(samples));
}

// A dull wooden knock: a low-passed noise crack over a falling thump.
eng::AudioClipPtr Chop(const ClipSynth& s) {
    // The crack and the thump start together, so they are heard as one blow.
    Samples out = s.Noise(0.04f, {0.001f, 0.03f, 0.0f, 0.03f}, 1.0f, 1800, 11);
    s.Mix(out, s.Sweep(Waveform::Sine, 190, 80, 0.12f, {0.002f, 0.08f, 0.2f, 0.05f}, 0.9f));
    return Finish(s, "chop", std::move(out));
}

// Weapon swings: a whoosh whose weight grows with the weapon.
eng::AudioClipPtr Swing(const ClipSynth& s, const char* name, float seconds, float cutoff, float thudHz,
                        uint32_t seed) {
    // The first two envelope times scale with the length, so a longer swing also swells more
    // slowly: 0.09 s for the 0.2 s axe, 0.126 s for the 0.28 s hammer.
    Samples out = s.Noise(seconds, {seconds * 0.45f, seconds * 0.4f, 0.2f, 0.06f}, 1.0f, cutoff, seed);
    // A thudHz of 0 means a plain whoosh, as for the axe. The hammer's thud falls from 140 to 70
    // Hz and comes in at 0.28 * 0.55 = 0.154 s, just after the whoosh peaks.
    if (thudHz > 0) {
        s.Mix(out, s.Sweep(Waveform::Sine, thudHz, thudHz * 0.5f, 0.12f, {0.002f, 0.08f, 0.1f, 0.04f}, 0.7f),
              seconds * 0.55f);
    }
    return Finish(s, name, std::move(out), 0.7f);
}

eng::AudioClipPtr SwingBattleAxe(const ClipSynth& s) {
    // The noise swells until 0.14 s; the ring, two notes a fifth apart, is mixed in slightly
    // earlier at 0.12 s.
    Samples out = s.Noise(0.3f, {0.14f, 0.12f, 0.3f, 0.05f}, 1.0f, 900, 31);
    // A faint metallic ring as the heavy blade passes.
    s.Mix(out, s.Chord(Waveform::Triangle, {Hz(81), Hz(88)}, 0.05f, {0.002f, 0.05f, 0.0f, 0.12f}, 0.35f),
          0.12f);
    return Finish(s, "swing_battleaxe", std::move(out), 0.75f);
}

eng::AudioClipPtr Shotgun(const ClipSynth& s) {
    // The cutoff of 3200 is the highest given to any noise here, which makes this the sharpest
    // crack; the sweep down to 45 Hz gives it body.
    Samples out = s.Noise(0.06f, {0.001f, 0.05f, 0.3f, 0.18f}, 1.0f, 3200, 41);
    s.Mix(out, s.Sweep(Waveform::Sine, 110, 45, 0.14f, {0.001f, 0.1f, 0.2f, 0.08f}, 1.0f));
    return Finish(s, "shotgun", std::move(out), 0.85f);
}

eng::AudioClipPtr PlayerHit(const ClipSynth& s) {
    Samples out = s.Sweep(Waveform::Square, 420, 160, 0.1f, {0.002f, 0.05f, 0.4f, 0.05f}, 0.5f);
    // Filtering comes before the mix, so it dulls only the square wave; the noise has its own
    // cutoff of 2000.
    s.LowPass(out, 2500);
    s.Mix(out, s.Noise(0.03f, {0.001f, 0.02f, 0.0f, 0.02f}, 0.5f, 2000, 61));
    return Finish(s, "player_hit", std::move(out));
}

eng::AudioClipPtr MonsterDeath(const ClipSynth& s) {
    Samples out = s.Sweep(Waveform::Saw, 260, 55, 0.42f, {0.01f, 0.2f, 0.5f, 0.1f}, 0.6f);
    // Takes the edge off the falling saw before the darker noise joins 0.05 s later.
    s.LowPass(out, 1400);
    s.Mix(out, s.Noise(0.25f, {0.01f, 0.15f, 0.2f, 0.1f}, 0.4f, 700, 71), 0.05f);
    return Finish(s, "monster_death", std::move(out));
}

// Bright little arpeggios for purchases, growing with their importance.
eng::AudioClipPtr Arpeggio(const ClipSynth& s, const char* name, const std::vector<int>& notes, float step,
                           float hold, Waveform wave) {
    std::vector<SynthNote> seq;
    // Step is the distance between note starts and hold is how long each is held. The stat sound
    // (0.07 and 0.06) leaves a small gap between notes, while the level-up (0.09 and 0.12) lets
    // each run 0.03 s into the next.
    for (size_t i = 0; i < notes.size(); ++i)
        seq.push_back({step * static_cast<float>(i), hold, Hz(notes[i]), 1.0f});
    Samples out = s.Sequence(wave, seq, {0.004f, 0.06f, 0.35f, 0.12f});
    if (wave == Waveform::Square) s.LowPass(out, 3000);  // softens the buzz
    return Finish(s, name, std::move(out), 0.7f);
}

eng::AudioClipPtr RankUp(const ClipSynth& s) {
    // Three rising notes of 0.1 s each lead straight into the chord at 0.3 s, which repeats them
    // and adds the C an octave above the first.
    Samples out = s.Sequence(Waveform::Triangle,
                             {{0.0f, 0.1f, Hz(72), 1}, {0.1f, 0.1f, Hz(76), 1}, {0.2f, 0.1f, Hz(79), 1}},
                             {0.004f, 0.05f, 0.5f, 0.1f});
    s.Mix(out,
          s.Chord(Waveform::Triangle, {Hz(72), Hz(76), Hz(79), Hz(84)}, 0.35f, {0.01f, 0.1f, 0.6f, 0.25f}),
          0.3f);
    return Finish(s, "rank_up", std::move(out), 0.75f);
}

eng::AudioClipPtr CampfireLevel(const ClipSynth& s) {
    // The fire roars up: rising filtered noise under a warm major chord.
    Samples out = s.Noise(0.6f, {0.25f, 0.2f, 0.4f, 0.2f}, 0.8f, 900, 101);
    // The chord enters at 0.1 s, while the noise is still swelling towards 0.25 s, so the two grow
    // together.
    s.Mix(out, s.Chord(Waveform::Sine, {Hz(60), Hz(64), Hz(67)}, 0.45f, {0.08f, 0.1f, 0.7f, 0.25f}, 0.8f),
          0.1f);
    return Finish(s, "campfire_level", std::move(out));
}

eng::AudioClipPtr Deliver(const ClipSynth& s) {
    // Two quick notes, the second a fourth higher and starting 0.01 s after the first is let go.
    Samples out = s.Sequence(Waveform::Triangle, {{0.0f, 0.05f, Hz(79), 1}, {0.06f, 0.08f, Hz(84), 1}},
                             {0.002f, 0.04f, 0.3f, 0.08f});
    return Finish(s, "deliver", std::move(out), 0.6f);
}

eng::AudioClipPtr PickUp(const ClipSynth& s) {
    // Rises exactly one octave.
    Samples out = s.Sweep(Waveform::Sine, 620, 1240, 0.06f, {0.002f, 0.03f, 0.5f, 0.03f});
    return Finish(s, "pickup", std::move(out), 0.55f);
}

eng::AudioClipPtr Heal(const ClipSynth& s) {
    // A slow attack of 0.15 s makes the chord swell in rather than strike; a faint sweep climbs a
    // fifth above it.
    Samples out = s.Chord(Waveform::Sine, {Hz(72), Hz(76), Hz(79)}, 0.35f, {0.15f, 0.1f, 0.7f, 0.2f});
    s.Mix(out, s.Sweep(Waveform::Sine, Hz(84), Hz(91), 0.3f, {0.1f, 0.1f, 0.5f, 0.15f}, 0.3f), 0.05f);
    return Finish(s, "heal", std::move(out), 0.6f);
}

eng::AudioClipPtr Equip(const ClipSynth& s) {
    Samples out = s.Chord(Waveform::Square, {Hz(88), Hz(95)}, 0.03f, {0.001f, 0.03f, 0.0f, 0.12f}, 0.6f);
    // Only the first clink is filtered, as the second is mixed in afterwards. Both are fifths, the
    // second three semitones higher and 0.07 s later.
    s.LowPass(out, 4000);
    s.Mix(out, s.Chord(Waveform::Triangle, {Hz(91), Hz(98)}, 0.03f, {0.001f, 0.03f, 0.0f, 0.1f}, 0.5f),
          0.07f);
    return Finish(s, "equip", std::move(out), 0.6f);
}

eng::AudioClipPtr ZoneOpen(const ClipSynth& s) {
    // The barrier crumbles: a low rumble and a rising sweep into a chord.
    Samples out = s.Noise(0.9f, {0.1f, 0.4f, 0.5f, 0.3f}, 1.0f, 350, 161);
    // The sweep climbs for 0.7 s to note 67, the root of the chord that enters at that moment, so
    // changing one time means changing the other.
    s.Mix(out, s.Sweep(Waveform::Triangle, Hz(48), Hz(67), 0.7f, {0.2f, 0.2f, 0.6f, 0.2f}, 0.5f));
    s.Mix(out, s.Chord(Waveform::Sine, {Hz(67), Hz(71), Hz(74)}, 0.3f, {0.05f, 0.1f, 0.6f, 0.3f}, 0.6f),
          0.7f);
    return Finish(s, "zone_open", std::move(out));
}

// The camp tune: a slow I-vi-IV-V in C with a soft pad, a plucked bass and a
// music-box melody, made to loop without a seam.
eng::AudioClipPtr CampMusic(const ClipSynth& s) {
    // At 84 beats a minute a beat lasts about 0.714 s, a bar 2.857 s and the whole track 22.86 s.
    constexpr float kBeat = 60.0f / 84.0f;
    constexpr int kBeatsPerBar = 4;
    const std::vector<std::vector<int>> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // Two passes of the progression; the melody answers itself the second time.
    const std::vector<int> melody = {76, 79, 81, 79, 76, 72, 74, 76, 72, 76, 77, 76, 74, 71, 74, 79,
                                     76, 79, 84, 83, 81, 79, 76, 79, 77, 76, 74, 72, 74, 76, 74, 72};
    // Eight bars of four beats take exactly the 32 melody notes, one a beat. A change to either
    // needs the other changed too, or the tune stops short or runs past the end.
    const int bars = 8;
    const float length = kBeat * kBeatsPerBar * static_cast<float>(bars);

    Samples out = s.Silence(length);
    const float bar = kBeat * kBeatsPerBar;
    for (int b = 0; b < bars; ++b) {
        // Wraps round, so bars 4 to 7 play the four chords again.
        const std::vector<int>& chord = chords[static_cast<size_t>(b) % chords.size()];
        const float at = bar * static_cast<float>(b);
        std::vector<float> pad;
        for (int n : chord)
            pad.push_back(Hz(n));
        // Held until 0.3 s before the bar ends and then released over 0.6 s, each pad fades out
        // under the start of the next and the chords blend.
        s.Mix(out, s.Chord(Waveform::Triangle, pad, bar - 0.3f, {0.4f, 0.3f, 0.8f, 0.6f}, 0.5f), at);
        // The chord's first note an octave down, on the first and third beats, the second time
        // more softly.
        const std::vector<SynthNote> bass = {
            {0.0f, kBeat * 1.5f, Hz(chord[0] - 12), 0.6f},
            {kBeat * 2.0f, kBeat * 1.5f, Hz(chord[0] - 12), 0.45f},
        };
        Samples bassLine = s.Sequence(Waveform::Sine, bass, {0.01f, 0.3f, 0.4f, 0.2f});
        s.Mix(out, bassLine, at);
    }
    std::vector<SynthNote> tune;
    for (size_t i = 0; i < melody.size(); ++i)
        tune.push_back({kBeat * static_cast<float>(i), kBeat * 0.5f, Hz(melody[i]), 0.35f});
    s.Mix(out, s.Sequence(Waveform::Sine, tune, {0.005f, 0.25f, 0.15f, 0.4f}));
    s.LowPass(out, 3000);
    // The length is a whole number of bars, so the repeat falls on the beat.
    s.Loop(out, length);
    // Levelled last, since the mixing and filtering before it change the peak. The edges are not
    // faded as in Finish, because that would leave a dip at every repeat.
    ClipSynth::Normalize(out, 0.55f);
    return s.Make("camp_music", std::move(out));
}

}  // namespace

GameSounds GameSounds::Build(bool silent) {
    const ClipSynth s(22050, silent);
    GameSounds sounds;
    // A clip's position is the index passed to AudioManager::PlaySFX. The null keeps 6 and up in
    // place, and AudioManager refuses to play it; new sounds belong at the end.
    sounds.sfxClips = {
        Chop(s),                                                                      // 0 harvest blow
        Swing(s, "swing_axe", 0.2f, 1800, 0, 21),                                     // 1 axe
        Swing(s, "swing_hammer", 0.28f, 900, 140, 22),                                // 2 hammer
        SwingBattleAxe(s),                                                            // 3 battle axe
        Shotgun(s),                                                                   // 4 shotgun
        nullptr,                                                                      // 5 unused
        PlayerHit(s),                                                                 // 6 player hit
        MonsterDeath(s),                                                              // 7 monster dies
        Arpeggio(s, "stat_upgrade", {72, 76, 79}, 0.07f, 0.06f, Waveform::Triangle),  // 8 stat stage
        RankUp(s),                                                                    // 9 rank-up
        CampfireLevel(s),                                                             // 10 campfire level
        Deliver(s),                                                                   // 11 delivery
        PickUp(s),  // 12 absorbed into the bag
        Arpeggio(s, "level_up", {67, 72, 76, 79, 84}, 0.09f, 0.12f, Waveform::Square),  // 13 level-up
        Heal(s),                                                                        // 14 heal
        Equip(s),     // 15 weapon bought or equipped
        ZoneOpen(s),  // 16 zone opened
    };
    // AudioManager starts track 0 by itself, so the camp tune must come first.
    sounds.bgmClips = {CampMusic(s)};
    return sounds;
}

}  // namespace game
