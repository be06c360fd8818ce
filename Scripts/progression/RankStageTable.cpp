/*
 * Gives access by StatType to the stage values and prices of one rank's table. Capacity has a list
 * of its own, so StageCount and StageValue handle it first and reach the other stats through
 * FloatStages. A value that matches no stat yields a count of 0, a value of 0 or a null price
 * pointer.
 */
#include "Scripts/progression/RankStageTable.h"

#include <cstddef>

namespace game {
namespace {

const std::vector<float>* FloatStages(const RankStageTable& t, StatType stat) {
    switch (stat) {
        case StatType::Attack:
            return &t.attackStages;
        case StatType::HP:
            return &t.hpStages;
        case StatType::MoveSpeed:
            return &t.moveStages;
        case StatType::Regen:
            return &t.regenStages;
        case StatType::Crit:
            return &t.critStages;
        case StatType::AttackSpeed:
            return &t.attackSpeedStages;
        case StatType::Capacity:
            break;
    }
    return nullptr;
}

}  // namespace

int RankStageTable::StageCount(StatType stat) const {
    if (stat == StatType::Capacity) return static_cast<int>(capacityStages.size());
    const std::vector<float>* stages = FloatStages(*this, stat);
    return stages ? static_cast<int>(stages->size()) : 0;
}

float RankStageTable::StageValue(StatType stat, int index) const {
    // Callers rely on index -1 giving 0 for an empty list. An unknown stat has a count of 0 and
    // also stops here, so FloatStages is not null at the dereference below.
    if (index < 0 || index >= StageCount(stat)) return 0.0f;
    if (stat == StatType::Capacity)
        return static_cast<float>(capacityStages[static_cast<std::size_t>(index)]);
    return (*FloatStages(*this, stat))[static_cast<std::size_t>(index)];
}

const StageCost* RankStageTable::Costs(StatType stat) const {
    switch (stat) {
        case StatType::Attack:
            return &attackCosts;
        case StatType::HP:
            return &hpCosts;
        case StatType::Capacity:
            return &capacityCosts;
        case StatType::MoveSpeed:
            return &moveCosts;
        case StatType::Regen:
            return &regenCosts;
        case StatType::Crit:
            return &critCosts;
        case StatType::AttackSpeed:
            return &attackSpeedCosts;
    }
    return nullptr;
}

StageCost* RankStageTable::Costs(StatType stat) {
    // The cast to const selects the other overload; without it this call would recurse endlessly.
    // Removing const again is valid because this object is not const here.
    return const_cast<StageCost*>(static_cast<const RankStageTable&>(*this).Costs(stat));
}

}  // namespace game
