// The balance report as a designer runs it: scripts/balance plays each seed in its own process, writes a
// timeline row per game minute, the moments and a picture per seed, and names every seed that misses a
// goal in its output and its exit status. A few game minutes miss the goals that need hours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Tests/App/ExecutableRun.h"

namespace {

// A file that can't be opened reads as an empty string, so a missing output shows up as a failed
// content check in the caller, not as an exception.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(BalanceReport, WritesEachSeedsFilesAndNamesTheSeedsThatMissAGoal) {
    app_test::TempDir dir("wc-balance-");
    // The report program is looked for beside the running test binary, so the working directory
    // doesn't matter for it. The script is different: without WC_SOURCE_DIR its path is relative
    // to the current folder.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "balance_report";
    const char* source = std::getenv("WC_SOURCE_DIR");
    const std::string script = std::string(source ? source : ".") + "/scripts/balance";
    // 0.05 hours is 3 game minutes, which fixes the three csv rows expected below. popen reads
    // only standard output, so stderr is folded into it.
    const std::string command = script + " --hours 0.05 --seeds 2 --out " + dir.path.string() + " --bin " +
                                program.string() + " 2>&1";
    std::string out;
    int status = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        // Reads to the end before pclose: closing early could kill the script on a later write and
        // spoil its exit status.
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        const int raw = pclose(pipe);
        // pclose gives a wait status, not an exit code. A script ended by a signal stays -1 and
        // can't pass for the 1 that means missed goals.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("FAILED seeds: 1 2"), std::string::npos) << out;
    EXPECT_NE(out.find("goal 2 FAILED: shop not empty at 0:03:00"), std::string::npos) << out;
    EXPECT_NE(out.find("goal 6 met"), std::string::npos) << out;

    for (const char* seed : {"seed-1", "seed-2"}) {
        std::istringstream csv(Read(dir.path / (std::string(seed) + ".csv")));
        std::string line;
        std::getline(csv, line);
        // Only the start and the end of the header are pinned, so columns may be added between
        // them.
        EXPECT_EQ(line.rfind("minute,level,rank,stages,campfire_level,zones_open,wood_banked,", 0), 0u)
            << line;
        EXPECT_NE(line.find(",deaths,lowest_health,fire_out_minutes,purchases,bot_goal"), std::string::npos);
        for (int minute = 1; minute <= 3; ++minute) {
            ASSERT_TRUE(std::getline(csv, line)) << seed;
            // The comma makes the whole number match: row 1 can't be taken for row 10.
            EXPECT_EQ(line.rfind(std::to_string(minute) + ",", 0), 0u) << line;
        }
        EXPECT_FALSE(std::getline(csv, line)) << line;
        EXPECT_EQ(Read(dir.path / (std::string(seed) + ".svg")).rfind("<svg", 0), 0u);
        EXPECT_NE(Read(dir.path / (std::string(seed) + "-moments.csv")).find(",stage,"), std::string::npos);
    }
}

TEST(BalanceReport, BadArgumentsAreRefusedWithTheUsage) {
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "balance_report";
    for (const char* args : {"--hours 0", "--hours x", "--seed -1", "--what"}) {
        FILE* pipe = popen((program.string() + " " + args + " 2>&1").c_str(), "r");
        ASSERT_TRUE(pipe);
        char buffer[512] = {};
        const size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
        const int raw = pclose(pipe);
        // Status 2 keeps a refused command line apart from the 1 of a run that missed its goals.
        EXPECT_EQ(WEXITSTATUS(raw), 2) << args;
        EXPECT_NE(std::string(buffer, n).find("usage: balance_report"), std::string::npos) << args;
    }
}

}  // namespace
