#pragma once
// The progression singleton: the player's level and experience, the rank and the purchased stage of
// each stat, the stat tables the loader fills, and the effective stats computed from them. Sells
// stages and rank-ups against the banked meat and gems, and keeps its progress under "GM_" keys.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Scripts/common/StatType.h"
#include "Scripts/progression/PlayerStatBase.h"
#include "Scripts/progression/PlayerStatsFinal.h"
#include "Scripts/progression/RankStageTable.h"
#include "Scripts/progression/RankUpCost.h"

namespace eng {
class ReferenceVisitor;
class Transform;
}  // namespace eng

namespace game {

class PlayerController;
class Backpack;
class DamageTextManager;

class GameManager : public eng::Behaviour {
public:
    using Cost = std::pair<int, int>;  // (meat, gems); (0, 0) = free or not available

    static GameManager* Instance;  // reset by eng::StaticReset

    PlayerStatBase baseStat{35.0f, 100.0f, 20, 6.5f, 0.0f, 10.0f, 0.0f};
    std::vector<RankStageTable> ranks;    // filled by StatsCsvLoader
    std::vector<RankUpCost> rankUpCosts;  // filled by StatsCsvLoader, sorted by fromRank
    float critMultiplier = 2.0f;
    int currentRank = 1;
    int stageAttack = 0;
    int stageHP = 0;
    int stageCapacity = 0;
    int stageMove = 0;
    int stageRegen = 0;
    int stageCrit = 0;
    int stageAttackSpeed = 0;
    // Scene-set; their classes come with the player, backpack and damage-number features.
    eng::Ref<PlayerController> player;
    eng::Ref<Backpack> backpack;
    int playerLevel = 1;
    int currentExp = 0;
    static constexpr int MAX_LEVEL = 30;
    // The highest rank a save may hold; a stored rank above it is read as this one.
    static constexpr int MAX_RANK = 1000;
    // Entry L-1: experience needed to go from level L to L+1.
    std::array<int, MAX_LEVEL - 1> expTable{110,   160,   245,   368,   643,   920,   1020,  1350,
                                            1620,  2520,  2810,  3660,  7030,  9290,  11250, 13380,
                                            15590, 17850, 20000, 23480, 26890, 31380, 35460, 40080,
                                            46890, 53550, 60750, 70000, 70000};
    eng::Ref<eng::Transform> respawnPoint;
    float reviveInvincibleDuration = 1.5f;
    eng::Ref<DamageTextManager> damageTextManager;

    static inline const std::string K_PlayerLevel = "GM_PlayerLevel";
    static inline const std::string K_CurrentExp = "GM_CurrentExp";
    static inline const std::string K_CurrentRank = "GM_CurrentRank";
    static inline const std::string K_StageAttack = "GM_StageAttack";
    static inline const std::string K_StageHP = "GM_StageHP";
    static inline const std::string K_StageCapacity = "GM_StageCapacity";
    static inline const std::string K_StageMove = "GM_StageMove";
    static inline const std::string K_StageRegen = "GM_StageRegen";
    static inline const std::string K_StageCrit = "GM_StageCrit";
    static inline const std::string K_StageAttackSpeed = "GM_StageAttackSpeed";

    // Hand-offs to the player, backpack and HUD. Each is raised at the one place where those
    // components are reached, so they can listen here or be called directly from that place.
    eng::Event<const PlayerStatsFinal&> OnStatsApplied;        // ApplyToPlayer, after every recompute
    eng::Event<int, int, int> OnLevelExpChanged;               // UpdateLevelExpUI: level, exp, max exp
    eng::Event<> OnLevelUpEffect;                              // AddExp, once per level gained
    eng::Event<const eng::Vector3&, float> OnReviveRequested;  // RevivePlayer: position, invincibility

    // The last computed effective stats.
    const PlayerStatsFinal& CurrentStats() const { return _currentStats; }

    // Table queries.
    const RankStageTable* GetTableForRank(int rank) const;  // first table of that rank, or null
    const RankStageTable* GetTableForCurrentRank() const;
    int GetMaxStage(StatType stat) const;  // stages of the stat in the current rank
    float GetStageUpgradeValue(StatType stat, int stage) const;
    float GetLastStageValueForRank(StatType stat, int rank) const;
    Cost GetNextStageCost(StatType stat) const;
    Cost GetRankUpCost(int fromRank) const;  // first matching row; (0, 0) when none
    // A rank without a rank-up row is the last one: no rank-up is offered or taken there.
    bool HasRankUpFrom(int fromRank) const;
    float GetRankBonusPercent() const;     // (currentRank - 1) * 10
    float GetRankBonusMultiplier() const;  // 1 + 0.1 * (currentRank - 1)

    // Stages and purchases. Purchases take nothing unless the whole price can be paid.
    int GetStage(StatType stat) const;
    void SetStage(StatType stat, int value);  // stores max(0, value)
    bool CanUpgradeStat(StatType stat) const;
    bool TryUpgradeStat(StatType stat);
    bool IsAllStatsMaxedInCurrentRank() const;
    bool CanAffordRankUp() const;
    bool TryRankUpWithCost();
    void SetRankAndAllStages(int rank, int atk, int hp, int cap, int mov, int reg, int crt, int atkSpd);

    // Effective stats.
    void RecalculateAndApply();
    void ApplyToPlayer();
    // After the tables changed: raises negative stages to 0, pulls a rank without a table into the
    // tables' span, then recomputes and applies. Saves nothing: the saved rank stays in the save
    // whatever is bought (until a rank-up climbs past it), and comes back when tables holding it are
    // loaded.
    void RecalculateForExternalChange();

    // Level and experience.
    void AddExp(int amount);
    int GetExpToNextLevel(int level) const;  // INT_MAX outside 1..29
    void UpdateLevelExpUI();
    void OnLevelUp();

    // Persistence: the ten "GM_" ints, flushed at once.
    void SaveProgress();
    void SavePlayerLevel() { SaveProgress(); }
    // Reads the ten ints, each brought into the range the game can use (level 1 to MAX_LEVEL,
    // experience and stages from 0, rank 1 to MAX_RANK, stages up to RankStageTable::MAX_STAGE).
    void LoadProgress();
    void LoadPlayerLevel() { LoadProgress(); }

    // Death and revive hand-off.
    void OnPlayerDied();
    void RevivePlayer();

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Awake() override;  // registers Instance (or destroys its own object), sets the app settings
    void Start() override;  // restores progress and applies the stats
    void OnDestroy() override;

private:
    int* StageField(StatType stat);
    bool TryPay(const Cost& cost);
    // The rank SaveProgress writes: the saved one while the tables only show another in its place,
    // whatever is bought meanwhile.
    int RankToSave() const;

    PlayerStatsFinal _currentStats;
    int _heldRank = 0;   // the saved rank the tables lack, while currentRank shows _shownRank instead
    int _shownRank = 0;  // 0: no rank held
    bool _warnedHeldRank = false;
};

}  // namespace game
