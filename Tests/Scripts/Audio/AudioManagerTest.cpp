// Music, counted effects with their caps, the stored sound settings and the master mute.
#include <gtest/gtest.h>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/ClipSynth.h"
#include "Tests/Scripts/Audio/AudioRig.h"

namespace {

using eng::AudioCall;
using game::AudioManager;
using test::AudioRig;

// An index into sfxClips; PlaySFX, sfxCountByClip and the rig's OneShots all take the same number.
constexpr int kBattleAxe = 3;

TEST(AudioManager, FreshStartPlaysLoopingCampMusicWithDefaultSettings) {
    AudioRig rig;
    std::vector<bool> raised;
    // The listener is added in the setup callback because the manager raises its loaded mute state
    // while starting; added after Open, it would miss that call.
    rig.Open(
        [&](eng::Scene&) { rig.manager->OnMasterMuteChanged.Add([&](bool m) { raised.push_back(m); }); });
    rig.Frames(1);
    EXPECT_EQ(AudioManager::Instance, rig.manager);
    EXPECT_EQ(rig.manager->bgmVolume, 1.0f);
    EXPECT_EQ(rig.manager->sfxVolume, 1.0f);
    EXPECT_EQ(rig.manager->vibrate, 1);
    EXPECT_FALSE(rig.manager->IsMasterMuted());
    EXPECT_EQ(raised, std::vector<bool>{false});  // once, with the loaded state
    EXPECT_EQ(rig.device->listenerGain(), 1.0f);
    ASSERT_TRUE(rig.bgm->clip());
    EXPECT_EQ(rig.bgm->clip()->name(), "camp_music");
    EXPECT_TRUE(rig.bgm->loop());
    EXPECT_TRUE(rig.bgm->isPlaying());
    EXPECT_EQ(rig.device->Count(AudioCall::Play, "camp_music"), 1);
    // Long after its length the music still plays.
    rig.scene->RunFor(rig.bgm->clip()->length() + 1.0f);
    EXPECT_TRUE(rig.bgm->isPlaying());
    // Nothing was written just by starting.
    EXPECT_FALSE(rig.world.store->HasKey("MASTER_MUTED"));
    EXPECT_FALSE(rig.world.store->HasKey("BGM_Volume"));
}

TEST(AudioManager, SettingsAreWrittenWithoutFlushAndRestoredNextRun) {
    AudioRig rig;
    rig.Open();
    // Taken after Open, so that only flushes caused by the setters below could change the count.
    const int flushes = rig.world.store->saveCount();
    rig.manager->SetBGMVolume(0.25f);
    rig.manager->SetSFXVolume(1.5f);  // clamped into 0..1
    rig.manager->SetSFXVolume(0.5f);
    rig.manager->SetVIBVolume(0);
    rig.manager->SetMasterMuted(true);
    EXPECT_EQ(rig.bgm->volume(), 0.25f);
    EXPECT_EQ(rig.sfx->volume(), 0.5f);
    // The fallback of -1 is a value no setting here takes, so a key that was never written fails
    // the check. For the vibration setting a fallback of 0 would look just like the stored 0.
    EXPECT_EQ(rig.world.store->GetFloat("BGM_Volume", -1), 0.25f);
    EXPECT_EQ(rig.world.store->GetFloat("SFX_Volume", -1), 0.5f);
    EXPECT_EQ(rig.world.store->GetInt("VIB_Volume", -1), 0);
    EXPECT_EQ(rig.world.store->GetInt("MASTER_MUTED", -1), 1);
    EXPECT_EQ(rig.world.store->saveCount(), flushes);

    std::vector<bool> raised;
    // Opening the same rig again stands for the next run: the manager starts anew over the store
    // that the first one wrote to.
    rig.Open(
        [&](eng::Scene&) { rig.manager->OnMasterMuteChanged.Add([&](bool m) { raised.push_back(m); }); });
    EXPECT_EQ(rig.manager->bgmVolume, 0.25f);
    EXPECT_EQ(rig.manager->sfxVolume, 0.5f);
    EXPECT_EQ(rig.manager->vibrate, 0);
    EXPECT_TRUE(rig.manager->IsMasterMuted());
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_EQ(rig.bgm->volume(), 0.25f);
    EXPECT_EQ(rig.sfx->volume(), 0.5f);
    // A restored mute has to reach both the listener's gain and the mute flag of each of the three
    // sources, not just the manager's own state.
    EXPECT_EQ(rig.device->listenerGain(), 0.0f);
    EXPECT_TRUE(rig.bgm->mute());
    EXPECT_TRUE(rig.sfx->mute());
    EXPECT_TRUE(rig.manual->mute());
}

TEST(AudioManager, OneClipSoundsAtMostFiveTimesUntilItsLengthHasPassed) {
    AudioRig rig;
    rig.Open();
    rig.Frames(1);
    for (int i = 0; i < 6; ++i)
        rig.manager->PlaySFX(kBattleAxe);
    EXPECT_EQ(rig.OneShots(kBattleAxe), 5);
    // Three counts have to agree: the manager's count for this clip, its total over all clips, and
    // the one-shots the source itself still has running.
    EXPECT_EQ(rig.manager->sfxCountByClip[kBattleAxe], 5);
    EXPECT_EQ(rig.manager->totalSFXCount, 5);
    EXPECT_EQ(rig.sfx->activeOneShotCount(), 5);

    const float length = AudioRig::Sounds().sfxClips[kBattleAxe]->length();
    // Rounded up to the first frame at or past the clip's end. With a length of 0.31 s and frames
    // of 0.02 s, 15.5 becomes 16: after 15 frames, at 0.30 s, the clip still counts, and one frame
    // later it does not.
    const int framesToEnd = static_cast<int>(std::ceil(length / rig.world.dt));
    rig.Frames(framesToEnd - 1);
    rig.manager->PlaySFX(kBattleAxe);  // still inside the clip's length: dropped
    EXPECT_EQ(rig.OneShots(kBattleAxe), 5);
    EXPECT_EQ(rig.manager->totalSFXCount, 5);

    rig.Frames(1);
    EXPECT_EQ(rig.manager->sfxCountByClip[kBattleAxe], 0);
    EXPECT_EQ(rig.manager->totalSFXCount, 0);
    EXPECT_EQ(rig.sfx->activeOneShotCount(), 0);
    rig.manager->PlaySFX(kBattleAxe);
    // OneShots adds up all plays since the start, so it reads 5 + 1, while the total holds only
    // the one sounding now.
    EXPECT_EQ(rig.OneShots(kBattleAxe), 6);
    EXPECT_EQ(rig.manager->totalSFXCount, 1);
}

TEST(AudioManager, AtMostEightEffectsSoundTogetherAndBadIndicesAreIgnored) {
    AudioRig rig;
    rig.Open();
    rig.Frames(1);
    // One index below the range, the slot that has no sound, and two high ones; each goes through
    // every way of playing an effect.
    for (int index : {-1, 5, 17, 100}) {
        rig.manager->PlaySFX(index);
        rig.manager->PlaySFX(index, true);
        rig.manager->PlaySFXManually(index, false);
        // Music is tried with -1 and 1 only, and neither may replace the camp music.
        rig.manager->PlayBGM(index < 0 ? index : 1);
    }
    EXPECT_EQ(rig.device->Count(AudioCall::OneShot), 0);
    EXPECT_EQ(rig.manager->totalSFXCount, 0);
    EXPECT_FALSE(rig.manual->isPlaying());
    EXPECT_EQ(rig.bgm->clip()->name(), "camp_music");

    // Nine different clips played once each, so the cap of five per clip can't interfere and only
    // the overall cap of eight is tested. Slot 5 is left out because it would be ignored anyway.
    const int nine[] = {0, 1, 2, 3, 4, 6, 7, 8, 9};
    for (int index : nine)
        rig.manager->PlaySFX(index);
    EXPECT_EQ(rig.device->Count(AudioCall::OneShot), 8);
    // The last clip asked for is the one refused; those already sounding are not cut off to make
    // room.
    EXPECT_EQ(rig.OneShots(9), 0);
    EXPECT_EQ(rig.manager->totalSFXCount, 8);
    // Every count comes back once the longest of them has sounded out.
    rig.scene->RunFor(1.0f);
    EXPECT_EQ(rig.manager->totalSFXCount, 0);
    for (int index : nine)
        EXPECT_EQ(rig.manager->sfxCountByClip[index], 0) << index;
}

TEST(AudioManager, MutedEffectsNeitherSoundNorCountButTheManualSourceStartsMuted) {
    AudioRig rig;
    std::vector<bool> raised;
    rig.Open(
        [&](eng::Scene&) { rig.manager->OnMasterMuteChanged.Add([&](bool m) { raised.push_back(m); }); });
    rig.Frames(1);
    // Forgets the notification raised at the start, so that the list below holds only the changes
    // made here.
    raised.clear();

    rig.manager->SetMasterMuted(true);
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_EQ(rig.scene->audio().listenerVolume(), 0.0f);
    EXPECT_EQ(rig.device->listenerGain(), 0.0f);
    EXPECT_TRUE(rig.bgm->mute());
    EXPECT_TRUE(rig.sfx->mute());
    EXPECT_TRUE(rig.manual->mute());

    rig.manager->PlaySFX(0);
    rig.manager->PlaySFX(1, false);
    rig.manager->PlaySFX(2, true);
    EXPECT_EQ(rig.device->Count(AudioCall::OneShot), 0);
    EXPECT_EQ(rig.manager->totalSFXCount, 0);
    // The dropped effects left no entry at all, not even one with a count of zero.
    EXPECT_TRUE(rig.manager->sfxCountByClip.empty());
    EXPECT_TRUE(rig.bgm->isPlaying());  // the music was not paused for the dropped effect

    rig.manager->PlaySFXManually(16, true);
    // Unlike a counted effect, the manual one does start while muted; only its source's mute flag
    // keeps it silent.
    EXPECT_TRUE(rig.manual->isPlaying());
    EXPECT_TRUE(rig.manual->mute());

    // The same value again writes nothing and tells nobody.
    rig.world.store->DeleteKey("MASTER_MUTED");
    // With the key deleted first, any write would bring it back and show up; rewriting an equal
    // value over the old one could not be noticed.
    rig.manager->SetMasterMuted(true);
    EXPECT_FALSE(rig.world.store->HasKey("MASTER_MUTED"));
    EXPECT_EQ(raised.size(), 1u);

    rig.manager->ToggleMasterMuted();
    EXPECT_FALSE(rig.manager->IsMasterMuted());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_EQ(rig.world.store->GetInt("MASTER_MUTED", -1), 0);
    EXPECT_EQ(rig.device->listenerGain(), 1.0f);
    EXPECT_FALSE(rig.sfx->mute());
    rig.manager->PlaySFX(0);
    // Exactly one, so the effect asked for while muted was dropped and not kept for later.
    EXPECT_EQ(rig.OneShots(0), 1);
}

TEST(AudioManager, EffectWithMusicPausedResumesTheMusicAfterItsLength) {
    AudioRig rig;
    rig.Open();
    rig.Frames(1);
    rig.manager->PlaySFX(16, true);
    EXPECT_EQ(rig.OneShots(16), 1);
    EXPECT_EQ(rig.manager->totalSFXCount, 1);
    EXPECT_FALSE(rig.bgm->isPlaying());
    const float length = AudioRig::Sounds().sfxClips[16]->length();
    // The checks stand 0.1 s on either side of the clip's end, which leaves room for time moving
    // in whole frames: for a clip of 1.0 s they fall at about 0.9 s and 1.1 s.
    rig.scene->RunFor(length - 0.1f);
    EXPECT_FALSE(rig.bgm->isPlaying());
    rig.scene->RunFor(0.2f);
    EXPECT_TRUE(rig.bgm->isPlaying());
    EXPECT_EQ(rig.manager->totalSFXCount, 0);
    // The music goes on through a resume, not a new play.
    EXPECT_EQ(rig.device->Count(AudioCall::Resume), 1);

    // A full cap drops the paused-music effect without touching the music.
    rig.manager->maxSFXPerClip = 1;
    // This plain play fills the cap of one, so the next call is refused before it can pause the
    // music. The two one-shots counted below are this play and the one from the first half.
    rig.manager->PlaySFX(16);
    rig.manager->PlaySFX(16, true);
    EXPECT_EQ(rig.OneShots(16), 2);
    EXPECT_TRUE(rig.bgm->isPlaying());
}

TEST(AudioManager, ManualEffectPlaysUncountedFromFiveSecondsInAndStopsClean) {
    AudioRig rig;
    eng::ClipSynth synth;
    rig.Open();
    rig.manager->SetSFXVolume(0.6f);
    // A long designer clip: the manual play skips its first five seconds.
    rig.manager->sfxClips.push_back(synth.Make("long_ambience", synth.Silence(8.0f)));
    const int longIndex = static_cast<int>(rig.manager->sfxClips.size()) - 1;
    rig.manager->PlaySFXManually(longIndex, false);
    EXPECT_TRUE(rig.manual->isPlaying());
    EXPECT_EQ(rig.manual->clip()->name(), "long_ambience");
    EXPECT_FALSE(rig.manual->loop());
    EXPECT_EQ(rig.manual->volume(), 0.6f);
    ASSERT_NE(rig.device->Last(AudioCall::Play), nullptr);
    // The device records the start position as the call's value. Eight seconds less the skipped
    // five leave three, so the 3.2 s run below passes the end.
    EXPECT_FLOAT_EQ(rig.device->Last(AudioCall::Play)->value, 5.0f);
    EXPECT_EQ(rig.manager->totalSFXCount, 0);
    rig.scene->RunFor(3.2f);
    EXPECT_FALSE(rig.manual->isPlaying());  // three seconds were left

    // A clip shorter than the lead-in plays from its start rather than not at all.
    rig.manager->PlaySFXManually(12, true);
    EXPECT_TRUE(rig.manual->loop());
    EXPECT_FLOAT_EQ(rig.device->Last(AudioCall::Play)->value, 0.0f);
    rig.scene->RunFor(1.0f);
    // Looping keeps it going until it is stopped by hand.
    EXPECT_TRUE(rig.manual->isPlaying());

    rig.manager->StopManualSFX();
    EXPECT_FALSE(rig.manual->isPlaying());
    // Stopping also lets go of the clip, so the source holds nothing from the last manual play.
    EXPECT_FALSE(rig.manual->clip());
}

TEST(AudioManager, SecondManagerRemovesItselfAndLeavesTheFirstInCharge) {
    AudioRig rig;
    eng::AudioSource* otherMusic = nullptr;
    game::AudioManager* second = nullptr;
    rig.Open([&](eng::Scene& s) {
        eng::GameObject& other = s.CreateGameObject("Audio (2)");
        otherMusic = &other.AddComponent<eng::AudioSource>();
        second = &other.AddComponent<game::AudioManager>();
        // The second manager gets a working source and the same music, so if it started up too,
        // the play count below would be two.
        second->bgmSource = otherMusic;
        second->bgmClips = AudioRig::Sounds().bgmClips;
    });
    // The reference turns false once its object is destroyed, whereas the plain pointer would be
    // left dangling after the frame.
    eng::Ref<game::AudioManager> secondRef(second);
    rig.Frames(1);
    EXPECT_EQ(AudioManager::Instance, rig.manager);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(rig.device->Count(AudioCall::Play, "camp_music"), 1);
}

}  // namespace
