#pragma once
// The game's designed sounds, synthesised at start-up (no sound files ship):
// one clip for every effect index the AudioManager plays and the camp music.
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace game {

class GameSounds {
public:
    // Effect indices 0..16 as AudioManager::sfxClips reads them; index 5 is
    // played by nothing and stays empty (null).
    std::vector<eng::AudioClipPtr> sfxClips;
    // Music tracks; track 0, the cosy camp loop, plays at start.
    std::vector<eng::AudioClipPtr> bgmClips;

    static constexpr int kEffectCount = 17;

    // Deterministic: the same samples on every machine. Well under 0.1 s (optimised build).
    // silent: the same clips, as long as the real ones, without their sound (no synthesis), for a
    // game that has no sound device.
    static GameSounds Build(bool silent = false);
};

}  // namespace game
