#pragma once
// Scenes for the progression tests: a progression singleton, the banked inventory and, when asked,
// a table loader, built over one shared memory store so a second scene loads what the first saved.
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Scene.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/progression/StatsCsvLoader.h"
#include "Tests/Support/TestScene.h"

namespace progression_test {

// Two ranks: rank 1 sells Attack and Capacity, rank 2 also HP. Prices rise by stage.
inline const char* const kSmallStats =
    "rank,stat,stage,value,meat,gem\n"
    "1,Attack,1,5,10,1\n"
    "1,Attack,2,10,20,2\n"
    "1,Capacity,1,2,5,0\n"
    "1,Capacity,2,4,8,0\n"
    "2,Attack,1,15,30,3\n"
    "2,Capacity,1,6,10,1\n"
    "2,HP,1,25,12,2\n";
inline const char* const kSmallRankUp =
    "from_rank,meat,gem\n"
    "1,50,5\n"
    "2,80,8\n";

struct Level;

struct LevelOptions {
    bool withInventory = true;
    bool withLoader = true;
    bool loaderFirst = false;  // create the loader before the progression, so it starts first
    std::string stats = kSmallStats;
    std::string rankUp = kSmallRankUp;
    // Runs once everything is created, before any Awake or Start (to subscribe to start-up events).
    std::function<void(Level&)> onBuilt;
};

struct Level {
    std::unique_ptr<eng::Scene> scene;
    game::GameManager* gm = nullptr;
    game::PlayerInventory* inventory = nullptr;
    game::StatsCsvLoader* loader = nullptr;
};

inline Level BuildLevel(const test::TestWorld& world, const LevelOptions& options = {}) {
    Level level;
    level.scene = world.NewScene();
    level.scene->Load([&](eng::Scene& s) {
        game::StatsCsvLoader* loader = nullptr;
        auto addLoader = [&] {
            loader = &s.CreateGameObject("StatsCsvLoader").AddComponent<game::StatsCsvLoader>();
            loader->statsCsv = options.stats;
            loader->rankUpCsv = options.rankUp;
            loader->autoLoadOnStart = true;
            loader->logVerbose = false;
        };
        if (options.withLoader && options.loaderFirst) addLoader();
        level.gm = &s.CreateGameObject("GameManager").AddComponent<game::GameManager>();
        if (options.withLoader && !options.loaderFirst) addLoader();
        if (loader) loader->targetGameManager = level.gm;
        level.loader = loader;
        if (options.withInventory)
            level.inventory = &s.CreateGameObject("PlayerInventory").AddComponent<game::PlayerInventory>();
        if (options.onBuilt) options.onBuilt(level);
    });
    return level;
}

}  // namespace progression_test
