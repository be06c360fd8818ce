#pragma once
// The meat and gem prices of the stages of one stat in one rank.
#include <vector>

namespace game {

struct StageCost {
    std::vector<int> meatCosts;  // entry i = meat price of buying stage i+1
    std::vector<int> gemCosts;   // entry i = gem price of buying stage i+1
};

}  // namespace game
