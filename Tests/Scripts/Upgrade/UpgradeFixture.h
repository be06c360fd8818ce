#pragma once
// A camp with the upgrade screen: the progression singleton fed by the table loader, the bank, the
// sound manager over a recording device, the HUD, and the screen opened by the HUD's upgrade button
// (test::ScreenCamp holds the part every screen shares). Each partner can be left out to see the
// screen skip what needs it.
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Level/upgrade/UpgradeScreenPrefabs.h"
#include "Scripts/interface/StatUpgradeItem.h"
#include "Scripts/interface/UpgradePopup.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/progression/StatsCsvLoader.h"
#include "Tests/Support/GameScreenCamp.h"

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

struct Camp : test::ScreenCamp {
    game::UpgradeScreen screen;

    explicit Camp(const Options& options = {}) {
        Build([&](eng::Scene& s) {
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
    }

    void Open() { Tap(*hud.upgradeButton); }

    game::StatUpgradeItem& Row(game::StatType stat) { return *screen.rows[static_cast<std::size_t>(stat)]; }
    bool Shown(const eng::GameObject& object) const { return object.activeInHierarchy(); }
};

}  // namespace upgrade_test
