#pragma once
// A camp's sound rig for tests: an AudioManager with music, effect and manual
// sources over a recording audio device, an optional VibrationManager over a
// recording motor, the game's designed sounds, and a store shared between runs.
#include <functional>
#include <memory>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Audio/RecordingHapticsBackend.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/audio/GameSounds.h"
#include "Scripts/audio/VibrationManager.h"
#include "Tests/Support/TestScene.h"

namespace test {

struct AudioRig {
    TestWorld world;
    std::shared_ptr<eng::RecordingAudioBackend> device = std::make_shared<eng::RecordingAudioBackend>();
    std::shared_ptr<eng::RecordingHapticsBackend> motor = std::make_shared<eng::RecordingHapticsBackend>();
    std::unique_ptr<eng::Scene> scene;
    game::AudioManager* manager = nullptr;
    game::VibrationManager* vibration = nullptr;
    eng::AudioSource* bgm = nullptr;
    eng::AudioSource* sfx = nullptr;
    eng::AudioSource* manual = nullptr;

    static const game::GameSounds& Sounds() {
        static const game::GameSounds sounds = game::GameSounds::Build();
        return sounds;
    }

    // A fresh scene over the same store; `extra` runs inside the build, before any Awake.
    void Open(const std::function<void(eng::Scene&)>& extra = {}, bool withAudio = true) {
        scene.reset();  // the previous run ends (and its statics reset) first
        device->Clear();
        motor->Clear();
        manager = nullptr;
        vibration = nullptr;
        bgm = sfx = manual = nullptr;
        eng::SceneOptions options;
        options.store = world.store;
        options.clock = world.clock;
        options.seed = world.seed;
        options.audio = device;
        options.haptics = motor;
        scene = std::make_unique<eng::Scene>(options);
        scene->Load([&](eng::Scene& s) {
            if (withAudio) AddManager(s);
            vibration = &s.CreateGameObject("Vibration").AddComponent<game::VibrationManager>();
            if (extra) extra(s);
        });
    }

    // The manager and its sources, wired while inactive so its Awake sees them
    // (also in the middle of a run).
    game::AudioManager& AddManager(eng::Scene& s) {
        eng::GameObject& root = s.CreateGameObject("Audio");
        root.SetActive(false);
        bgm = &s.CreateGameObject("BGM", &root.transform()).AddComponent<eng::AudioSource>();
        sfx = &s.CreateGameObject("SFX", &root.transform()).AddComponent<eng::AudioSource>();
        manual = &s.CreateGameObject("ManualSFX", &root.transform()).AddComponent<eng::AudioSource>();
        manager = &root.AddComponent<game::AudioManager>();
        manager->bgmSource = bgm;
        manager->sfxSource = sfx;
        manager->manualSfxSource = manual;
        manager->bgmClips = Sounds().bgmClips;
        manager->sfxClips = Sounds().sfxClips;
        root.SetActive(true);
        return *manager;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene->Step(world.dt);
    }
    int OneShots(int index) const {
        return device->Count(eng::AudioCall::OneShot, Sounds().sfxClips[index]->name());
    }
};

}  // namespace test
