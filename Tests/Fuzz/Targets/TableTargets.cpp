// The two designer tables: any text loads without harm, and buying from what was loaded keeps every
// balance whole.
#include <string>

#include "Scripts/common/StatType.h"
#include "Tests/Fuzz/Targets/FuzzTargets.h"
#include "Tests/Fuzz/Targets/ShopHarness.h"

namespace fuzz {

int StatTable(const uint8_t* data, size_t size) {
    ShopHarness shop;
    shop.Open(&game::StatsCsvLoader::LoadStatsCsv, std::string(Text(data, size)), 500, 60);
    for (game::StatType stat : game::kAllStatTypes) {
        for (int i = 0; i < 6; ++i)
            shop.CheckPayment([](game::GameManager& gm,
                                 int s) { return gm.TryUpgradeStat(static_cast<game::StatType>(s)); },
                              static_cast<int>(stat), shop.gm->GetNextStageCost(stat));
    }
    shop.CheckRankUp();
    return 0;
}

int RankUpTable(const uint8_t* data, size_t size) {
    ShopHarness shop;
    shop.Open(&game::StatsCsvLoader::LoadRankUpCsv, std::string(Text(data, size)), 300, 40);
    // Without stat tables every rank is maxed at once, so each rank-up in the table can be bought.
    for (int i = 0; i < 8; ++i)
        shop.CheckRankUp();
    return 0;
}

}  // namespace fuzz
