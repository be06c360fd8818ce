/*
 * Builds a small shop scene for the table targets and checks each purchase made in it. Open loads
 * a table into the game manager, recalculates, then sets the balances, so purchases start from
 * known amounts. CheckPayment reads both balances around one purchase and aborts through Check
 * when the difference does not match the outcome.
 */
#include "Tests/Fuzz/Targets/ShopHarness.h"

#include "Scripts/common/ResourceType.h"
#include "Tests/Fuzz/Targets/FuzzTargets.h"

namespace fuzz {

using game::ResourceType;

ShopHarness::ShopHarness() {
    scene = std::make_unique<eng::Scene>();
    scene->Load([this](eng::Scene& s) {
        gm = &s.CreateGameObject("GameManager").AddComponent<game::GameManager>();
        inventory = &s.CreateGameObject("PlayerInventory").AddComponent<game::PlayerInventory>();
        loader = &s.CreateGameObject("StatsCsvLoader").AddComponent<game::StatsCsvLoader>();
        loader->targetGameManager = gm;
        loader->logVerbose = false;
    });
    scene->Step(1.0f / 30.0f);
}

void ShopHarness::Bank(int meat, int gems) {
    // Consuming the whole current balance first makes the amounts below totals, not additions to
    // what an earlier call left.
    inventory->TryConsume(ResourceType::Meat, inventory->GetAmount(ResourceType::Meat));
    inventory->TryConsume(ResourceType::Gem, inventory->GetAmount(ResourceType::Gem));
    inventory->TryAdd(ResourceType::Meat, meat);
    inventory->TryAdd(ResourceType::Gem, gems);
}

void ShopHarness::Open(void (game::StatsCsvLoader::*load)(const std::string&, game::GameManager&),
                       const std::string& table, int meat, int gems) {
    (loader->*load)(table, *gm);
    gm->RecalculateForExternalChange();
    Bank(meat, gems);
}

void ShopHarness::CheckRankUp() {
    // The price is looked up while the arguments are built, before the purchase can change
    // currentRank.
    CheckPayment([](game::GameManager& g, int) { return g.TryRankUpWithCost(); }, 0,
                 gm->GetRankUpCost(gm->currentRank));
}

void ShopHarness::CheckPayment(bool (*buy)(game::GameManager&, int), int arg, game::GameManager::Cost price) {
    const int meat = inventory->GetAmount(ResourceType::Meat);
    const int gems = inventory->GetAmount(ResourceType::Gem);
    const bool bought = buy(*gm, arg);
    const int meatAfter = inventory->GetAmount(ResourceType::Meat);
    const int gemsAfter = inventory->GetAmount(ResourceType::Gem);
    Check(meatAfter >= 0 && gemsAfter >= 0, "no payment makes a balance negative");
    if (!bought) {
        Check(meatAfter == meat && gemsAfter == gems, "a refused purchase takes nothing");
        return;
    }
    // A negative price counts as free: a price of -5 meat and 3 gems must take 0 meat and exactly
    // 3 gems.
    Check(meat - meatAfter == (price.first > 0 ? price.first : 0), "a purchase takes its meat price");
    Check(gems - gemsAfter == (price.second > 0 ? price.second : 0), "a purchase takes its gem price");
}

}  // namespace fuzz
