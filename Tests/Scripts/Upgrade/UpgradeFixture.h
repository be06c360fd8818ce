#pragma once
// A camp with the upgrade screen: the progression singleton fed by the table loader, the bank, the
// sound manager over a recording device, the HUD, and the screen opened by the HUD's upgrade button.
// Each partner can be left out to see the screen skip what needs it.
#include <memory>
#include <string>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Level/interface/InterfacePrefabs.h"
#include "Level/upgrade/UpgradeScreenPrefabs.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/audio/GameSounds.h"
#include "Scripts/interface/StatUpgradeItem.h"
#include "Scripts/interface/UpgradePopup.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/progression/StatsCsvLoader.h"
#include "Tests/Support/TestScene.h"

namespace upgrade_test {

// Rank 1 sells Attack (two stages), HP (gems only), Capacity (meat only) and AttackSpeed; rank 2
// Attack and MoveSpeed; rank 3 Regen.
inline const char* const kStats =
    "rank,stat,stage,value,meat,gem\n"
    "1,Attack,1,5,10,0\n"
    "1,Attack,2,10.5,20,2\n"
    "1,HP,1,20,0,5\n"
    "1,Capacity,1,2,5,0\n"
    "1,AttackSpeed,1,2.5,1,1\n"
    "2,Attack,1,15,30,3\n"
    "2,MoveSpeed,1,0.5,10,0\n"
    "3,Regen,1,2,5,0\n";
inline const char* const kRankUp =
    "from_rank,meat,gem\n"
    "1,50,5\n";

struct Options {
    bool withGameManager = true;
    bool withInventory = true;
    bool withAudio = true;
    std::string stats = kStats;
    std::string rankUp = kRankUp;
};

struct Camp {
    test::TestWorld world;
    std::shared_ptr<eng::RecordingAudioBackend> device = std::make_shared<eng::RecordingAudioBackend>();
    std::unique_ptr<eng::Scene> scene;
    game::GameManager* gm = nullptr;
    game::PlayerInventory* inventory = nullptr;
    game::AudioManager* audio = nullptr;
    game::Hud hud;
    game::UpgradeScreen screen;

    static const game::GameSounds& Sounds() {
        static const game::GameSounds sounds = game::GameSounds::Build();
        return sounds;
    }

    // Builds the camp and runs its first frame, so every record is restored.
    explicit Camp(const Options& options = {}) {
        eng::SceneOptions sceneOptions;
        sceneOptions.store = world.store;
        sceneOptions.clock = world.clock;
        sceneOptions.seed = world.seed;
        sceneOptions.audio = device;
        scene = std::make_unique<eng::Scene>(sceneOptions);
        scene->Load([&](eng::Scene& s) {
            if (options.withGameManager) {
                gm = &s.CreateGameObject("GameManager").AddComponent<game::GameManager>();
                auto& loader = s.CreateGameObject("StatsCsvLoader").AddComponent<game::StatsCsvLoader>();
                loader.statsCsv = options.stats;
                loader.rankUpCsv = options.rankUp;
                loader.targetGameManager = gm;
                loader.autoLoadOnStart = true;
                loader.logVerbose = false;
            }
            if (options.withInventory)
                inventory = &s.CreateGameObject("PlayerInventory").AddComponent<game::PlayerInventory>();
            if (options.withAudio) AddAudio(s);
            hud = game::BuildHud(s);
            screen = game::BuildUpgradeScreen(s, hud.upgradeButton);
        });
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
    void Open() { Tap(*hud.upgradeButton); }

    game::StatUpgradeItem& Row(game::StatType stat) { return *screen.rows[static_cast<std::size_t>(stat)]; }
    bool Shown(const eng::GameObject& object) const { return object.activeInHierarchy(); }
    int Played(int effect) const {
        return device->Count(eng::AudioCall::OneShot,
                             Sounds().sfxClips[static_cast<std::size_t>(effect)]->name());
    }
};

}  // namespace upgrade_test
