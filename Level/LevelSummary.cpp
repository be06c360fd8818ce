/*
 * Gathers the figures of a run into one LevelSummary and prints them as "key: value" lines.
 * Collect reads the game's managers, the scene's tallies and the shop ledger; a manager or tally
 * that is absent is skipped, and its fields keep the values a new LevelSummary starts with. Format
 * works from the collected values alone, so it needs no scene.
 */
#include "Level/LevelSummary.h"

#include <fmt/format.h>

#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"
#include "Level/KillTally.h"
#include "Level/PlayTally.h"
#include "Level/ShopLedger.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/companions/CompanionManager.h"
#include "Scripts/companions/WoodcutterCompanion.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"

namespace game {

LevelSummary LevelSummary::Collect(const eng::Scene& scene) {
    LevelSummary s;
    s.gameSeconds = scene.time().time();
    s.frames = scene.time().frameCount();
    if (const GameManager* gm = GameManager::Instance) {
        s.level = gm->playerLevel;
        s.rank = gm->currentRank;
        s.stagesBought = gm->stageAttack + gm->stageHP + gm->stageCapacity + gm->stageMove + gm->stageRegen +
                         gm->stageCrit + gm->stageAttackSpeed;
    }
    if (const PlayerInventory* inv = PlayerInventory::Instance) {
        s.woodBanked = inv->GetAmount(ResourceType::Wood);
        s.meatBanked = inv->GetAmount(ResourceType::Meat);
        s.gemsBanked = inv->GetAmount(ResourceType::Gem);
    }
    if (const CampfireManager* fire = scene.FindObjectOfType<CampfireManager>()) {
        s.fireBurning = fire->IsBurning();
        // Each flag counts as 0 or 1, so zones 1 and 2 open with zone 3 shut gives 2.
        s.zonesOpen = int(fire->zone1Opened) + int(fire->zone2Opened) + int(fire->zone3Opened);
        // Reported as 0 until level1ActivatedOnce is set, whatever currentLevel holds by then.
        s.campfireLevel = fire->level1ActivatedOnce ? fire->currentLevel : 0;
    }
    if (const CompanionManager* roster = CompanionManager::Instance) {
        s.companionsOwned = static_cast<int>(roster->ownedIds.size());
        s.companionsFrozenNow = roster->FrozenCount();
    }
    // A class-wide total, read without a null test because it needs no companion in the scene.
    s.woodByCompanions = WoodcutterCompanion::totalWoodDelivered;
    if (const KillTally* tally = scene.FindObjectOfType<KillTally>()) s.kills = tally->kills();
    if (const PlayTally* tally = scene.FindObjectOfType<PlayTally>()) {
        s.deaths = tally->deaths();
        s.woodBurned = tally->woodBurned();
        s.fireOutSeconds = tally->fireOutSeconds();
    }
    s.purchases = ShopLedger::Collect(scene).bought;
    return s;
}

std::string LevelSummary::Format() const {
    // fmt pairs arguments with braces by position, so a new key needs its argument at the matching
    // place; swapping two integers would still compile and mislabel both. Seconds are rounded to
    // one decimal: 83.26 prints as 83.3.
    return fmt::format(
        "game_seconds: {:.1f}\nframes: {}\nlevel: {}\nrank: {}\nstages_bought: {}\nwood_banked: {}\n"
        "meat_banked: {}\ngems_banked: {}\nkills: {}\nfire: {}\nzones_open: {}\ncompanions_owned: {}\n"
        "companions_frozen_now: {}\nwood_by_companions: {}\ndeaths: {}\nwood_burned: {}\n"
        "fire_out_seconds: {:.1f}\ncampfire_level: {}\npurchases: {}\n",
        gameSeconds, frames, level, rank, stagesBought, woodBanked, meatBanked, gemsBanked, kills,
        fireBurning ? "burning" : "out", zonesOpen, companionsOwned, companionsFrozenNow, woodByCompanions,
        deaths, woodBurned, fireOutSeconds, campfireLevel, purchases);
}

}  // namespace game
