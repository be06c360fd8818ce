#pragma once
// The part every camp that tests a full screen over the HUD shares: the world and a scene over a
// recording audio device, the progression, the bank, the sound manager and the HUD the caller puts in,
// a finger that taps buttons, the frames it takes, and the sounds heard.
#include <functional>
#include <memory>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Level/interface/InterfacePrefabs.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/audio/GameSounds.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"
#include "Tests/Support/TestScene.h"

namespace test {

struct ScreenCamp {
    TestWorld world;
    std::shared_ptr<eng::RecordingAudioBackend> device = std::make_shared<eng::RecordingAudioBackend>();
    std::unique_ptr<eng::Scene> scene;
    game::GameManager* gm = nullptr;
    game::PlayerInventory* inventory = nullptr;
    game::AudioManager* audio = nullptr;
    game::Hud hud;

    static const game::GameSounds& Sounds() {
        static const game::GameSounds sounds = game::GameSounds::Build();
        return sounds;
    }

    // Loads a scene over the world and the device with `build`, then runs its first frame, so every
    // record is restored.
    void Build(const std::function<void(eng::Scene&)>& build) {
        eng::SceneOptions sceneOptions;
        sceneOptions.store = world.store;
        sceneOptions.clock = world.clock;
        sceneOptions.seed = world.seed;
        sceneOptions.audio = device;
        scene = std::make_unique<eng::Scene>(sceneOptions);
        scene->Load(build);
        Frames(1);
    }

    void AddAudio(eng::Scene& s) {
        eng::GameObject& root = s.CreateGameObject("Audio");
        root.SetActive(false);
        audio = &root.AddComponent<game::AudioManager>();
        audio->bgmSource = s.CreateGameObject("BGM", &root.transform()).AddComponent<eng::AudioSource>();
        audio->sfxSource = s.CreateGameObject("SFX", &root.transform()).AddComponent<eng::AudioSource>();
        audio->bgmClips = Sounds().bgmClips;
        audio->sfxClips = Sounds().sfxClips;
        root.SetActive(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene->Step(world.dt);
    }
    // Banks exactly this much meat and gems.
    void Bank(int meat, int gems) {
        inventory->TryConsumeWood(game::ResourceType::Meat, inventory->GetAmount(game::ResourceType::Meat));
        inventory->TryConsumeWood(game::ResourceType::Gem, inventory->GetAmount(game::ResourceType::Gem));
        inventory->TryAdd(game::ResourceType::Meat, meat);
        inventory->TryAdd(game::ResourceType::Gem, gems);
    }
    int Meat() const { return inventory->GetAmount(game::ResourceType::Meat); }
    int Gems() const { return inventory->GetAmount(game::ResourceType::Gem); }

    // A finger taps the middle of the button, as a player would, and the frames for the click to land.
    void Tap(eng::Button& button) {
        const eng::Vector2 centre = eng::RectTransform::Of(button.gameObject()).GetScreenRect().center();
        scene->input().Tap(0, centre);
        Frames(2);
    }

    int Played(int effect) const {
        return device->Count(eng::AudioCall::OneShot,
                             Sounds().sfxClips[static_cast<std::size_t>(effect)]->name());
    }
};

}  // namespace test
