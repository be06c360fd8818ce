/*
 * Turns per-frame snapshots of the game into a log of moments and a row for each game minute.
 * Sample drives it all: it updates income and idle time, lets Read take a snapshot, has Note
 * compare that with the previous one, and calls WriteRow when a minute is full. Note has to run
 * before WriteRow, because rows copy the snapshot and the shop ledger it stores. The managers are
 * reached through their Instance pointers or scene lookups, and a missing one leaves its figures
 * at their defaults.
 */
#include "Level/BalanceRecorder.h"

#include <algorithm>

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"
#include "Level/Autoplay.h"
#include "Level/PlayTally.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/companions/CompanionManager.h"
#include "Scripts/companions/WoodcutterCompanion.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"
#include "Scripts/progression/GameManager.h"
#include "Scripts/progression/RankStageTable.h"
#include "Scripts/weapons/WeaponData.h"
#include "Scripts/weapons/WeaponManager.h"

namespace game {
namespace {

// This order is the index order of `_bank`, `_held` and `_income`: Sample treats index 0 as wood,
// and WriteRow reads 0, 1 and 2 as wood, meat and gems.
constexpr ResourceType kResources[] = {ResourceType::Wood, ResourceType::Meat, ResourceType::Gem};
// Both the stage total in Read and the costs in FirstTwoStages run over this list, so a stat left
// out of it is missing from both.
constexpr StatType kStats[] = {StatType::Attack, StatType::HP,   StatType::Capacity,   StatType::MoveSpeed,
                               StatType::Regen,  StatType::Crit, StatType::AttackSpeed};

int Banked(ResourceType type) {
    return PlayerInventory::Instance ? PlayerInventory::Instance->GetAmount(type) : 0;
}

int Carried(ResourceType type) {
    return Backpack::Instance ? Backpack::Instance->GetAmount(type) : 0;
}

// What stages 1 and 2 of every stat of `rank` cost together.
std::pair<int, int> FirstTwoStages(const GameManager& gm, int rank) {
    // Meat is summed in `first`, gems in `second`; a rank without a table gives zeros.
    std::pair<int, int> sum{0, 0};
    const RankStageTable* table = gm.GetTableForRank(rank);
    if (!table) return sum;
    for (StatType stat : kStats) {
        const StageCost* costs = table->Costs(stat);
        if (!costs) continue;
        // A stat with a single stage adds just that one. With meat costs of 10, 20 and 40 the
        // first two add 30.
        const int n = std::min(2, table->StageCount(stat));
        for (int i = 0; i < n; ++i) {
            // The cost lists may be shorter than the stage count or differ in length, so each
            // index is checked on its own.
            if (i < static_cast<int>(costs->meatCosts.size())) sum.first += costs->meatCosts[i];
            if (i < static_cast<int>(costs->gemCosts.size())) sum.second += costs->gemCosts[i];
        }
    }
    return sum;
}

}  // namespace

// Keeps a reference, so the scene must outlive the recorder. Nothing is looked up before the first
// Sample.
BalanceRecorder::BalanceRecorder(eng::Scene& scene) : _scene(scene) {}
BalanceRecorder::~BalanceRecorder() = default;

// These names are the `kind` column of MomentsCsv, so renaming one changes the report's data.
const char* BalanceRecorder::KindName(Kind kind) {
    switch (kind) {
        case Kind::Stage:
            return "stage";
        case Kind::Rank:
            return "rank";
        case Kind::Weapon:
            return "weapon";
        case Kind::Campfire:
            return "campfire";
        case Kind::Zone:
            return "zone";
        case Kind::Companion:
            return "companion";
        case Kind::Death:
            return "death";
        case Kind::FireOut:
            return "fire_out";
        case Kind::FireLit:
            return "fire_lit";
        case Kind::ShopEmpty:
            return "shop_empty";
    }
    return "?";
}

BalanceRecorder::State BalanceRecorder::Read() const {
    State s;
    if (const GameManager* gm = GameManager::Instance) {
        for (StatType stat : kStats)
            s.stages += gm->GetStage(stat);
        s.rank = gm->currentRank;
    }
    if (const WeaponManager* weapons = WeaponManager::Instance) {
        for (const WeaponDataPtr& weapon : weapons->weaponDataList)
            s.weapons += weapons->IsUnlocked(weapon) ? 1 : 0;
    }
    if (const CampfireManager* fire = _campfire.get()) {
        // The level counts as 0 until the fire has been activated once, so that first activation
        // shows up as a rise and is logged as a campfire moment.
        s.campfire = fire->level1ActivatedOnce ? fire->currentLevel : 0;
        // The number of zones opened, 0 to 3, whichever they are.
        s.zones = int(fire->zone1Opened) + int(fire->zone2Opened) + int(fire->zone3Opened);
        s.burning = fire->IsBurning();
    }
    if (const CompanionManager* roster = CompanionManager::Instance)
        s.companions = static_cast<int>(roster->ownedIds.size());
    if (const PlayTally* tally = _tally.get()) s.deaths = tally->deaths();
    return s;
}

// Logs what rose or flipped since `_last`. Several gains of one kind in a frame make one moment
// with the new total: stages going from 4 to 6 log a single 6.
void BalanceRecorder::Note(const State& now) {
    bool unlocked = false;
    // `unlock` is false for deaths and fire changes, which therefore do not trigger a new count of
    // the shop below.
    auto note = [&](bool happened, Kind kind, int value, bool unlock = true) {
        if (!happened) return;
        _moments.push_back({_now, kind, value});
        unlocked = unlocked || unlock;
    };
    note(now.rank > _last.rank, Kind::Rank, now.rank);
    // A change in the stage total that arrives with a new rank is left to the rank moment.
    note(now.rank == _last.rank && now.stages > _last.stages, Kind::Stage, now.stages);
    note(now.weapons > _last.weapons, Kind::Weapon, now.weapons);
    note(now.campfire > _last.campfire, Kind::Campfire, now.campfire);
    note(now.zones > _last.zones, Kind::Zone, now.zones);
    note(now.companions > _last.companions, Kind::Companion, now.companions);
    note(now.deaths > _last.deaths, Kind::Death, now.deaths, false);
    note(_last.burning && !now.burning, Kind::FireOut, 0, false);
    note(!_last.burning && now.burning, Kind::FireLit, 0, false);

    // The bank is read in the same sample that first sees the new rank, before later frames can
    // earn or spend.
    if (now.rank > _last.rank && GameManager::Instance) {
        const auto [meat, gems] = FirstTwoStages(*GameManager::Instance, now.rank);
        _rankUps.push_back(
            {_now, now.rank, Banked(ResourceType::Meat), Banked(ResourceType::Gem), meat, gems});
    }
    if (unlocked) {
        // The old ledger's state is taken before it is replaced, so ShopEmpty is logged when the
        // shop becomes empty and not at each unlock after that.
        const bool wasEmpty = _shop.Empty();
        _shop = ShopLedger::Collect(_scene);
        // Copied at the moment the third zone opens, since `_shop` goes on changing with later
        // unlocks.
        if (now.zones > _last.zones && now.zones >= 3) _shopAtLastZone = _shop;
        if (_shop.Empty() && !wasEmpty) _moments.push_back({_now, Kind::ShopEmpty, _shop.items});
    }
    // Must come last: the comparisons above need the previous snapshot.
    _last = now;
}

void BalanceRecorder::Sample() {
    _now = _scene.time().timeAsDouble();
    // The lookups are repeated on each call while there is no player.
    if (!_player) {
        if (eng::GameObject* go = _scene.FindWithTag("Player"))
            _player = go->GetComponent<PlayerController>();
        _campfire = _scene.FindObjectOfType<CampfireManager>();
        _tally = _scene.FindObjectOfType<PlayTally>();
        _bot = _scene.FindObjectOfType<Autoplay>();
    }
    // The first sample sets the baseline, so what the run starts with is neither income nor an
    // unlock, and the comparisons further down find no change on this call.
    if (!_started) {
        _started = true;
        _last = Read();
        _shop = ShopLedger::Collect(_scene);
        for (size_t i = 0; i < 3; ++i) {
            _bank[i] = Banked(kResources[i]);
            _held[i] = _bank[i] + Carried(kResources[i]);
        }
        _companionWood = WoodcutterCompanion::totalWoodDelivered;
        _lastEarned = _now;
    }

    // Income: every rise of the bank is something banked; a rise of bank and bag together is something the
    // player earned, unless a woodcutter brought it.
    bool earned = false;
    // The woodcutters' counter is a running total, so the wood of this frame is its rise since the
    // last sample.
    const int companionWood = WoodcutterCompanion::totalWoodDelivered - _companionWood;
    _companionWood = WoodcutterCompanion::totalWoodDelivered;
    for (size_t i = 0; i < 3; ++i) {
        const int banked = Banked(kResources[i]);
        // Moving 5 wood from bag to bank adds 5 to the income but leaves `held` unchanged, so it
        // is not earning. Spending lowers `_bank` without touching the income, and the next rise
        // is measured from the lower level.
        if (banked > _bank[i]) _income[i] += banked - _bank[i];
        _bank[i] = banked;
        const long long held = banked + Carried(kResources[i]);
        long long rise = held - _held[i];
        _held[i] = held;
        // A woodcutter's 3 wood raises `held` by 3 and is taken off again here, leaving a rise of
        // 0.
        if (i == 0) rise -= companionWood;
        earned = earned || rise > 0;
    }
    if (earned) _lastEarned = _now;
    // Updated at every sample, so a stretch that has not ended yet is included.
    _longestIdle = std::max(_longestIdle, _now - _lastEarned);

    Note(Read());

    if (const PlayerController* player = _player.get()) {
        // A dead player counts as 0, and so does a maximum of 0 or less, which would otherwise be
        // a bad divisor.
        const float health = player->isDead || player->maxHP <= 0
                                 ? 0.0f
                                 : static_cast<float>(player->currentHP) / static_cast<float>(player->maxHP);
        _lowestHealth = std::min(_lowestHealth, health);
    }
    // The goal's number indexes `_goalSeconds`, which has 8 slots; a goal numbered 8 or higher
    // needs a larger array.
    if (const Autoplay* bot = _bot.get())
        _goalSeconds[static_cast<size_t>(bot->goal())] += _scene.time().deltaTime();

    // With 2 rows written the next is due at 180 s; the small tolerance accepts a time that
    // rounding left just short of it. The loop writes a row for each minute a long frame crosses,
    // which keeps row numbers and indices in step for the goals.
    while (_now >= 60.0 * static_cast<double>(_rows.size() + 1) - 1e-6)
        WriteRow();
}

double BalanceRecorder::longestIdleSeconds() const {
    return _longestIdle;
}

void BalanceRecorder::WriteRow() {
    Row r;
    r.minute = static_cast<int>(_rows.size()) + 1;
    if (const GameManager* gm = GameManager::Instance) r.level = gm->playerLevel;
    r.rank = _last.rank;
    r.stages = _last.stages;
    r.campfireLevel = _last.campfire;
    r.zonesOpen = _last.zones;
    r.woodBanked = Banked(ResourceType::Wood);
    r.meatBanked = Banked(ResourceType::Meat);
    r.gemsBanked = Banked(ResourceType::Gem);
    r.woodCarried = Carried(ResourceType::Wood);
    r.meatCarried = Carried(ResourceType::Meat);
    r.gemsCarried = Carried(ResourceType::Gem);
    if (const PlayTally* tally = _tally.get()) {
        r.woodBurned = tally->woodBurned();
        r.fireOutMinutes = tally->fireOutSeconds() / 60.0;
    }
    // Indices follow kResources.
    r.woodIncome = _income[0];
    r.meatIncome = _income[1];
    r.gemIncome = _income[2];
    r.companionsOwned = _last.companions;
    if (const CompanionManager* roster = CompanionManager::Instance)
        r.companionsFrozen = roster->FrozenCount();
    r.deaths = _last.deaths;
    r.lowestHealth = _lowestHealth;
    // The ledger is refreshed by Note at unlocks, so this is the count as of the latest one.
    r.purchases = _shop.bought;
    // On a tie max_element gives the first, so the goal with the lower number wins.
    const auto busiest = std::max_element(_goalSeconds.begin(), _goalSeconds.end());
    r.botGoal = _bot ? Autoplay::GoalName(static_cast<Autoplay::Goal>(busiest - _goalSeconds.begin())) : "";
    _rows.push_back(std::move(r));
    // Only the lowest health and the goal times belong to a single minute and start afresh; the
    // other totals run on.
    _lowestHealth = 1.0f;
    _goalSeconds.fill(0);
}

// The header and the arguments below must keep the same column order. Values are written unquoted,
// so a goal name must not contain a comma.
std::string BalanceRecorder::TimelineCsv() const {
    std::string out =
        "minute,level,rank,stages,campfire_level,zones_open,wood_banked,meat_banked,gems_banked,wood_carried,"
        "meat_carried,gems_carried,wood_burned,wood_income,meat_income,gem_income,companions_owned,"
        "companions_frozen,deaths,lowest_health,fire_out_minutes,purchases,bot_goal\n";
    for (const Row& r : _rows)
        out +=
            fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{:.3f},{:.2f},{},{}\n",
                        r.minute, r.level, r.rank, r.stages, r.campfireLevel, r.zonesOpen, r.woodBanked,
                        r.meatBanked, r.gemsBanked, r.woodCarried, r.meatCarried, r.gemsCarried, r.woodBurned,
                        r.woodIncome, r.meatIncome, r.gemIncome, r.companionsOwned, r.companionsFrozen,
                        r.deaths, r.lowestHealth, r.fireOutMinutes, r.purchases, r.botGoal);
    return out;
}

// Moments of one frame share their time and keep the order in which Note checks them, with
// ShopEmpty last.
std::string BalanceRecorder::MomentsCsv() const {
    std::string out = "seconds,kind,value\n";
    for (const Moment& m : _moments)
        out += fmt::format("{:.1f},{},{}\n", m.seconds, KindName(m.kind), m.value);
    return out;
}

}  // namespace game
