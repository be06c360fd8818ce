#pragma once
// Scenes for the weapon tests: the weapon manager over the designed catalogue, with the progression,
// the banked inventory and a player present or left out, built over one shared memory store.
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/weapons/WeaponCatalogue.h"
#include "Scripts/weapons/WeaponManager.h"
#include "Tests/Support/TestScene.h"

namespace weapons_test {

struct Options {
    bool withProgression = true;
    bool withInventory = true;
    bool withPlayer = false;
    std::vector<game::WeaponDataPtr> catalogue = game::DefaultWeaponCatalogue();
    // Runs after everything is created, before any Awake (to subscribe to start-up notifications).
    std::function<void(game::WeaponManager&)> onBuilt;
};

struct Level {
    std::unique_ptr<eng::Scene> scene;
    game::WeaponManager* weapons = nullptr;
    game::GameManager* gm = nullptr;
    game::PlayerInventory* inventory = nullptr;
    game::PlayerController* player = nullptr;
};

inline Level BuildLevel(const test::TestWorld& world, const Options& options = {}) {
    Level level;
    level.scene = world.NewScene();
    level.scene->Load([&](eng::Scene& s) {
        if (options.withProgression)
            level.gm = &s.CreateGameObject("GameManager").AddComponent<game::GameManager>();
        if (options.withInventory)
            level.inventory = &s.CreateGameObject("PlayerInventory").AddComponent<game::PlayerInventory>();
        if (options.withPlayer) {
            eng::GameObject& player = s.CreateGameObject("Player");
            player.tag = "Player";
            level.player = &player.AddComponent<game::PlayerController>();
        }
        level.weapons = &s.CreateGameObject("WeaponManager").AddComponent<game::WeaponManager>();
        level.weapons->weaponDataList = options.catalogue;
        if (options.onBuilt) options.onBuilt(*level.weapons);
    });
    return level;
}

// A catalogue weapon with a changed price or level requirement (assets are read-only, so a copy).
inline game::WeaponDataPtr Priced(const game::WeaponDataPtr& w, int level, game::ResourceType resource,
                                  int amount) {
    auto copy = std::make_shared<game::WeaponData>(*w);
    copy->requiredLevel = level;
    copy->costResource = resource;
    copy->costAmount = amount;
    return copy;
}

}  // namespace weapons_test
