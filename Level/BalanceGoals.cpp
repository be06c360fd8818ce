/*
 * Judges a recorded run against six pacing goals and puts the measured figure beside each verdict.
 * JudgeBalance calls one function per goal, and each reads the recorder's moments, minute rows,
 * rank-ups, shop ledgers or running totals to fill in its own BalanceGoal. Nothing is kept between
 * the calls, so a verdict depends only on what was sampled. Times are game seconds, with -1
 * standing for a moment that never came.
 */
#include "Level/BalanceGoals.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Level/BalanceRecorder.h"

namespace game {
namespace {

using Kind = BalanceRecorder::Kind;
using Row = BalanceRecorder::Row;

// Rounds to the nearest second before splitting, so 59.6 s reads 0:01:00 and 3725 s reads 1:02:05.
std::string Clock(double seconds) {
    const int s = static_cast<int>(std::lround(seconds));
    return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

// Pacing measures gaps between these kinds; a death, a change of the fire or the emptied shop does
// not end a gap.
bool IsUnlock(Kind kind) {
    return kind == Kind::Stage || kind == Kind::Rank || kind == Kind::Weapon || kind == Kind::Campfire ||
           kind == Kind::Zone || kind == Kind::Companion;
}

// Narrower than IsUnlock: a zone or a companion ends a gap but cannot be the first purchase.
bool IsPurchase(Kind kind) {
    return kind == Kind::Stage || kind == Kind::Rank || kind == Kind::Weapon || kind == Kind::Campfire;
}

// The row that ends minute `minute`, or null when the run is shorter (minute 0: the start, all zeros).
const Row* RowAt(const std::vector<Row>& rows, int minute) {
    static const Row start{};
    if (minute == 0) return &start;
    // Minute 1 sits at index 0, so minute 60 reads rows[59]. This relies on the recorder writing a
    // row for each minute without skipping one.
    return minute <= static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(minute - 1)] : nullptr;
}

double ShopEmptyAt(const BalanceRecorder& run) {
    for (const auto& m : run.moments())
        if (m.kind == Kind::ShopEmpty) return m.seconds;
    return -1;
}

// Walks the moments once in logged order, keeping the longest gap of each period and the time it
// began.
BalanceGoal Pacing(const BalanceRecorder& run) {
    BalanceGoal g{1,
                  "first purchase within 90 s; no gap between unlocks over 3 min in the first 30 min, "
                  "none over 15 min after that until the last unlock",
                  {},
                  false};
    double first = -1, last = -1, early = 0, late = 0, lateAt = 0, earlyAt = 0;
    const double end = ShopEmptyAt(run);
    for (const auto& m : run.moments()) {
        if (!IsUnlock(m.kind)) continue;
        if (first < 0 && IsPurchase(m.kind)) first = m.seconds;
        // The wait before the first unlock is not a gap, as there is no earlier unlock to measure
        // from.
        if (last >= 0) {
            const double gap = m.seconds - last;
            // A gap belongs to the period in which it ends: unlocks at 1700 s and 1900 s give 200
            // s that count as late, held against 900 s and not 180 s.
            double& worst = m.seconds <= 1800.0 ? early : late;
            if (gap > worst) {
                worst = gap;
                (m.seconds <= 1800.0 ? earlyAt : lateAt) = last;
            }
        }
        last = m.seconds;
    }
    // An open shop after the last unlock is a gap that is still running.
    if (end < 0 && last >= 0 && run.seconds() - last > (run.seconds() <= 1800.0 ? early : late)) {
        (run.seconds() <= 1800.0 ? early : late) = run.seconds() - last;
        (run.seconds() <= 1800.0 ? earlyAt : lateAt) = last;
    }
    // A run without a purchase leaves `first` at -1 and fails. A period without gaps keeps 0 and
    // passes.
    g.met = first >= 0 && first <= 90.0 && early <= 180.0 && late <= 900.0;
    g.measured = fmt::format(
        "first purchase {}; longest gap {:.1f} min in the first 30 min (from {}), "
        "{:.1f} min after (from {})",
        first < 0 ? std::string("never") : fmt::format("{:.0f} s", first), early / 60.0, Clock(earlyAt),
        late / 60.0, Clock(lateAt));
    return g;
}

BalanceGoal Length(const BalanceRecorder& run, bool needEnd) {
    BalanceGoal g{2,
                  "the shop is empty between 3 and 5 hours; zone 3 opens with at least a third of the "
                  "shop's price (meat and gems each) unspent",
                  {},
                  false};
    const double end = ShopEmptyAt(run);
    const ShopLedger& atZone = run.shopAtLastZone();
    // An `items` of 0 means the last zone never opened, which fails this half of the goal whatever
    // `needEnd` says.
    const bool zoneOk =
        atZone.items > 0 && atZone.MeatUnspent() >= 1.0 / 3.0 && atZone.GemsUnspent() >= 1.0 / 3.0;
    // An emptied shop must fall between 10800 s and 18000 s, both included. A shop still open
    // passes only when `needEnd` is false and the run is under 18000 s.
    const bool endOk =
        end >= 0 ? end >= 3 * 3600.0 && end <= 5 * 3600.0 : !needEnd && run.seconds() < 5 * 3600.0;
    g.met = zoneOk && endOk;
    const std::string shop = end >= 0
                                 ? fmt::format("shop empty at {}", Clock(end))
                                 : fmt::format("shop not empty at {} ({} of {} items bought)",
                                               Clock(run.seconds()), run.shop().bought, run.shop().items);
    const std::string zone = atZone.items > 0 ? fmt::format(
                                                    "zone 3 opened with {:.0f} % of the meat and {:.0f} % "
                                                    "of the gems unspent",
                                                    100 * atZone.MeatUnspent(), 100 * atZone.GemsUnspent())
                                              : std::string("zone 3 never opened");
    g.measured = shop + "; " + zone;
    return g;
}

BalanceGoal Wood(const BalanceRecorder& run) {
    BalanceGoal g{3,
                  "in each of the first three hours the wood burned is at least 30 % of the wood banked; "
                  "the first woodcutter is rescued no earlier than minute 3",
                  {},
                  false};
    g.met = true;
    std::string hours;
    for (int h = 0; h < 3; ++h) {
        const Row* from = RowAt(run.rows(), 60 * h);
        const Row* to = RowAt(run.rows(), 60 * (h + 1));
        // Only full hours are judged; a run of 150 minutes has no row 180, so it stops after hour
        // 2.
        if (!to) break;
        // Rows hold totals since the start, so an hour is the difference of its two end rows: 400
        // banked at minute 60 and 1000 at minute 120 make 600 for hour 2.
        const long long banked = to->woodIncome - from->woodIncome;
        const long long burned = to->woodBurned - from->woodBurned;
        // With nothing banked the share is set to 1, which avoids a division by zero and lets the
        // hour pass.
        const double share = banked > 0 ? static_cast<double>(burned) / static_cast<double>(banked) : 1.0;
        g.met = g.met && share >= 0.3;
        hours += fmt::format("{}hour {}: {:.0f} % ({} of {})", hours.empty() ? "" : ", ", h + 1, 100 * share,
                             burned, banked);
    }
    double rescued = -1;
    for (const auto& m : run.moments())
        if (m.kind == Kind::Companion) {
            rescued = m.seconds;
            break;
        }
    // A run without a rescue passes, as nobody came before 180 s.
    g.met = g.met && (rescued < 0 || rescued >= 180.0);
    g.measured = fmt::format("{}; first rescue {}", hours.empty() ? std::string("no full hour") : hours,
                             rescued < 0 ? std::string("never") : Clock(rescued));
    return g;
}

BalanceGoal Danger(const BalanceRecorder& run) {
    BalanceGoal g{4,
                  "in each hour after the first the lowest health is below 40 %; at least one death in "
                  "3 hours, never more than 3 in one hour",
                  {},
                  false};
    g.met = true;
    std::string hours;
    int mostInHour = 0;
    for (int h = 0;; ++h) {
        const Row* from = RowAt(run.rows(), 60 * h);
        const Row* to = RowAt(run.rows(), 60 * (h + 1));
        if (!to) break;
        float lowest = 1.0f;
        // Row 60 * (h + 1) exists by now, so the earlier rows of the hour do too and RowAt cannot
        // return null here.
        for (int m = 60 * h + 1; m <= 60 * (h + 1); ++m)
            lowest = std::min(lowest, RowAt(run.rows(), m)->lowestHealth);
        const int deaths = to->deaths - from->deaths;
        mostInHour = std::max(mostInHour, deaths);
        // The first hour's lowest health is reported but not judged; its deaths still count
        // towards `mostInHour`.
        if (h > 0) g.met = g.met && lowest < 0.4f;
        hours += fmt::format("{}hour {}: {:.0f} %, {} deaths", hours.empty() ? "" : ", ", h + 1, 100 * lowest,
                             deaths);
    }
    const Row* three = RowAt(run.rows(), 180);
    // A run under 180 minutes takes the deaths from its last row for the report only; the demand
    // for at least one death applies once row 180 exists.
    const int deaths = three ? three->deaths : (run.rows().empty() ? 0 : run.rows().back().deaths);
    if (three) g.met = g.met && deaths >= 1;
    g.met = g.met && mostInHour <= 3;
    g.measured = fmt::format("lowest health and deaths by hour: {}; {} deaths in the first 3 hours",
                             hours.empty() ? std::string("no full hour") : hours, deaths);
    return g;
}

BalanceGoal Binding(const BalanceRecorder& run) {
    BalanceGoal g{5,
                  "at every rank-up the meat and the gems left are each below what the next rank's first "
                  "two stages cost",
                  {},
                  false};
    g.met = true;
    std::string list;
    for (const auto& r : run.rankUps()) {
        // Both resources must be strictly below the cost: 100 meat left against a cost of 100
        // fails. A run without rank-ups passes.
        g.met = g.met && r.meatLeft < r.meatOfTwoStages && r.gemsLeft < r.gemsOfTwoStages;
        list += fmt::format("{}rank {} at {}: {}/{} meat, {}/{} gems", list.empty() ? "" : "; ", r.rank,
                            Clock(r.seconds), r.meatLeft, r.meatOfTwoStages, r.gemsLeft, r.gemsOfTwoStages);
    }
    g.measured = list.empty() ? std::string("no rank-up") : list;
    return g;
}

BalanceGoal Earning(const BalanceRecorder& run) {
    BalanceGoal g{6, "the bot never earns nothing for 5 minutes in a row", {}, false};
    // The recorder's figure includes a stretch still running at the last sample, so a bot stuck at
    // the end is caught too.
    g.met = run.longestIdleSeconds() <= 300.0;
    g.measured = fmt::format("longest stretch without earning {:.1f} min", run.longestIdleSeconds() / 60.0);
    return g;
}

}  // namespace

// The list follows the goal numbers 1 to 6; `needEnd` matters to Length alone.
std::vector<BalanceGoal> JudgeBalance(const BalanceRecorder& run, bool needEnd) {
    return {Pacing(run), Length(run, needEnd), Wood(run), Danger(run), Binding(run), Earning(run)};
}

}  // namespace game
