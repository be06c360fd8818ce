#pragma once
// A scene with the progression, the banked inventory and the table loader: what the table targets buy in.
#include <memory>
#include <string>

#include "Engine/Core/Scene.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/progression/StatsCsvLoader.h"

namespace fuzz {

struct ShopHarness {
    std::unique_ptr<eng::Scene> scene;
    game::GameManager* gm = nullptr;
    game::PlayerInventory* inventory = nullptr;
    game::StatsCsvLoader* loader = nullptr;

    ShopHarness();
    // Banks the amounts (from nothing).
    void Bank(int meat, int gems);
    // Buys with `buy`, checking that it takes nothing unless it succeeds, never more than the price,
    // and never leaves a balance below zero.
    void CheckPayment(bool (*buy)(game::GameManager&, int), int arg, game::GameManager::Cost price);
    // Loads the table text with `load`, repairs, and banks the amounts.
    void Open(void (game::StatsCsvLoader::*load)(const std::string&, game::GameManager&),
              const std::string& table, int meat, int gems);
    // The same check for the next rank-up.
    void CheckRankUp();
};

}  // namespace fuzz
