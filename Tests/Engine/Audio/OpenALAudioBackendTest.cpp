// The OpenAL backend, heard through its loopback device (no sound card needed)
// and opened the way the game opens it (ctest selects OpenAL's null driver).
#ifdef WC_HAS_FRONTEND

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/ClipSynth.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Backends/OpenAL/OpenALAudioBackend.h"
#include "Engine/Core/Scene.h"
#include "Tests/Support/LogCapture.h"

namespace {

using eng::AudioSource;
using eng::OpenALAudioBackend;

// Plays sources through the OpenAL backend and judges them by ear, so to speak: the loopback
// fixture renders short stretches of the mix into memory and compares their loudness. Audio there
// advances only as Listen renders it, while scene calls such as mute, pause and stop take effect
// between renders. Two further tests open a device through Create, one with a name that does not
// exist and one with the default.
constexpr int RATE = 44100;

// The squares are summed in double so that thousands of small terms keep their precision; an empty
// buffer gives 0 instead of dividing by zero.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

class OpenALLoopbackTest : public testing::Test {
protected:
    void SetUp() override {
        backend = OpenALAudioBackend::CreateLoopback(RATE);
        // Skipping in SetUp also skips the test body, so the scene and source left null here are
        // not touched.
        if (!backend) GTEST_SKIP() << "no loopback device in this OpenAL";
        eng::SceneOptions options;
        options.audio = backend;
        scene = std::make_unique<eng::Scene>(options);
        source = &scene->CreateGameObject("speaker").AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    // Renders 50 ms and gives its loudness.
    float Listen() {
        // At 44100 Hz, 50 ms is 2205 frames, and two channels make that 4410 floats. Render takes
        // the count in frames, not floats.
        std::vector<float> out(static_cast<size_t>(RATE / 20) * 2);
        EXPECT_TRUE(backend->Render(out.data(), RATE / 20));
        return Rms(out);
    }

    eng::ClipSynth synth{22050};
    // The first test renders ten times while this tone runs, 0.5 s in all, so its full second is
    // not used up before the last check.
    eng::AudioClipPtr tone = synth.Make("tone", synth.Tone(eng::Waveform::Sine, 440, 1.0f, {.release = 0}));
    std::shared_ptr<OpenALAudioBackend> backend;
    std::unique_ptr<eng::Scene> scene;
    AudioSource* source = nullptr;
};

TEST_F(OpenALLoopbackTest, SourcesSoundAndGoQuietWhenTheyShould) {
    EXPECT_EQ(Listen(), 0.0f);
    source->SetClip(tone);
    source->Play();
    Listen();  // the mixer settles during the first few milliseconds
    const float loud = Listen();
    EXPECT_GT(loud, 0.1f);

    source->SetMute(true);
    Listen();  // gain changes may ramp over a few milliseconds
    EXPECT_LT(Listen(), 1e-3f);
    source->SetMute(false);
    scene->audio().SetListenerVolume(0);
    Listen();
    EXPECT_LT(Listen(), 1e-3f);
    scene->audio().SetListenerVolume(1);
    Listen();
    EXPECT_NEAR(Listen(), loud, loud * 0.05f);

    source->Pause();
    EXPECT_EQ(Listen(), 0.0f);
    source->UnPause();
    EXPECT_GT(Listen(), 0.1f);
    scene->audio().SetPaused(true);
    EXPECT_EQ(Listen(), 0.0f);
    scene->audio().SetPaused(false);
    EXPECT_GT(Listen(), 0.1f);
    source->Stop();
    EXPECT_EQ(Listen(), 0.0f);
}

TEST_F(OpenALLoopbackTest, OneShotsSoundUntilStopped) {
    // More one-shots than the pool holds: the oldest are taken over, nothing fails.
    for (int i = 0; i < 40; ++i)
        source->PlayOneShot(tone, 0.02f);
    // One shot at 0.02 cannot reach this loudness alone; several must be sounding together.
    EXPECT_GT(Listen(), 0.05f);
    EXPECT_FALSE(source->isPlaying());
    source->Stop();
    EXPECT_EQ(Listen(), 0.0f);
    // A destroyed source's voice is reused by the next source.
    scene->Destroy(source->gameObject());
    // Destroy takes effect at the end of a frame, so this step is what frees the voice before the
    // next source asks for one.
    scene->Step(0.01f);
    auto& other = scene->CreateGameObject("other").AddComponent<AudioSource>();
    other.SetClip(tone);
    other.Play();
    EXPECT_GT(Listen(), 0.1f);
}

TEST(OpenALAudioBackendTest, MissingDeviceRunsSilentlyWithOneWarning) {
    // The capture has to exist before Create runs, since the warning is logged while the device is
    // being opened.
    test::LogCapture log;
    auto backend = OpenALAudioBackend::Create("no such sound card");
    EXPECT_NE(dynamic_cast<eng::NullAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST(OpenALAudioBackendTest, DefaultDevicePlaysAScene) {
    eng::SceneOptions options;
    options.audio = OpenALAudioBackend::Create();
    eng::Scene scene(options);
    eng::ClipSynth synth;
    auto clip = synth.Make("blip", synth.Tone(eng::Waveform::Square, 500, 0.1f, {.release = 0}));
    auto& source = scene.CreateGameObject("s").AddComponent<AudioSource>();
    source.SetClip(clip);
    // The clip lasts 0.1 s and the scene runs for 0.2 s, so only a looping source is still playing
    // at the end.
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(clip);
    scene.RunFor(0.2f);
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace

#endif  // WC_HAS_FRONTEND
