/*
 * Walks the live game data and enters each thing for sale into one ledger with its price and
 * whether it is held. Collect visits stat stages and rank-ups, then priced weapons, then campfire
 * levels, and Tally keeps the totals consistent. A manager that is absent simply contributes
 * nothing.
 */
#include "Level/ShopLedger.h"

#include <algorithm>

#include "Engine/Core/Scene.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/common/StatType.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/progression/RankStageTable.h"
#include "Scripts/weapons/WeaponData.h"
#include "Scripts/weapons/WeaponManager.h"

namespace game {
namespace {

constexpr StatType kStats[] = {StatType::Attack, StatType::HP,   StatType::Capacity,   StatType::MoveSpeed,
                               StatType::Regen,  StatType::Crit, StatType::AttackSpeed};

struct Tally {
    ShopLedger& ledger;
    void Add(long long meat, long long gems, bool bought) {
        ++ledger.items;
        ledger.meatPrice += meat;
        ledger.gemPrice += gems;
        if (!bought) return;
        ++ledger.bought;
        ledger.meatSpent += meat;
        ledger.gemSpent += gems;
    }
};

// A stage beyond the price list, or one with a negative price, costs 0 but still counts as an
// item.
int Price(const std::vector<int>& prices, int index) {
    return index < static_cast<int>(prices.size()) ? std::max(0, prices[index]) : 0;
}

void CountStats(const GameManager& gm, Tally& tally) {
    // Ranks start at 1 and the walk ends at the first rank without a table, so tables must be
    // contiguous.
    for (int rank = 1; const RankStageTable* table = gm.GetTableForRank(rank); ++rank) {
        for (StatType stat : kStats) {
            // Ranks already passed count as fully bought and later ranks as untouched. At the
            // current rank, stage 3 marks indices 0, 1 and 2 as bought.
            const StageCost* costs = table->Costs(stat);
            const int held = rank < gm.currentRank    ? table->StageCount(stat)
                             : rank == gm.currentRank ? gm.GetStage(stat)
                                                      : 0;
            for (int i = 0; costs && i < table->StageCount(stat); ++i)
                tally.Add(Price(costs->meatCosts, i), Price(costs->gemCosts, i), i < held);
        }
        // A rank-up is on sale only if the next rank has a table to move into.
        if (gm.HasRankUpFrom(rank) && gm.GetTableForRank(rank + 1)) {
            const GameManager::Cost cost = gm.GetRankUpCost(rank);
            tally.Add(cost.first, cost.second, rank < gm.currentRank);
        }
    }
}

}  // namespace

double ShopLedger::MeatUnspent() const {
    // Spending 50 of 200 gives 0.75; the casts avoid integer division.
    return meatPrice > 0 ? 1.0 - static_cast<double>(meatSpent) / static_cast<double>(meatPrice) : 1.0;
}

double ShopLedger::GemsUnspent() const {
    return gemPrice > 0 ? 1.0 - static_cast<double>(gemSpent) / static_cast<double>(gemPrice) : 1.0;
}

ShopLedger ShopLedger::Collect(const eng::Scene& scene) {
    ShopLedger ledger;
    Tally tally{ledger};
    if (const GameManager* gm = GameManager::Instance) CountStats(*gm, tally);
    if (const WeaponManager* weapons = WeaponManager::Instance) {
        for (const WeaponDataPtr& weapon : weapons->weaponDataList) {
            if (!weapon || weapon->costAmount <= 0) continue;
            const bool meat = weapon->costResource == ResourceType::Meat;
            // Any resource other than meat is booked as gems.
            tally.Add(meat ? weapon->costAmount : 0, meat ? 0 : weapon->costAmount,
                      weapons->IsUnlocked(weapon));
        }
    }
    if (const CampfireManager* fire = scene.FindObjectOfType<CampfireManager>()) {
        const int levels[] = {fire->costActivateLevel1, fire->costUpgradeTo2, fire->costUpgradeTo3};
        // Until the first activation no level is held, whatever currentLevel says.
        const int held = fire->level1ActivatedOnce ? fire->currentLevel : 0;
        // The cap of 3 matches the size of the levels array and keeps the index inside it.
        for (int level = 1; level <= std::min(fire->maxLevel, 3); ++level)
            tally.Add(0, std::max(0, levels[level - 1]), level <= held);
    }
    return ledger;
}

}  // namespace game
