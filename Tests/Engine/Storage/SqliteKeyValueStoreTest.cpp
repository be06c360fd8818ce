// The file store: what survives closing, crashes and damaged files.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Backends/Sqlite/SqliteDiskMeter.h"
#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"
#include "Tests/Engine/Storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;
using eng::SqliteKeyValueStore;
using storage_test::LogCapture;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::WriteBytes;

std::vector<std::string> CorruptFiles(const TempDir& dir, const std::string& base) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        if (name.rfind(base + ".corrupt-", 0) == 0 && name.find("-wal") == std::string::npos)
            out.push_back(entry.path().string());
    }
    return out;
}

TEST(SqliteKeyValueStoreTest, FlushedValuesSurviveReopenAndUnflushedOnesDoNot) {
    TempDir dir;
    // Missing parent folders are created.
    const std::string path = dir.File("deep/er/save.db");
    {
        SqliteKeyValueStore store(path);
        EXPECT_FALSE(store.isMemoryOnly());
        store.SetInt("level", 3);
        store.SetFloat("warmth", 0.75f);
        store.SetString("name", "캠프");
        store.SetInt("doomed", 1);
        store.Save();

        store.SetInt("level", 4);
        store.SetString("unsaved", "x");
        store.DeleteKey("doomed");
        // The destructor does not flush.
    }
    {
        SqliteKeyValueStore store(path);
        EXPECT_EQ(store.GetInt("level"), 3);
        EXPECT_EQ(store.GetFloat("warmth"), 0.75f);
        EXPECT_EQ(store.GetString("name"), "캠프");
        EXPECT_TRUE(store.HasKey("doomed"));
        EXPECT_FALSE(store.HasKey("unsaved"));

        store.DeleteAll();
        store.Save();
    }
    SqliteKeyValueStore store(path);
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_FALSE(store.HasKey("name"));
}

TEST(SqliteKeyValueStoreTest, FlushWritesOnlyKeysThatChanged) {
    TempDir dir;
    SqliteKeyValueStore store(dir.File("save.db"));
    for (int i = 0; i < 20; ++i)
        store.SetInt("k" + std::to_string(i), i);
    store.SetFloat("zero", 0.0f);
    store.Save();
    EXPECT_EQ(store.lastSaveWriteCount(), 21);

    store.Save();
    EXPECT_EQ(store.lastSaveWriteCount(), 0);

    store.SetInt("k0", 0);    // same value
    store.SetInt("k1", 100);  // changed
    store.SetInt("k2", 50);   // changed and back
    store.SetInt("k2", 2);
    store.SetFloat("zero", -0.0f);  // a different float, though equal in comparison
    store.DeleteKey("missing");
    store.Save();
    EXPECT_EQ(store.lastSaveWriteCount(), 2);

    // A key removed and restored to its stored value needs no write either.
    store.DeleteKey("k3");
    store.SetInt("k3", 3);
    store.Save();
    EXPECT_EQ(store.lastSaveWriteCount(), 0);

    store.DeleteAll();
    store.Save();
    EXPECT_EQ(store.lastSaveWriteCount(), 1);
    store.DeleteAll();
    store.Save();
    EXPECT_EQ(store.lastSaveWriteCount(), 0);
}

// The child writes and flushes set A, writes set B without flushing, and is killed.
TEST(SqliteKeyValueStoreTest, KillBetweenFlushesKeepsExactlyTheFirstFlush) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqliteKeyValueStore store(path);
        store.SetInt("gold", 10);
        store.SetString("record", R"({"day":1})");
        store.SetInt("removed later", 1);
        store.Save();
        store.SetInt("gold", 20);
        store.SetString("record", R"({"day":2})");
        store.SetInt("new", 1);
        store.DeleteKey("removed later");
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    SqliteKeyValueStore store(path);
    EXPECT_EQ(store.GetInt("gold"), 10);
    EXPECT_EQ(store.GetString("record"), R"({"day":1})");
    EXPECT_TRUE(store.HasKey("removed later"));
    EXPECT_FALSE(store.HasKey("new"));
}

// The child flushes generation after generation and reports each one; it is killed at an arbitrary
// moment, often inside a flush. The file must hold one whole generation, at least the last reported.
TEST(SqliteKeyValueStoreTest, KillDuringFlushesNeverMixesOrLosesAFlush) {
    constexpr int KEYS = 40;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        TempDir dir;
        const std::string path = dir.File("save.db");
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(pipeFds[0]);
            SqliteKeyValueStore store(path);
            for (int generation = 1;; ++generation) {
                for (int k = 0; k < KEYS; ++k)
                    store.SetInt("k" + std::to_string(k), generation);
                store.SetString("record", std::string(200 + generation % 50, 'a' + generation % 26));
                store.Save();
                if (write(pipeFds[1], &generation, sizeof generation) != sizeof generation) _exit(1);
            }
        }
        close(pipeFds[1]);
        int reported = 0;
        int generation = 0;
        // Let it run for a varying number of flushes, then kill without warning.
        while (reported < 3 + round * 7 &&
               read(pipeFds[0], &generation, sizeof generation) == sizeof generation)
            reported = generation;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        while (read(pipeFds[0], &generation, sizeof generation) == sizeof generation)
            reported = generation;
        close(pipeFds[0]);
        ASSERT_GT(reported, 0);

        SqliteKeyValueStore store(path);
        int stored = store.GetInt("k0", -1);
        // The flush under way when the kill came may or may not have completed.
        EXPECT_TRUE(stored == reported || stored == reported + 1) << stored << " vs " << reported;
        for (int k = 1; k < KEYS; ++k)
            EXPECT_EQ(store.GetInt("k" + std::to_string(k), -1), stored);
        EXPECT_EQ(store.GetString("record"), std::string(200 + stored % 50, 'a' + stored % 26));
    }
}

// A database of many pages, flushed and closed, as a damaged file's starting point.
std::string HealthyDatabaseBytes(const TempDir& dir) {
    const std::string path = dir.File("healthy.db");
    {
        SqliteKeyValueStore store(path);
        for (int i = 0; i < 300; ++i)
            store.SetString("key" + std::to_string(i), std::string(200, 'x'));
        store.Save();
    }
    std::string bytes = ReadBytes(path);
    fs::remove(path);
    return bytes;
}

struct DamageCase {
    const char* name;
    std::string (*make)(const TempDir&);
    int fewest, most;  // records that can still be recovered from it
};

// The healthy database with one of its table's leaf pages (after the first) overwritten.
std::string WithALeafPageDestroyed(const TempDir& dir) {
    std::string bytes = HealthyDatabaseBytes(dir);
    constexpr size_t kPage = 4096;
    int leaves = 0;
    for (size_t page = 1; (page + 1) * kPage <= bytes.size(); ++page) {
        if (bytes[page * kPage] != 0x0D || ++leaves < 3) continue;
        std::fill(bytes.begin() + static_cast<long>(page * kPage),
                  bytes.begin() + static_cast<long>((page + 1) * kPage), '\xA5');
        break;
    }
    return bytes;
}

const DamageCase DAMAGE_CASES[] = {
    {"garbage bytes", [](const TempDir&) { return std::string("this is not a database, just text\n"); }, 0,
     0},
    {"truncated database",
     [](const TempDir& dir) {
         std::string bytes = HealthyDatabaseBytes(dir);
         return bytes.substr(0, bytes.size() / 2);
     },
     60, 200},
    {"overwritten header",
     [](const TempDir& dir) {
         std::string bytes = HealthyDatabaseBytes(dir);
         for (size_t i = 0; i < 100; ++i)
             bytes[i] = static_cast<char>(i * 37);
         return bytes;
     },
     0, 0},
    {"one destroyed page", WithALeafPageDestroyed, 250, 299},
};

// The damaged file is set aside as it was; every row that can still be read is in the new file, and the
// one error line names both files and the number recovered.
TEST(SqliteKeyValueStoreTest, DamagedFileIsMovedAsideAndWhatCanBeReadIsRecovered) {
    for (const DamageCase& c : DAMAGE_CASES) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("save.db");
        const std::string damaged = c.make(dir);
        WriteBytes(path, damaged);

        LogCapture log;
        int recovered = 0;
        {
            SqliteKeyValueStore store(path);
            EXPECT_FALSE(store.isMemoryOnly());
            for (int i = 0; i < 300; ++i)
                if (store.GetString("key" + std::to_string(i)) == std::string(200, 'x')) ++recovered;
            EXPECT_GE(recovered, c.fewest);
            EXPECT_LE(recovered, c.most);
            store.SetInt("fresh", 1);
            store.Save();
        }
        std::vector<std::string> moved = CorruptFiles(dir, "save.db");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), damaged);

        std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find('"' + path + '"'), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find('"' + moved[0] + '"'), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("recovered " + std::to_string(recovered) + " records"), std::string::npos)
            << errors[0];

        // The new file holds what was recovered and is not taken for damaged again.
        SqliteKeyValueStore reopened(path);
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        if (recovered > 0) {
            EXPECT_TRUE(reopened.HasKey("key299") || reopened.HasKey("key0"));
        }
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

TEST(SqliteKeyValueStoreTest, EarlierMovedFilesAreNeverOverwritten) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    LogCapture log;
    for (const char* text : {"first garbage", "second garbage", "third garbage"}) {
        WriteBytes(path, text);
        SqliteKeyValueStore store(path);
    }
    std::vector<std::string> contents;
    for (const std::string& file : CorruptFiles(dir, "save.db"))
        contents.push_back(ReadBytes(file));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage", "third garbage"}));
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST(SqliteKeyValueStoreTest, UnusablePathFallsBackToMemoryWithOneError) {
    TempDir dir;
    WriteBytes(dir.File("plain-file"), "x");
    fs::create_directories(dir.File("a-folder"));
    const std::string paths[] = {
        dir.File("plain-file/save.db"),  // the parent cannot be created
        dir.File("a-folder"),            // a folder stands where the file should be
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        LogCapture log;
        SqliteKeyValueStore store(path);
        EXPECT_TRUE(store.isMemoryOnly());
        store.SetInt("a", 5);
        store.Save();
        EXPECT_EQ(store.GetInt("a"), 5);
        std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    }
    // Nothing was moved: the folder is not a damaged save file.
    EXPECT_TRUE(fs::is_directory(dir.File("a-folder")));
    EXPECT_TRUE(CorruptFiles(dir, "a-folder").empty());
}

TEST(SqliteKeyValueStoreTest, DefaultPathFollowsXdgDataHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/wintercamp/save.db"},
        {nullptr, "/home/u", "/home/u/.local/share/wintercamp/save.db"},
        {"", "/home/u", "/home/u/.local/share/wintercamp/save.db"},
        {"relative/dir", "/home/u", "/home/u/.local/share/wintercamp/save.db"},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    std::optional<std::string> oldXdg = saved("XDG_DATA_HOME");
    std::optional<std::string> oldHome = saved("HOME");
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(SqliteKeyValueStore::DefaultPath(), c.expected);
    }
    if (oldXdg)
        setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome)
        setenv("HOME", oldHome->c_str(), 1);
    else
        unsetenv("HOME");
}

// A crash inside a batch keeps none of it; the end of the batch flushes all of it.
TEST(SqliteKeyValueStoreTest, SavesInsideABatchReachTheFileTogetherAtItsEnd) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    for (bool crashInside : {true, false}) {
        SCOPED_TRACE(crashInside ? "killed inside the batch" : "batch ended");
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            SqliteKeyValueStore store(path);
            {
                eng::KeyValueStore::Batch outer(store);
                store.SetInt("backpack", 0);
                store.Save();
                {
                    eng::KeyValueStore::Batch inner(store);
                    store.SetInt("bank", 20);
                    store.Save();
                }
                if (crashInside) _exit(store.lastSaveWriteCount() == 0 ? 0 : 3);
            }
            _exit(store.lastSaveWriteCount() == 2 ? 0 : 4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        SqliteKeyValueStore restarted(path);
        EXPECT_EQ(restarted.GetInt("backpack", -1), crashInside ? -1 : 0);
        EXPECT_EQ(restarted.GetInt("bank"), crashInside ? 0 : 20);
    }
}

// A disk with little room: the journal stays small, a flush that finds the disk full keeps its changes,
// and they are saved once there is room again, with one line for the whole run of failures.
TEST(SqliteKeyValueStoreTest, ANearlyFullDiskNeverStopsSavingAndLosesNothing) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    eng::SqliteDiskMeter disk;
    LogCapture log;
    {
        SqliteKeyValueStore store(path, disk.name());
        // A save of about 12 KB, then a long session of small flushes within 720 KB of free space.
        for (int i = 0; i < 30; ++i)
            store.SetString("record" + std::to_string(i), std::string(400, 'r'));
        store.Save();
        disk.SetRoom(disk.bytesInUse() + 720 * 1024);
        for (int flush = 0; flush < 3000; ++flush) {
            store.SetInt("meat", flush);
            store.SetString("record" + std::to_string(flush % 30), std::string(400, 'a' + flush % 26));
            store.Save();
            ASSERT_FALSE(store.hasPendingChanges()) << "flush " << flush;
        }
        EXPECT_LT(fs::file_size(path + "-wal"), 400u * 1024);

        // Now the disk is full: flushes fail, the changes wait.
        disk.SetRoom(disk.bytesInUse());
        for (int attempt = 0; attempt < 50; ++attempt) {
            store.SetInt("gems", attempt);
            store.SetString("big" + std::to_string(attempt), std::string(8000, 'g'));
            store.Save();
        }
        EXPECT_TRUE(store.hasPendingChanges());
        EXPECT_EQ(store.GetInt("gems"), 49);
        disk.SetRoom(-1);
        store.Save();
        EXPECT_FALSE(store.hasPendingChanges());
    }
    std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("full"), std::string::npos) << errors[0];
    const auto recovered = std::count_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
        return line.first == eng::LogLevel::Info && line.second.find("works again") != std::string::npos;
    });
    EXPECT_EQ(recovered, 1);
    SqliteKeyValueStore restarted(path);
    EXPECT_EQ(restarted.GetInt("meat"), 2999);
    EXPECT_EQ(restarted.GetInt("gems"), 49);
    EXPECT_EQ(restarted.GetString("big49").size(), 8000u);
}

// A save that cannot be written from the start (a read-only disk, a full one) is still read and played;
// its changes wait, each flush tries again, and they reach the file once the disk takes them. The same on
// a real small disk: SqliteSmallDiskTest.
TEST(SqliteKeyValueStoreTest, ASaveThatCannotBeWrittenIsStillPlayedAndSavedOnceItCanBe) {
    const struct {
        const char* name;
        void (*limit)(eng::SqliteDiskMeter&);
        void (*lift)(eng::SqliteDiskMeter&);
    } cases[] = {
        {"read-only disk", [](eng::SqliteDiskMeter& d) { d.SetReadOnly(true); },
         [](eng::SqliteDiskMeter& d) { d.SetReadOnly(false); }},
        {"full disk", [](eng::SqliteDiskMeter& d) { d.SetRoom(d.bytesInUse()); },
         [](eng::SqliteDiskMeter& d) { d.SetRoom(-1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("save.db");
        eng::SqliteDiskMeter disk;
        {
            SqliteKeyValueStore store(path, disk.name());
            store.SetInt("GM_PlayerLevel", 7);
            store.Save();
        }
        LogCapture log;
        c.limit(disk);
        {
            SqliteKeyValueStore store(path, disk.name());
            EXPECT_FALSE(store.isMemoryOnly());
            EXPECT_EQ(store.GetInt("GM_PlayerLevel"), 7);
            for (int attempt = 0; attempt < 3; ++attempt) {
                store.SetInt("GM_PlayerLevel", 8 + attempt);
                store.SetString("HWL_Inventory_V1", std::string(6000, 'i'));
                store.Save();
                EXPECT_TRUE(store.hasPendingChanges());
                EXPECT_TRUE(store.isFailingToSave());
            }
            c.lift(disk);
            store.Save();
            EXPECT_FALSE(store.hasPendingChanges());
            EXPECT_FALSE(store.isFailingToSave());
        }
        EXPECT_EQ(log.Errors().size(), 1u);
        SqliteKeyValueStore reopened(path, disk.name());
        EXPECT_EQ(reopened.GetInt("GM_PlayerLevel"), 10);
        EXPECT_EQ(reopened.GetString("HWL_Inventory_V1").size(), 6000u);
    }
}

// A key index that misses a row passes the quick check, and later writes then add a second row for the
// key. The fixture holds such a file: its rank reads 5 from the stale row, though 19 was saved last. It
// is set aside, and its rows, read without the index, come back with the newer row winning.
TEST(SqliteKeyValueStoreTest, AFileWithADamagedIndexIsMovedAsideAndItsRowsRecovered) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    const char* source = std::getenv("WC_SOURCE_DIR");
    const std::string root = source ? source : ".";
    const std::string damaged = ReadBytes(root + "/Tests/Engine/Storage/stale-index.db");
    ASSERT_FALSE(damaged.empty());
    WriteBytes(path, damaged);
    LogCapture log;
    {
        SqliteKeyValueStore store(path);
        EXPECT_EQ(store.GetInt("GM_CurrentRank"), 19);
    }
    std::vector<std::string> moved = CorruptFiles(dir, "save.db");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), damaged);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("recovered"), std::string::npos) << log.Errors()[0];
    SqliteKeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("GM_CurrentRank"), 19);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace

namespace {

// A fixture file of the source tree.
std::string Fixture(const std::string& name) {
    const char* source = std::getenv("WC_SOURCE_DIR");
    return ReadBytes(std::string(source ? source : ".") + "/Tests/Engine/Storage/" + name);
}

// A file that is not a save of this game is never written to: it is set aside byte for byte as it was
// (not even switched to another journal mode), and the store starts empty in a new file.
TEST(SqliteKeyValueStoreTest, AnotherProgramsDatabaseIsSetAsideUnchanged) {
    // Another program's tables, and a table named like ours but of another shape.
    for (const char* fixture : {"other-program.db", "other-kv-shape.db"}) {
        SCOPED_TRACE(fixture);
        TempDir dir;
        const std::string path = dir.File("save.db");
        const std::string original = Fixture(fixture);
        ASSERT_FALSE(original.empty());
        WriteBytes(path, original);
        LogCapture log;
        {
            SqliteKeyValueStore store(path);
            EXPECT_FALSE(store.HasKey("GM_PlayerLevel"));
            store.SetInt("GM_PlayerLevel", 1);
            store.Save();
        }
        std::vector<std::string> moved = CorruptFiles(dir, "save.db");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), original);
        EXPECT_FALSE(fs::exists(moved[0] + "-wal"));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("not a save of this game"), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(SqliteKeyValueStore(path).GetInt("GM_PlayerLevel"), 1);
    }
}

// One store per file: a second one, in this process or another, reads and writes nothing and says why;
// the lock ends with its holder, also when the holder is killed.
TEST(SqliteKeyValueStoreTest, ASecondStoreOnTheSameFileIsKeptOut) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    LogCapture log;
    {
        SqliteKeyValueStore first(path);
        first.SetInt("wood", 10);
        first.Save();
        SqliteKeyValueStore second(path);
        EXPECT_TRUE(second.inUseByAnotherGame());
        EXPECT_FALSE(second.HasKey("wood"));
        second.SetInt("wood", 99);
        second.Save();
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("in use by another game"), std::string::npos) << log.Errors()[0];
        EXPECT_FALSE(first.inUseByAnotherGame());
    }
    EXPECT_EQ(SqliteKeyValueStore(path).GetInt("wood"), 10);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqliteKeyValueStore holder(path);
        if (write(ready[1], "x", 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_TRUE(SqliteKeyValueStore(path).inUseByAnotherGame());
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    SqliteKeyValueStore after(path);
    EXPECT_FALSE(after.inUseByAnotherGame());
    EXPECT_EQ(after.GetInt("wood"), 10);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
