#pragma once
// A camp with the equipment screen: the weapon manager over a catalogue, the progression at a chosen
// level, the bank, the sound manager over a recording device, an optional player, the HUD, and the
// screen opened by the HUD's equipment button. Each partner can be left out to see the screen skip
// what needs it.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Level/equipment/EquipmentScreenPrefabs.h"
#include "Level/interface/InterfacePrefabs.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/audio/GameSounds.h"
#include "Scripts/interface/EquipmentSelectionUI.h"
#include "Scripts/interface/EquipmentSlotUI.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/weapons/WeaponCatalogue.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Tests/Support/TestScene.h"

namespace equipment_test {

// Designed catalogue: Axe (free, always open), Hammer (Lv 3, 30 meat), BattleAxe (Lv 6, 120 meat),
// Shotgun (Lv 10, 25 gems), Bazooka (Lv 15, 60 gems).
enum Row { kAxe, kHammer, kBattleAxe, kShotgun, kBazooka };

struct Options {
    int level = 5;  // stored before the progression restores it
    bool withGameManager = true;
    bool withInventory = true;
    bool withAudio = true;
    bool withWeapons = true;
    bool withPlayer = false;
    std::vector<game::WeaponDataPtr> catalogue = game::DefaultWeaponCatalogue();
};

// A catalogue weapon with a changed level requirement and price (assets are read-only, so a copy).
inline game::WeaponDataPtr Priced(const game::WeaponDataPtr& w, int level, game::ResourceType resource,
                                  int amount) {
    auto copy = std::make_shared<game::WeaponData>(*w);
    copy->requiredLevel = level;
    copy->costResource = resource;
    copy->costAmount = amount;
    return copy;
}

struct Camp {
    test::TestWorld world;
    std::shared_ptr<eng::RecordingAudioBackend> device = std::make_shared<eng::RecordingAudioBackend>();
    std::unique_ptr<eng::Scene> scene;
    game::GameManager* gm = nullptr;
    game::PlayerInventory* inventory = nullptr;
    game::AudioManager* audio = nullptr;
    game::WeaponManager* weapons = nullptr;
    game::PlayerController* player = nullptr;
    game::Hud hud;
    game::EquipmentScreen screen;

    static const game::GameSounds& Sounds() {
        static const game::GameSounds sounds = game::GameSounds::Build();
        return sounds;
    }

    // Builds the camp and runs its first frame, so every record is restored.
    explicit Camp(const Options& options = {}) {
        world.store->SetInt(game::GameManager::K_PlayerLevel, options.level);
        eng::SceneOptions sceneOptions;
        sceneOptions.store = world.store;
        sceneOptions.clock = world.clock;
        sceneOptions.seed = world.seed;
        sceneOptions.audio = device;
        scene = std::make_unique<eng::Scene>(sceneOptions);
        scene->Load([&](eng::Scene& s) {
            if (options.withGameManager)
                gm = &s.CreateGameObject("GameManager").AddComponent<game::GameManager>();
            if (options.withInventory)
                inventory = &s.CreateGameObject("PlayerInventory").AddComponent<game::PlayerInventory>();
            if (options.withAudio) AddAudio(s);
            if (options.withPlayer) {
                eng::GameObject& go = s.CreateGameObject("Player");
                go.tag = "Player";
                player = &go.AddComponent<game::PlayerController>();
            }
            if (options.withWeapons) {
                weapons = &s.CreateGameObject("WeaponManager").AddComponent<game::WeaponManager>();
                weapons->weaponDataList = options.catalogue;
            }
            hud = game::BuildHud(s);
            screen = game::BuildEquipmentScreen(s, hud.equipmentButton);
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
    void Open() { Tap(*hud.equipmentButton); }
    bool IsOpen() const { return screen.panel->activeInHierarchy(); }

    game::EquipmentSlotUI& Slot(int row) {
        return *screen.selection->slots.at(static_cast<std::size_t>(row));
    }
    void Buy(int row) { Tap(*Slot(row).purchaseButton); }
    void EquipRow(int row) { Tap(*Slot(row).equipButton); }

    int Played(int effect) const {
        return device->Count(eng::AudioCall::OneShot,
                             Sounds().sfxClips[static_cast<std::size_t>(effect)]->name());
    }
};

// Which of the four states a row shows: "locked", "purchase", "equip", "equipped", "none", or
// "several" when more than one shows.
inline std::string State(const game::EquipmentSlotUI& slot) {
    std::string shown = "none";
    int count = 0;
    const std::pair<const eng::Ref<eng::GameObject>*, const char*> states[] = {
        {&slot.lockedObject, "locked"},
        {&slot.purchaseObject, "purchase"},
        {&slot.equipObject, "equip"},
        {&slot.equippedObject, "equipped"},
    };
    for (const auto& [object, name] : states) {
        if (*object && (*object)->activeInHierarchy()) {
            shown = name;
            ++count;
        }
    }
    return count > 1 ? "several" : shown;
}

// Shown children of a stars root.
inline int StarsShown(const eng::Transform& root) {
    int shown = 0;
    for (const eng::Transform* star : root.children())
        if (star->gameObject().activeSelf()) ++shown;
    return shown;
}

}  // namespace equipment_test
