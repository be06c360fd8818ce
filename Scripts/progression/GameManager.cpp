/*
 * Runs the player's progression: experience turns into levels, meat and gems buy stat stages and
 * rank-ups, and the rank tables turn stages into effective stats. Awake claims the singleton, then
 * Start loads the saved values and applies them. A purchase checks the stage limits, pays through
 * TryPay, changes the stage or rank, then recalculates and saves, so the player and the store
 * follow the same fields. When the tables do not reach the saved rank, currentRank shows one they
 * have while the held rank goes on being saved.
 */
#include "Scripts/progression/GameManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <fmt/format.h>

#include "Engine/App/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/interface/DamageTextManager.h"
#include "Scripts/interface/UIManager.h"
#include "Scripts/inventory/Backpack.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/player/PlayerController.h"

namespace game {

GameManager* GameManager::Instance = nullptr;

namespace {
eng::StaticReset::Entry resetInstance{[] { GameManager::Instance = nullptr; }};

// Accepts the closed range from Attack to AttackSpeed, so a stat placed outside those two in
// StatType gets no bonus and no price.
bool IsStat(StatType stat) {
    const int v = static_cast<int>(stat);
    return v >= static_cast<int>(StatType::Attack) && v <= static_cast<int>(StatType::AttackSpeed);
}
}  // namespace

void GameManager::Awake() {
    // A second instance removes its own object and leaves before the application settings are
    // touched; the first one stays registered.
    if (Instance != nullptr && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    eng::Application& app = App();
    app.screenMaySleep = false;
    app.vSyncCount = 0;
    app.targetFrameRate = 30;
    app.runInBackground = true;
}

void GameManager::Start() {
    // A duplicate must not load and apply progress beside the registered instance.
    if (Instance != this) return;
    LoadProgress();
    UpdateLevelExpUI();
    RecalculateAndApply();
}

void GameManager::OnDestroy() {
    // A destroyed duplicate leaves the pointer to the registered instance alone.
    if (Instance == this) Instance = nullptr;
}

// ---- Table queries ----

const RankStageTable* GameManager::GetTableForRank(int rank) const {
    // The result points into ranks, so it holds until that vector is changed or refilled.
    for (const RankStageTable& table : ranks)
        if (table.rank == rank) return &table;
    return nullptr;
}

const RankStageTable* GameManager::GetTableForCurrentRank() const {
    return GetTableForRank(currentRank);
}

int GameManager::GetMaxStage(StatType stat) const {
    const RankStageTable* table = GetTableForCurrentRank();
    return table ? table->StageCount(stat) : 0;
}

// Stages count from 1 and table entries from 0: with 5 stages, stage 3 reads entry 2, and stage 8
// is capped to 5 and reads entry 4. An entry is the whole bonus at that stage, not a step to add
// to the earlier ones.
float GameManager::GetStageUpgradeValue(StatType stat, int stage) const {
    if (!IsStat(stat)) return 0.0f;
    // A fresh rank starts with the bonus reached at the top of the previous one.
    if (stage <= 0) return currentRank - 1 <= 0 ? 0.0f : GetLastStageValueForRank(stat, currentRank - 1);
    const RankStageTable* table = GetTableForCurrentRank();
    if (!table) return 0.0f;
    // With no stages for the stat the index becomes -1, which StageValue answers with 0.
    const int count = table->StageCount(stat);
    return table->StageValue(stat, std::min(stage, count) - 1);
}

float GameManager::GetLastStageValueForRank(StatType stat, int rank) const {
    const RankStageTable* table = GetTableForRank(rank);
    if (!table) return 0.0f;
    return table->StageValue(stat, table->StageCount(stat) - 1);
}

GameManager::Cost GameManager::GetNextStageCost(StatType stat) const {
    const RankStageTable* table = GetTableForCurrentRank();
    const int s = GetStage(stat);
    if (!table || !IsStat(stat) || GetMaxStage(stat) < s + 1) return {0, 0};
    // The IsStat test above goes with this dereference: Costs returns null for a value that is
    // none of the listed stats.
    const StageCost& costs = *table->Costs(stat);
    // The number of stages bought is also the index of the next price: at stage 2, entry 2 is the
    // price of stage 3. A price list shorter than the stage list reads as 0 for the entries it
    // lacks.
    const size_t i = static_cast<size_t>(s);
    return {i < costs.meatCosts.size() ? costs.meatCosts[i] : 0,
            i < costs.gemCosts.size() ? costs.gemCosts[i] : 0};
}

GameManager::Cost GameManager::GetRankUpCost(int fromRank) const {
    for (const RankUpCost& row : rankUpCosts)
        if (row.fromRank == fromRank) return {row.meatCost, row.gemCost};
    return {0, 0};
}

// GetRankUpCost answers (0, 0) both for a free row and for no row; this tells the two apart, so
// the last rank is not taken for a free rank-up.
bool GameManager::HasRankUpFrom(int fromRank) const {
    return std::any_of(rankUpCosts.begin(), rankUpCosts.end(),
                       [fromRank](const RankUpCost& row) { return row.fromRank == fromRank; });
}

float GameManager::GetRankBonusPercent() const {
    return static_cast<float>(currentRank - 1) * 10.0f;
}

// Rank 1 gives 1.0 and rank 4 gives 1.3. RecalculateAndApply computes the same formula on its own,
// so a change has to be made in both.
float GameManager::GetRankBonusMultiplier() const {
    return 1.0f + 0.1f * static_cast<float>(currentRank - 1);
}

// ---- Stages and purchases ----

int* GameManager::StageField(StatType stat) {
    switch (stat) {
        case StatType::Attack:
            return &stageAttack;
        case StatType::HP:
            return &stageHP;
        case StatType::Capacity:
            return &stageCapacity;
        case StatType::MoveSpeed:
            return &stageMove;
        case StatType::Regen:
            return &stageRegen;
        case StatType::Crit:
            return &stageCrit;
        case StatType::AttackSpeed:
            return &stageAttackSpeed;
    }
    // Reached for a value that is none of the enumerators; SetStage then stores nothing.
    return nullptr;
}

int GameManager::GetStage(StatType stat) const {
    switch (stat) {
        case StatType::Attack:
            return stageAttack;
        case StatType::HP:
            return stageHP;
        case StatType::Capacity:
            return stageCapacity;
        case StatType::MoveSpeed:
            return stageMove;
        case StatType::Regen:
            return stageRegen;
        case StatType::Crit:
            return stageCrit;
        case StatType::AttackSpeed:
            return stageAttackSpeed;
    }
    return 0;
}

void GameManager::SetStage(StatType stat, int value) {
    if (int* field = StageField(stat)) *field = std::max(0, value);
}

bool GameManager::CanUpgradeStat(StatType stat) const {
    if (GetStage(stat) >= GetMaxStage(stat) || PlayerInventory::Instance == nullptr) return false;
    const auto [meat, gems] = GetNextStageCost(stat);
    const PlayerInventory& inventory = *PlayerInventory::Instance;
    return inventory.GetAmount(ResourceType::Meat) >= meat && inventory.GetAmount(ResourceType::Gem) >= gems;
}

// Both amounts are checked before either is taken, so a purchase that fails on the gems never
// keeps the meat.
bool GameManager::TryPay(const Cost& cost) {
    PlayerInventory* inventory = PlayerInventory::Instance;
    // Even a free purchase needs an inventory. Amounts of 0 or less are skipped below, so they
    // neither block the purchase nor take anything.
    if (inventory == nullptr) return false;
    const auto [meat, gems] = cost;
    if (meat > 0 && inventory->GetAmount(ResourceType::Meat) < meat) return false;
    if (gems > 0 && inventory->GetAmount(ResourceType::Gem) < gems) return false;
    if (meat > 0) inventory->TryConsume(ResourceType::Meat, meat);
    if (gems > 0) inventory->TryConsume(ResourceType::Gem, gems);
    return true;
}

bool GameManager::TryUpgradeStat(StatType stat) {
    // This test has to come before the payment: past the last stage the price is (0, 0), which
    // TryPay would accept as free.
    if (GetStage(stat) >= GetMaxStage(stat)) return false;
    // The price leaves the bank and the stage is bought in one flush.
    eng::KeyValueStore::Batch purchase(Store());
    if (!TryPay(GetNextStageCost(stat))) return false;
    // The price was looked up before this step because it is indexed by the stage being left.
    SetStage(stat, GetStage(stat) + 1);
    RecalculateAndApply();
    SaveProgress();
    return true;
}

bool GameManager::IsAllStatsMaxedInCurrentRank() const {
    // A stat without stages counts as maxed. With no table for the current rank each maximum is 0,
    // so stages of 0 or more pass and the rank-up row decides.
    for (StatType stat : kAllStatTypes)
        if (GetStage(stat) < GetMaxStage(stat)) return false;
    return true;
}

bool GameManager::CanAffordRankUp() const {
    if (PlayerInventory::Instance == nullptr || !HasRankUpFrom(currentRank)) return false;
    const auto [meat, gems] = GetRankUpCost(currentRank);
    const PlayerInventory& inventory = *PlayerInventory::Instance;
    return inventory.GetAmount(ResourceType::Meat) >= meat && inventory.GetAmount(ResourceType::Gem) >= gems;
}

bool GameManager::TryRankUpWithCost() {
    if (!IsAllStatsMaxedInCurrentRank() || !HasRankUpFrom(currentRank)) return false;
    eng::KeyValueStore::Batch purchase(Store());
    if (!TryPay(GetRankUpCost(currentRank))) return false;
    // Bonuses do not fall with this reset: at stage 0 the new rank reads the last value of the
    // rank just left.
    for (StatType stat : kAllStatTypes)
        SetStage(stat, 0);
    // With 7 saved and 5 shown, one rank-up shows 6 and still saves 7; a second reaches 7 and ends
    // the hold.
    ++currentRank;
    // A saved rank the tables lack stays saved until a rank-up climbs past it.
    if (_heldRank > currentRank)
        _shownRank = currentRank;
    else
        _heldRank = 0;
    RecalculateAndApply();
    SaveProgress();
    return true;
}

void GameManager::SetRankAndAllStages(int rank, int atk, int hp, int cap, int mov, int reg, int crt,
                                      int atkSpd) {
    currentRank = std::max(1, rank);
    // The rank given here replaces a held one, so it is the rank SaveProgress writes.
    _heldRank = 0;
    SetStage(StatType::Attack, atk);
    SetStage(StatType::HP, hp);
    SetStage(StatType::Capacity, cap);
    SetStage(StatType::MoveSpeed, mov);
    SetStage(StatType::Regen, reg);
    SetStage(StatType::Crit, crt);
    SetStage(StatType::AttackSpeed, atkSpd);
    RecalculateAndApply();
    SaveProgress();
}

// ---- Effective stats ----

void GameManager::RecalculateAndApply() {
    auto v = [this](StatType stat) { return GetStageUpgradeValue(stat, GetStage(stat)); };
    // Rank scales attack and HP; the other stats add their bonus unscaled. With base attack 35, a
    // stage value of 15 and rank 3, attack is (35 + 15) * 1.2 = 60.
    const float m = static_cast<float>(currentRank - 1) * 0.1f + 1.0f;
    PlayerStatsFinal& s = _currentStats;
    s.rank = currentRank;
    s.attack = (baseStat.attack + v(StatType::Attack)) * m;
    s.hp = (baseStat.hp + v(StatType::HP)) * m;
    s.capacity = eng::Mathf::RoundToInt(static_cast<float>(baseStat.capacity) + v(StatType::Capacity));
    s.moveSpeed = baseStat.moveSpeed + v(StatType::MoveSpeed);
    s.regen = baseStat.regen + v(StatType::Regen);
    s.critRate = baseStat.critRate + v(StatType::Crit);
    s.attackSpeed = baseStat.attackSpeed + v(StatType::AttackSpeed);
    ApplyToPlayer();
}

void GameManager::ApplyToPlayer() {
    // The player takes: moveSpeed; SetCombatStats(attack, critRate, critMultiplier);
    // SetMaxHP(RoundToInt(hp)); SetRegenPerSecond(regen); SetAttackSpeedPercent(attackSpeed).
    // The backpack takes capacity as its maxCapacity, and only from here. Those calls belong in this
    // function, each skipped while its reference is unset.
    if (player) {
        player->moveSpeed = _currentStats.moveSpeed;
        player->SetCombatStats(_currentStats.attack, _currentStats.critRate, critMultiplier);
        player->SetMaxHP(eng::Mathf::RoundToInt(_currentStats.hp));
        player->SetRegenPerSecond(_currentStats.regen);
        player->SetAttackSpeedPercent(_currentStats.attackSpeed);
    }
    if (backpack) backpack->maxCapacity = _currentStats.capacity;
    // Raised after the player and backpack have their new values, and also when either is unset.
    OnStatsApplied.Raise(_currentStats);
}

void GameManager::RecalculateForExternalChange() {
    for (StatType stat : kAllStatTypes)
        if (GetStage(stat) < 0) SetStage(stat, 0);
    // Tables shape what is offered, never what is saved: a rank shown in place of the saved one goes
    // back to it before the new tables are looked at.
    if (_heldRank != 0 && currentRank == _shownRank) currentRank = _heldRank;
    // A rank written to currentRank during the hold no longer equals _shownRank, so it is kept and
    // the old held rank is dropped here. The block below starts a new hold if the tables call for
    // one.
    _heldRank = 0;
    if (!GetTableForCurrentRank() && !ranks.empty()) {
        auto [lo, hi] = std::minmax_element(ranks.begin(), ranks.end(),
                                            [](const auto& a, const auto& b) { return a.rank < b.rank; });
        // Clamping picks the nearer end of the tables: with ranks 1 to 5, a saved 7 shows as 5. A
        // rank missing from a gap inside the span is left as it is and not held.
        const int shown = std::clamp(currentRank, lo->rank, hi->rank);
        if (shown != currentRank) {
            if (!_warnedHeldRank)
                eng::Log::Warning(
                    fmt::format("[GameManager] 랭크 {} 의 스탯 테이블이 없어 랭크 {} 로 보여 줍니다. 저장된 "
                                "랭크는 그대로입니다.",
                                currentRank, shown));
            _warnedHeldRank = true;
            _heldRank = currentRank;
            _shownRank = shown;
            currentRank = shown;
        }
    }
    RecalculateAndApply();
}

// ---- Level and experience ----

void GameManager::AddExp(int amount) {
    // At the level cap nothing is added, announced or saved.
    if (playerLevel >= MAX_LEVEL) return;
    // Summed in 64 bits because two ints could overflow, then clamped back into int range.
    currentExp =
        static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(currentExp) + amount, INT_MIN, INT_MAX));
    // One grant can cover several levels: 300 experience at level 1 with none banked pays 110,
    // then 160, and leaves 30 at level 3, where 245 is needed.
    while (currentExp >= GetExpToNextLevel(playerLevel)) {
        currentExp -= GetExpToNextLevel(playerLevel);
        ++playerLevel;
        // The player's PlayLevelUpEffect(-1) is started from here.
        if (player) player->PlayLevelUpEffect(-1.0f);
        OnLevelUpEffect.Raise();
        UpdateLevelExpUI();
        // Experience left over on reaching the cap stays in currentExp.
        if (playerLevel >= MAX_LEVEL) break;
    }
    UpdateLevelExpUI();
    SaveProgress();
}

int GameManager::GetExpToNextLevel(int level) const {
    // Keeps the index within the 29 entries: level 1 reads entry 0 and level 29 reads entry 28.
    if (level < 1 || level > MAX_LEVEL - 1) return INT_MAX;
    return expTable[static_cast<size_t>(level - 1)];
}

void GameManager::UpdateLevelExpUI() {
    // At the level cap the maximum sent out is 0, so a receiver that computes a fill ratio has to
    // treat that case apart.
    const int maxExp = playerLevel < MAX_LEVEL ? GetExpToNextLevel(playerLevel) : 0;
    if (UIManager::Instance) UIManager::Instance->UpdateLevelExpUI(playerLevel, currentExp, maxExp);
    OnLevelExpChanged.Raise(playerLevel, currentExp, maxExp);
}

void GameManager::OnLevelUp() {
    UpdateLevelExpUI();
}

// ---- Persistence ----

void GameManager::SaveProgress() {
    eng::KeyValueStore& store = Store();
    store.SetInt(K_PlayerLevel, playerLevel);
    store.SetInt(K_CurrentExp, currentExp);
    // Writing currentRank here would overwrite a held rank with the one shown in its place.
    store.SetInt(K_CurrentRank, RankToSave());
    store.SetInt(K_StageAttack, stageAttack);
    store.SetInt(K_StageHP, stageHP);
    store.SetInt(K_StageCapacity, stageCapacity);
    store.SetInt(K_StageMove, stageMove);
    store.SetInt(K_StageRegen, stageRegen);
    store.SetInt(K_StageCrit, stageCrit);
    store.SetInt(K_StageAttackSpeed, stageAttackSpeed);
    store.Save();
}

void GameManager::LoadProgress() {
    const eng::KeyValueStore& store = Store();
    // Where a key is missing, level and experience start at 1 and 0, while the rank and stages
    // fall back to what the fields already hold.
    playerLevel = store.GetInt(K_PlayerLevel, 1);
    currentExp = store.GetInt(K_CurrentExp, 0);
    currentRank = store.GetInt(K_CurrentRank, std::max(1, currentRank));
    stageAttack = store.GetInt(K_StageAttack, stageAttack);
    stageHP = store.GetInt(K_StageHP, stageHP);
    stageCapacity = store.GetInt(K_StageCapacity, stageCapacity);
    stageMove = store.GetInt(K_StageMove, stageMove);
    stageRegen = store.GetInt(K_StageRegen, stageRegen);
    stageCrit = store.GetInt(K_StageCrit, stageCrit);
    stageAttackSpeed = store.GetInt(K_StageAttackSpeed, stageAttackSpeed);
    // A damaged or edited save must not give the arithmetic above numbers it cannot handle.
    playerLevel = std::clamp(playerLevel, 1, MAX_LEVEL);
    currentExp = std::max(0, currentExp);
    currentRank = std::clamp(currentRank, 1, MAX_RANK);
    // SetStage supplies the lower limit of 0 and std::min the upper one.
    for (StatType stat : kAllStatTypes)
        SetStage(stat, std::min(GetStage(stat), RankStageTable::MAX_STAGE));
    // The rank just read is the saved one itself, so an earlier hold no longer applies.
    _heldRank = 0;
}

int GameManager::RankToSave() const {
    // The comparison with _shownRank lets a rank assigned directly to currentRank be saved instead
    // of the held one.
    return _heldRank != 0 && currentRank == _shownRank ? _heldRank : currentRank;
}

// ---- Death and revive ----

void GameManager::OnPlayerDied() {
    eng::Log::Info("[GameManager] Player Died");
}

void GameManager::RevivePlayer() {
    // The player's ReviveAt(position, reviveInvincibleDuration) is called from here while `player` is set.
    if (!respawnPoint) return;
    // Without a respawn point neither the call nor the event happens; without a player the event
    // still goes out.
    if (player) player->ReviveAt(respawnPoint->position(), reviveInvincibleDuration);
    OnReviveRequested.Raise(respawnPoint->position(), reviveInvincibleDuration);
}

void GameManager::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("player", player);
    visitor.Ref("backpack", backpack);
    visitor.Ref("respawnPoint", respawnPoint);
    visitor.Ref("damageTextManager", damageTextManager);
}

}  // namespace game
