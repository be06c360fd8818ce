#pragma once
// The price of leaving a rank.
namespace game {

struct RankUpCost {
    int fromRank = 1;
    int meatCost = 0;
    int gemCost = 0;
};

}  // namespace game
