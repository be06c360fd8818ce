#pragma once
// A small camp for the campfire tests: the banked inventory, the progression, the campfire site from the
// level's recipes and, when asked, a player and a follow camera. Restart() builds the scene again over the
// same memory store and fake clock, as a relaunch of the game would.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Storage/MemoryKeyValueStore.h"
#include "Level/campfire/CampfirePrefabs.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/audio/GameSounds.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/campfire/CampfireTriggerZone.h"
#include "Scripts/campfire/CampfireUpgradeZone.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"
#include "Tests/Support/TestScene.h"

namespace campfire_test {

inline const std::string kStateKey = "HWL_CampfireState_campfire_1";

struct CampOptions {
    bool withInventory = true;
    bool withProgression = true;
    bool withPlayer = false;
    bool withAudio = true;
    // Runs before the campfire site is placed: what it creates starts before the campfire does.
    std::function<void(eng::Scene&)> beforeSite = {};
    // Runs after everything is created, before any Awake or Start: set scene data here.
    std::function<void(eng::Scene&, game::CampfireSite&)> tune;
};

struct Camp {
    test::TestWorld world;
    std::unique_ptr<eng::Scene> scene;
    game::CampfireSite site;
    game::PlayerInventory* inventory = nullptr;
    game::GameManager* progression = nullptr;
    eng::GameObject* player = nullptr;
    game::AudioManager* audio = nullptr;
    eng::GameObject* blockers[3] = {nullptr, nullptr, nullptr};
    int ignitions = 0;
    int extinctions = 0;
    std::vector<std::string> toggles;   // "on 2 10" / "off 2 10"
    std::vector<std::string> progress;  // "2 4 10"

    game::CampfireManager& fire() const { return *site.campfire; }

    // Banked counts the inventory restores at start.
    void Bank(int wood, int meat = 0, int gem = 0) {
        world.store->SetString("HWL_Inventory_V1", "{\"version\":1,\"wood\":" + std::to_string(wood) +
                                                       ",\"meat\":" + std::to_string(meat) +
                                                       ",\"gem\":" + std::to_string(gem) + "}");
    }

    void Start(const CampOptions& options = {}) {
        scene.reset();  // the old scene's statics are reset here
        ignitions = extinctions = 0;
        toggles.clear();
        progress.clear();
        scene = world.NewScene();
        game::CampfireManager::OnCampfireIgnitedEvent.Add([this](game::CampfireManager&) { ++ignitions; });
        game::CampfireManager::OnCampfireExtinguishedEvent.Add(
            [this](game::CampfireManager&) { ++extinctions; });
        scene->Load([&](eng::Scene& s) {
            inventory = options.withInventory
                            ? &s.CreateGameObject("PlayerInventory").AddComponent<game::PlayerInventory>()
                            : nullptr;
            progression = options.withProgression
                              ? &s.CreateGameObject("GameManager").AddComponent<game::GameManager>()
                              : nullptr;
            audio = nullptr;
            if (options.withAudio) {
                audio = &s.CreateGameObject("AudioManager").AddComponent<game::AudioManager>();
                static const game::GameSounds sounds =
                    game::GameSounds::Build();  // built once: clips are immutable
                audio->sfxClips = sounds.sfxClips;
            }
            player = nullptr;
            if (options.withPlayer) {
                player = &s.CreateGameObject("Player");
                player->tag = "Player";
                player->transform().SetPosition({20, 0, 0});
                auto& body = player->AddComponent<eng::CapsuleCollider>();
                body.center = {0, 1, 0};
            }
            if (options.beforeSite) options.beforeSite(s);
            site = game::PlaceCampfireSite(s, {0, 0, 0});
            for (int i = 0; i < 3; ++i) {
                blockers[i] = &s.CreateGameObject("Zone" + std::to_string(i + 1) + "Blocker");
                blockers[i]->transform().SetPosition({0, 0, 30.0f + 10.0f * static_cast<float>(i)});
            }
            site.campfire->zone1Blocker = blockers[0];
            site.campfire->zone2Blocker = blockers[1];
            site.campfire->zone3Blocker = blockers[2];
            site.campfire->OnUpgradeZoneToggleEvent.Add([this](bool on, int target, int required) {
                toggles.push_back(std::string(on ? "on " : "off ") + std::to_string(target) + " " +
                                  std::to_string(required));
            });
            site.campfire->OnUpgradeProgressEvent.Add([this](int target, int deposited, int required) {
                progress.push_back(std::to_string(target) + " " + std::to_string(deposited) + " " +
                                   std::to_string(required));
            });
            if (options.tune) options.tune(s, site);
        });
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene->Step(world.dt);
    }
    void RunFor(float seconds) { scene->RunFor(seconds, world.dt); }
    int Wood() const { return inventory->GetAmount(game::ResourceType::Wood); }
    int Gems() const { return inventory->GetAmount(game::ResourceType::Gem); }
    std::string Record() const { return world.store->GetString(kStateKey, ""); }
    bool Flames() const { return fire().fireEffect && fire().fireEffect->isPlaying(); }
    // Index of the one active level look, -1 when none or several are.
    int ShownLook() const {
        int shown = -1;
        for (size_t i = 0; i < fire().campfireLevelObjects.size(); ++i) {
            if (!fire().campfireLevelObjects[i]->activeSelf()) continue;
            if (shown != -1) return -1;
            shown = static_cast<int>(i);
        }
        return shown;
    }
    // Effects of that index sounding now (each counts until its clip ends).
    int Sounding(int index) const {
        auto it = audio->sfxCountByClip.find(index);
        return it == audio->sfxCountByClip.end() ? 0 : it->second;
    }
    void MovePlayer(const eng::Vector3& to) { player->transform().SetPosition(to); }
    eng::Vector3 DepositSpot() const { return site.deposit->transform().position(); }
};

}  // namespace campfire_test
