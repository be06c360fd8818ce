// The executable as a player or a script starts it: exit statuses, the summary, and broken data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"
#include "Tests/App/ExecutableRun.h"
#include "Tests/App/LevelDriver.h"

namespace {

namespace fs = std::filesystem;

using app_test::Executable;
using app_test::Outcome;
using app_test::Start;

// Each run's scratch folder.
struct TempDir : app_test::TempDir {
    // The folder is named after the process, so two of these alive at once would share it and the
    // first to go would delete the other's files. Keep one per test, as a local.
    TempDir() : app_test::TempDir("wintercamp-test-") {}
};

TEST(Executable, BadArgumentsPrintTheUsageAndExitWithStatus2) {
    // Without the executable the shell itself would exit with 127, and every check below would
    // fail for a reason hard to see.
    ASSERT_TRUE(fs::exists(Executable())) << Executable();
    for (const char* args :
         {"--seconds soon", "--screenshot shot.png --headless --frames 3", "--language fr"}) {
        const Outcome run = Start(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.out.find("usage: wintercamp"), std::string::npos) << run.out;
    }
    // Usage that was asked for is a success, unlike usage printed for a bad argument.
    EXPECT_EQ(Start("--help").status, 0);
}

TEST(Executable, AHeadlessRunPrintsTheSummaryAndKeepsItsSave) {
    TempDir dir;
    const std::string save = (dir.path / "save.db").string();
    const Outcome first = Start("--headless --seconds 2 --reset --save " + save);
    ASSERT_EQ(first.status, 0) << first.out;
    // Two seconds in 60 frames means a headless step of 1/30 s. The line break at the end of each
    // key pins the whole value: "level: 1" alone would also be found in "level: 10".
    for (const char* key : {"game_seconds: 2.0\n", "frames: 60\n", "level: 1\n", "rank: 1\n",
                            "stages_bought: 0\n", "wood_banked: 0\n", "meat_banked: 0\n", "gems_banked: 0\n",
                            "kills: 0\n", "fire: out\n", "zones_open: 0\n"})
        EXPECT_NE(first.out.find(key), std::string::npos) << key << " in\n" << first.out;
    EXPECT_TRUE(fs::exists(save));
}

TEST(Executable, BrokenLevelDataIsOneMessageAndStatus2AndTheSaveIsUntouched) {
    TempDir dir;
    const fs::path data = dir.path / "Data";
    fs::create_directories(data);
    // The other tables are copied intact, so the level file is the only thing wrong in this
    // folder.
    for (const char* table : {"stats.csv", "rankup.csv"})
        fs::copy_file(fs::path(app_test::LevelDriver::DataDir()) / table, data / table);
    std::ifstream in(fs::path(app_test::LevelDriver::DataDir()) / "level.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The pattern follows the exact line break and indent of level.json. If that file is laid out
    // differently, the assertion below stops the test before anything is inserted.
    const std::string tree = "\"trees\": [\n    {\"position\": [";
    const size_t at = text.find(tree);
    ASSERT_NE(at, std::string::npos);
    // A position such as [1, 2, 3] becomes ["x", 1, 2, 3]. That is still well-formed JSON, so the
    // error has to come from the check of the values, which can name the path trees[0].position.
    text.insert(at + tree.size(), "\"x\", ");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(data / "level.json") << text;

    const std::string save = (dir.path / "save.db").string();
    // The second argument goes in front of the command, where the shell sets the variable for this
    // one run only.
    const Outcome run =
        Start("--headless --seconds 1 --reset --save " + save, "WC_DATA_DIR=" + data.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("level.json: trees[0].position: expected 3 numbers"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("game_seconds"), std::string::npos) << "nothing ran";
    EXPECT_FALSE(fs::exists(save)) << "a broken level never opens (or resets) the save";
}

TEST(Executable, ABrokenTextTableIsOneMessageAndStatus2AndTheSaveIsUntouched) {
    TempDir dir;
    const fs::path data = dir.path / "Data";
    fs::create_directories(data);
    for (const char* file : {"stats.csv", "rankup.csv", "level.json"})
        fs::copy_file(fs::path(app_test::LevelDriver::DataDir()) / file, data / file);
    // Again valid JSON with a wrong type: a number where a text belongs. The message must lead to
    // it by language and key.
    std::ofstream(data / "texts.json") << "{\"version\": 1,\n \"ko\": {\"death.title\": 7}}";

    const std::string save = (dir.path / "save.db").string();
    const Outcome run =
        Start("--headless --seconds 1 --reset --save " + save, "WC_DATA_DIR=" + data.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("texts.json: ko.death.title: expected a text"), std::string::npos) << run.out;
    // The run was given --reset and a save path, so a missing file shows that the texts are
    // checked before the save is opened.
    EXPECT_FALSE(fs::exists(save));
}

// A second game on a save that a game is playing says so and stops, and leaves the save alone.
TEST(Executable, ASecondGameOnTheSameSaveSaysSoAndExits) {
    TempDir dir;
    const std::string save = (dir.path / "save.db").string();
    {
        // This process holds the save open while the second game runs. The inner scope ends that
        // hold before the file is opened again for the last check.
        eng::SqliteKeyValueStore playing(save);
        playing.SetInt("GM_PlayerLevel", 7);
        // The 7 is saved before the second game starts with --reset, so a reset that got through
        // would lose it.
        playing.Save();
        const Outcome second = Start("--headless --seconds 1 --reset --save " + save);
        // A save in use gives status 1, which a script can tell from the 2 of bad arguments or
        // broken data.
        EXPECT_EQ(second.status, 1);
        EXPECT_NE(second.out.find("is in use by another game of Winter Camp"), std::string::npos)
            << second.out;
        EXPECT_EQ(second.out.find("game_seconds"), std::string::npos) << "nothing ran";
    }
    EXPECT_EQ(eng::SqliteKeyValueStore(save).GetInt("GM_PlayerLevel"), 7)
        << "the reset never reached the file";
}

}  // namespace
