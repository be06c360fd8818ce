#pragma once
// One rank's stage values and prices for every stat. A stat's stage list length is its number of
// stages in the rank; each entry is the stat's whole bonus at that stage, not an increment.
#include <vector>

#include "Scripts/common/StatType.h"
#include "Scripts/progression/StageCost.h"

namespace game {

struct RankStageTable {
    // The most stages a stat may have in one rank; a table row beyond it is a bad row.
    static constexpr int MAX_STAGE = 1000;

    int rank = 1;
    std::vector<float> attackStages;
    std::vector<float> hpStages;
    std::vector<int> capacityStages;  // whole numbers
    std::vector<float> moveStages;
    std::vector<float> regenStages;
    std::vector<float> critStages;         // percent
    std::vector<float> attackSpeedStages;  // percent
    StageCost attackCosts;
    StageCost hpCosts;
    StageCost capacityCosts;
    StageCost moveCosts;
    StageCost regenCosts;
    StageCost critCosts;
    StageCost attackSpeedCosts;

    // Entries in the stat's stage list; 0 for a value outside the enumeration.
    int StageCount(StatType stat) const;
    // Entry `index` (0-based) of the stat's stage list as a float; 0 when out of range.
    float StageValue(StatType stat, int index) const;
    // The stat's prices; null for a value outside the enumeration.
    const StageCost* Costs(StatType stat) const;
    StageCost* Costs(StatType stat);
};

}  // namespace game
