// The balance report's player: plays one seed of the default level with the bot and writes, under the
// given folder, the timeline (seed-N.csv, a row per game minute), its moments (seed-N-moments.csv) and
// its picture (seed-N.svg) and the game's log (seed-N.log); prints every goal with the measured figure and
// exits 1 when one fails. scripts/balance runs one of these per seed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "Engine/Core/Log.h"
#include "Level/BalanceChart.h"
#include "Level/BalanceGoals.h"
#include "Level/BalancePlay.h"

namespace {

const char* const kUsage = "usage: balance_report [--hours H] [--seed N] [--out DIR]";

bool Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 4;
    long seed = 1;
    std::string out = "build/balance";
    // Every flag takes a value: the pairs are read two by two.
    for (int i = 1; i < argc; i += 2) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        char* end = nullptr;
        if (arg == "--hours" && value) {
            hours = std::strtod(value, &end);
            if (*end || !(hours > 0 && hours <= 24)) value = nullptr;
        } else if (arg == "--seed" && value) {
            seed = std::strtol(value, &end, 10);
            if (*end || seed < 0 || seed > 1000000) value = nullptr;
        } else if (arg == "--out" && value) {
            out = value;
        } else {
            value = nullptr;
        }
        if (!value) {
            std::fprintf(stderr, "balance_report: bad argument %s\n%s\n", arg.c_str(), kUsage);
            return 2;
        }
    }

    // The game's log lines go to seed-N.log beside the timeline, not between the goals.
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const std::filesystem::path dir(out);
    const std::string name = fmt::format("seed-{}", seed);
    std::ofstream log(dir / (name + ".log"), std::ios::trunc);
    eng::Log::AddSink([&log](eng::LogLevel, std::string_view line) { log << line << '\n'; });

    game::BalancePlay play;
    std::string error;
    if (!play.Start(game::GameSession::DefaultDataDir(), static_cast<uint32_t>(seed), error)) {
        std::fprintf(stderr, "balance_report: %s\n", error.c_str());
        return 2;
    }
    play.RunFor(hours * 3600.0);

    const game::BalanceRecorder& run = play.recorder();
    if (!Write(dir / (name + ".csv"), run.TimelineCsv()) ||
        !Write(dir / (name + "-moments.csv"), run.MomentsCsv()) ||
        !Write(dir / (name + ".svg"),
               game::BalanceChartSvg(
                   run, fmt::format("Winter Camp, autoplay seed {}, {:g} hours", seed, hours)))) {
        std::fprintf(stderr, "balance_report: cannot write under %s\n", out.c_str());
        return 2;
    }

    std::string failed;
    std::string text =
        fmt::format("seed {}: {} minutes in {}; the shop sells {} items for {} meat and {} gems\n", seed,
                    run.rows().size(), (dir / name).string(), run.shop().items, run.shop().meatPrice,
                    run.shop().gemPrice);
    for (const game::BalanceGoal& goal : game::JudgeBalance(run, true)) {
        text += fmt::format("  goal {} {}: {}\n      ({})\n", goal.number, goal.met ? "met   " : "FAILED",
                            goal.measured, goal.text);
        if (!goal.met) failed += fmt::format("{}{}", failed.empty() ? "" : ", ", goal.number);
    }
    text += failed.empty() ? fmt::format("seed {}: every goal met\n", seed)
                           : fmt::format("seed {}: FAILED goals {}\n", seed, failed);
    std::fputs(text.c_str(), stdout);
    std::fputs(play.session().Summary().Format().c_str(), stdout);
    return failed.empty() ? 0 : 1;
}
