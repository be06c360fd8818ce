// The designed sound set: a short, distinct clip for every effect the game plays, and the music loop.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Scripts/audio/GameSounds.h"

namespace {

using game::GameSounds;

TEST(GameSounds, EveryPlayedEffectHasItsOwnShortClipAndTheMusicLoops) {
    const GameSounds sounds = GameSounds::Build();
    ASSERT_EQ(sounds.sfxClips.size(), static_cast<size_t>(GameSounds::kEffectCount));
    std::set<std::string> names;
    for (int i = 0; i < GameSounds::kEffectCount; ++i) {
        const eng::AudioClipPtr& clip = sounds.sfxClips[static_cast<size_t>(i)];
        if (i == 5) {
            EXPECT_EQ(clip, nullptr);  // played by nothing
            continue;
        }
        ASSERT_NE(clip, nullptr) << i;
        // Short enough for the per-clip cap to free up quickly, long enough to be heard.
        EXPECT_GT(clip->length(), 0.05f) << clip->name();
        EXPECT_LT(clip->length(), 1.5f) << clip->name();
        names.insert(clip->name());
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(GameSounds::kEffectCount - 1));
    EXPECT_EQ(sounds.sfxClips[0]->name(), "chop");
    EXPECT_EQ(sounds.sfxClips[11]->name(), "deliver");
    EXPECT_EQ(sounds.sfxClips[12]->name(), "pickup");

    ASSERT_EQ(sounds.bgmClips.size(), 1u);
    EXPECT_EQ(sounds.bgmClips[0]->name(), "camp_music");
    EXPECT_GT(sounds.bgmClips[0]->length(), 10.0f);
    // Same samples every time, so every machine hears the same game.
    EXPECT_EQ(GameSounds::Build().bgmClips[0]->data(), sounds.bgmClips[0]->data());
}

// Without a sound device the game takes silent clips: the same names and lengths (effects are timed
// by them), nothing to hear.
TEST(GameSounds, SilentClipsMatchTheRealOnesInNameAndLength) {
    const GameSounds real = GameSounds::Build();
    const GameSounds silent = GameSounds::Build(true);
    ASSERT_EQ(silent.sfxClips.size(), real.sfxClips.size());
    ASSERT_EQ(silent.bgmClips.size(), real.bgmClips.size());
    auto same = [](const eng::AudioClipPtr& a, const eng::AudioClipPtr& b) {
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (a == nullptr) return;
        EXPECT_EQ(a->name(), b->name());
        EXPECT_EQ(a->samples(), b->samples()) << a->name();
        EXPECT_EQ(a->frequency(), b->frequency());
        for (float v : b->data())
            ASSERT_EQ(v, 0.0f) << b->name();
    };
    for (size_t i = 0; i < real.sfxClips.size(); ++i)
        same(real.sfxClips[i], silent.sfxClips[i]);
    same(real.bgmClips[0], silent.bgmClips[0]);
}

}  // namespace
