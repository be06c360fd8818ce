#pragma once
// Watches a run of the level frame by frame for the balance report: one row per game minute (progress,
// the bank and the bag, what was earned and burned, danger, the bot's errand) and a list of moments
// (each unlock, death and change of the fire), from which the pacing goals are judged.
#include <array>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Level/ShopLedger.h"

namespace eng {
class Scene;
}

namespace game {

class Autoplay;
class CampfireManager;
class PlayerController;
class PlayTally;

class BalanceRecorder {
public:
    struct Row {
        int minute = 0;  // the row holds the state at the end of this game minute (1, 2, ...)
        int level = 0, rank = 0, stages = 0, campfireLevel = 0, zonesOpen = 0;
        int woodBanked = 0, meatBanked = 0, gemsBanked = 0;
        int woodCarried = 0, meatCarried = 0, gemsCarried = 0;
        long long woodBurned = 0;                                 // since the start of the run
        long long woodIncome = 0, meatIncome = 0, gemIncome = 0;  // banked since the start, by anyone
        int companionsOwned = 0, companionsFrozen = 0;
        int deaths = 0;             // since the start of the run
        float lowestHealth = 1.0f;  // the player's lowest health fraction in this minute (0 when dead)
        double fireOutMinutes = 0;  // since the start of the run
        int purchases = 0;          // shop items held
        std::string botGoal;        // the errand the bot spent most of this minute on
    };

    enum class Kind { Stage, Rank, Weapon, Campfire, Zone, Companion, Death, FireOut, FireLit, ShopEmpty };
    struct Moment {
        double seconds = 0;
        Kind kind = Kind::Stage;
        int value = 0;  // the new stage total, rank, weapons held, campfire level, zones, companions, deaths
    };
    // The bank right after a rank-up, beside what the new rank's first two stages of every stat cost.
    struct RankUp {
        double seconds = 0;
        int rank = 0;  // the new rank
        int meatLeft = 0, gemsLeft = 0;
        int meatOfTwoStages = 0, gemsOfTwoStages = 0;
    };

    explicit BalanceRecorder(eng::Scene& scene);
    ~BalanceRecorder();

    // Call after every frame.
    void Sample();

    const std::vector<Row>& rows() const { return _rows; }
    const std::vector<Moment>& moments() const { return _moments; }
    const std::vector<RankUp>& rankUps() const { return _rankUps; }
    double seconds() const { return _now; }
    // Longest stretch of game seconds in which the player banked or picked up nothing.
    double longestIdleSeconds() const;
    // The shop when zone 3 opened (items 0 when it never did) and at the last sample.
    const ShopLedger& shopAtLastZone() const { return _shopAtLastZone; }
    const ShopLedger& shop() const { return _shop; }

    std::string TimelineCsv() const;
    std::string MomentsCsv() const;
    static const char* KindName(Kind kind);

private:
    struct State {
        int stages = 0, rank = 0, weapons = 0, campfire = 0, zones = 0, companions = 0, deaths = 0;
        bool burning = false;
    };
    State Read() const;
    void Note(const State& now);
    void WriteRow();

    eng::Scene& _scene;
    eng::Ref<PlayerController> _player;
    eng::Ref<CampfireManager> _campfire;
    eng::Ref<PlayTally> _tally;
    eng::Ref<Autoplay> _bot;
    std::vector<Row> _rows;
    std::vector<Moment> _moments;
    std::vector<RankUp> _rankUps;
    ShopLedger _shop, _shopAtLastZone;
    State _last;
    bool _started = false;
    double _now = 0;
    std::array<long long, 3> _held{};    // carried + banked wood, meat, gems at the last sample
    std::array<int, 3> _bank{};          // banked wood, meat, gems at the last sample
    std::array<long long, 3> _income{};  // banked by anyone
    int _companionWood = 0;
    double _lastEarned = 0, _longestIdle = 0;
    float _lowestHealth = 1.0f;
    std::array<double, 8> _goalSeconds{};
};

}  // namespace game
