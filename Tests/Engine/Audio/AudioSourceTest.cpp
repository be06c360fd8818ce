// Sources over the recording backend: playback time, loops, pause, one-shots, mute,
// the listener volume and haptic pulses, as the game's sound rules rely on them.
#include <memory>

#include <gtest/gtest.h>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/ClipSynth.h"
#include "Engine/Audio/HapticsSystem.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Audio/RecordingHapticsBackend.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"

namespace {

using eng::AudioCall;
using eng::AudioSource;

constexpr float DT = 0.1f;

class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() {
        eng::SceneOptions options;
        options.audio = rec;
        options.haptics = pulses;
        scene = std::make_unique<eng::Scene>(options);
        source = &scene->CreateGameObject("speaker").AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene->Step(DT);
    }
    int voice() const { return rec->Last(AudioCall::CreateVoice)->voice; }

    // Half a second and two seconds of sound.
    eng::ClipSynth synth{22050};
    eng::AudioClipPtr shortClip =
        synth.Make("chop", synth.Tone(eng::Waveform::Square, 300, 0.45f, {.release = 0.05f}));
    eng::AudioClipPtr longClip = synth.Make("music", synth.Silence(2.0f));
    std::shared_ptr<eng::RecordingAudioBackend> rec = std::make_shared<eng::RecordingAudioBackend>();
    std::shared_ptr<eng::RecordingHapticsBackend> pulses = std::make_shared<eng::RecordingHapticsBackend>();
    std::unique_ptr<eng::Scene> scene;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipStopsPlayingOnceItsLengthHasPassed) {
    ASSERT_FLOAT_EQ(shortClip->length(), 0.5f);
    source->SetClip(shortClip);
    source->Play();
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-5);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    ASSERT_NE(rec->Last(AudioCall::Play), nullptr);
    EXPECT_EQ(rec->Last(AudioCall::Play)->clip, "chop");

    // Audio runs in real time: a stopped game clock does not hold it; pitch speeds it up.
    scene->time().timeScale = 0;
    source->SetPitch(2);
    source->Play();
    Frames(2);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayDuringAFrameCountsFromThatFrame) {
    // Started from a behaviour in frame 3 (game time 0.3), half a second of sound ends
    // with frame 8 (0.8), the frame a timed routine waiting the clip's length resumes in.
    struct PlayOnFrame : eng::Behaviour {
        AudioSource* target = nullptr;
        void Update() override {
            if (Time().frameCount() == 3) target->Play();
        }
    };
    source->SetClip(shortClip);
    scene->CreateGameObject("player").AddComponent<PlayOnFrame>().target = source;
    Frames(7);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
    source->SetClip(shortClip);
    source->SetLoop(true);
    source->Play();
    Frames(12);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    EXPECT_EQ(rec->Last(AudioCall::Loop)->value, 1.0f);

    // Seeking past the end wraps a loop, so "five seconds in" works on a short looping clip.
    source->Stop();
    source->SetTime(5.2f);
    source->Play();
    EXPECT_NEAR(rec->Last(AudioCall::Play)->value, 0.2f, 1e-4);
    // ... and clamps a clip that does not loop: it is over after one frame.
    source->Stop();
    source->SetLoop(false);
    source->SetTime(5.2f);
    source->Play();
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTimeUnPauseResumesStopRewinds) {
    source->SetClip(longClip);
    source->Play();
    Frames(5);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Frames(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
    EXPECT_NE(rec->Last(AudioCall::Pause), nullptr);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NE(rec->Last(AudioCall::Resume), nullptr);
    Frames(14);  // 1.9 of 2 seconds
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    Frames(3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(rec->Last(AudioCall::Stop)->voice, voice());
    source->Play();
    EXPECT_EQ(rec->Last(AudioCall::Play)->value, 0.0f);
    // Play while playing restarts from the beginning.
    Frames(3);
    source->Play();
    EXPECT_EQ(rec->Last(AudioCall::Play)->value, 0.0f);
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAreRecordedAndLeaveIsPlayingAlone) {
    source->SetVolume(0.5f);
    source->PlayOneShot(shortClip, 0.8f);
    Frames(2);
    source->PlayOneShot(shortClip);
    const auto* shot = rec->Last(AudioCall::OneShot);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->clip, "chop");
    EXPECT_EQ(shot->value, 1.0f);
    EXPECT_EQ(rec->Count(AudioCall::OneShot, "chop"), 2);
    EXPECT_NEAR(rec->entries()[rec->entries().size() - 2].value, 0.8f, 1e-6);
    EXPECT_NEAR(shot->time, 0.2, 1e-6);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->activeOneShotCount(), 2);
    EXPECT_EQ(scene->audio().activeOneShotCount(), 2);

    Frames(3);  // the first has sounded its half second
    EXPECT_EQ(source->activeOneShotCount(), 1);
    Frames(3);
    EXPECT_EQ(source->activeOneShotCount(), 0);

    source->PlayOneShot(shortClip);
    source->PlayOneShot(nullptr);
    EXPECT_EQ(source->activeOneShotCount(), 1);
    source->Stop();
    EXPECT_EQ(source->activeOneShotCount(), 0);
}

TEST_F(AudioSourceTest, MuteVolumeAndListenerReachTheBackend) {
    source->SetVolume(0.7f);
    EXPECT_FLOAT_EQ(rec->Last(AudioCall::Gain, voice())->value, 0.7f);
    source->SetMute(true);
    EXPECT_EQ(rec->Last(AudioCall::Gain, voice())->value, 0.0f);
    source->SetVolume(0.4f);  // still muted
    EXPECT_EQ(rec->Last(AudioCall::Gain, voice())->value, 0.0f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(rec->Last(AudioCall::Gain, voice())->value, 0.4f);
    // A muted source still plays (and keeps time); it is only silent.
    source->SetMute(true);
    source->SetClip(shortClip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    scene->audio().SetListenerVolume(0);
    EXPECT_EQ(rec->listenerGain(), 0.0f);
    scene->audio().SetListenerVolume(3);
    EXPECT_EQ(rec->listenerGain(), 1.0f);
    EXPECT_EQ(scene->audio().listenerVolume(), 1.0f);
    source->SetVolume(-2);
    EXPECT_EQ(source->volume(), 0.0f);

    scene->audio().SetPaused(true);
    EXPECT_TRUE(rec->listenerPaused());
    Frames(10);
    EXPECT_TRUE(source->isPlaying());  // the listener pause holds time
    scene->audio().SetPaused(false);
    Frames(5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LifecycleFollowsTheObject) {
    // playOnAwake also covers a clip given right after AddComponent.
    auto& go = scene->CreateGameObject("bgm");
    auto& bgm = go.AddComponent<AudioSource>();
    bgm.SetClip(longClip);
    EXPECT_FALSE(bgm.isPlaying());
    Frames(1);
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_EQ(rec->Count(AudioCall::Upload, "music"), 1);

    // Deactivating stops it; an inactive source refuses to play.
    go.SetActive(false);
    EXPECT_FALSE(bgm.isPlaying());
    bgm.playOnAwake = false;
    bgm.Play();
    bgm.PlayOneShot(shortClip);
    EXPECT_FALSE(bgm.isPlaying());
    EXPECT_EQ(bgm.activeOneShotCount(), 0);
    go.SetActive(true);
    EXPECT_FALSE(bgm.isPlaying());
    EXPECT_EQ(scene->audio().sources().size(), 2u);

    scene->Destroy(go);
    Frames(1);
    EXPECT_EQ(scene->audio().sources().size(), 1u);
    scene.reset();
    EXPECT_EQ(rec->liveVoices(), 0);
}

TEST_F(AudioSourceTest, HapticPulsesReachTheBackend) {
    scene->haptics().Vibrate(5);
    scene->haptics().Vibrate(0);
    scene->haptics().Vibrate(40);
    EXPECT_EQ(pulses->pulses(), (std::vector<int>{5, 40}));
}

TEST(AudioNullBackendTest, SilentSceneStillKeepsTime) {
    eng::Scene scene;  // no audio or haptics backend
    eng::ClipSynth synth;
    auto clip = synth.Make("blip", synth.Tone(eng::Waveform::Sine, 600, 0.2f, {.release = 0}));
    auto& source = scene.CreateGameObject("s").AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetLoop(false);
    source.Play();
    source.PlayOneShot(clip, 0.5f);
    source.SetMute(true);
    source.SetTime(0.05f);
    scene.audio().SetListenerVolume(0.5f);
    scene.haptics().Vibrate(5);
    scene.RunFor(0.1f, 0.05f);
    EXPECT_TRUE(source.isPlaying());
    scene.RunFor(0.1f, 0.05f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.activeOneShotCount(), 0);
}

}  // namespace
