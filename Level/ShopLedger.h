#pragma once
// Everything the game sells and how much of it is bought, read from the live scene: the stat stages of
// every rank in the tables, the rank-ups, the weapons with a price and the campfire's levels (the
// activation and each upgrade). The shop is empty when every item is bought.
namespace eng {
class Scene;
}

namespace game {

struct ShopLedger {
    int items = 0;                          // on sale in the whole game
    int bought = 0;                         // of those, bought so far
    long long meatPrice = 0, gemPrice = 0;  // of every item together
    long long meatSpent = 0, gemSpent = 0;  // on the items bought

    bool Empty() const { return items > 0 && bought >= items; }
    // Fraction of the whole price still unspent, each resource on its own (1 when it sells nothing).
    double MeatUnspent() const;
    double GemsUnspent() const;

    static ShopLedger Collect(const eng::Scene& scene);
};

}  // namespace game
