// The two designer tables: any text loads without harm, and buying from what was loaded keeps every
// balance whole.
#include <string>

#include "Scripts/common/StatType.h"
#include "Tests/Fuzz/Targets/FuzzTargets.h"
#include "Tests/Fuzz/Targets/ShopHarness.h"

namespace fuzz {

int StatTable(const uint8_t* data, size_t size) {
    const std::string text(Text(data, size));
    ShopHarness shop;
    shop.loader->LoadStatsCsv(text, *shop.gm);
    shop.gm->RecalculateForExternalChange();
    shop.Bank(500, 60);
    for (game::StatType stat : game::kAllStatTypes) {
        for (int i = 0; i < 6; ++i) {
            const game::GameManager::Cost price = shop.gm->GetNextStageCost(stat);
            shop.CheckPayment([](game::GameManager& gm, int s) { return gm.TryUpgradeStat(static_cast<game::StatType>(s)); },
                              static_cast<int>(stat), price);
        }
    }
    shop.CheckPayment([](game::GameManager& gm, int) { return gm.TryRankUpWithCost(); }, 0,
                      shop.gm->GetRankUpCost(shop.gm->currentRank));
    return 0;
}

int RankUpTable(const uint8_t* data, size_t size) {
    const std::string text(Text(data, size));
    ShopHarness shop;
    shop.loader->LoadRankUpCsv(text, *shop.gm);
    shop.gm->RecalculateForExternalChange();
    shop.Bank(300, 40);
    // Without stat tables every rank is maxed at once, so each rank-up in the table can be bought.
    for (int i = 0; i < 8; ++i)
        shop.CheckPayment([](game::GameManager& gm, int) { return gm.TryRankUpWithCost(); }, 0,
                          shop.gm->GetRankUpCost(shop.gm->currentRank));
    return 0;
}

}  // namespace fuzz
