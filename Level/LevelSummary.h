#pragma once
// What a run of the level reached, read from the live scene: printed at the end of a headless run as
// "key: value" lines, and checked by the end-to-end tests.
#include <string>

namespace eng {
class Scene;
}

namespace game {

struct LevelSummary {
    double gameSeconds = 0;
    long long frames = 0;
    int level = 0;  // the player's level
    int rank = 0;
    int stagesBought = 0;  // stat stages held, summed over the seven stats
    int woodBanked = 0;
    int meatBanked = 0;
    int gemsBanked = 0;
    int kills = 0;
    bool fireBurning = false;
    int zonesOpen = 0;
    int companionsOwned = 0;      // rescued so far, over every run of this save
    int companionsFrozenNow = 0;  // working companions standing as ice while the fire is out
    int woodByCompanions = 0;     // wood banked by woodcutters' deliveries in this run
    int deaths = 0;               // of the player, in this run
    int woodBurned = 0;           // by the campfire, in this run
    double fireOutSeconds = 0;    // game seconds of this run the fire stood out
    int campfireLevel = 0;        // 0 before the first activation
    int purchases = 0;            // items of the shop held: stat stages of every rank, rank-ups, priced
                                  // weapons and campfire levels (see ShopLedger)

    static LevelSummary Collect(const eng::Scene& scene);
    // One "key: value" line per field, in declaration order, each ending in a newline.
    std::string Format() const;
};

}  // namespace game
