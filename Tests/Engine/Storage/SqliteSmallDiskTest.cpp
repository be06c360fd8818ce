// The save file on a real small disk that fills up or turns read-only: the saved progress is still
// read, changes wait and are saved once the disk takes them again. Each case runs in a child process
// with a private mount of a small memory disk (root only; skipped elsewhere).
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"
#include "Tests/Engine/Storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;
using eng::SqliteKeyValueStore;

constexpr const char* kSkipped = "skipped: no private mounts here";

// Runs `body` in a child with a 512 KB memory disk mounted at `dir`; the child's answer is "" when
// every check held, else what failed.
std::string OnSmallDisk(const std::function<std::string(const std::string& dir)>& body) {
    const std::string dir = "/tmp/wc-small-disk-" + std::to_string(getpid());
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string answer;
        fs::create_directories(dir);
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0) {
            answer = kSkipped;
        } else {
            storage_test::LogCapture quiet;
            answer = body(dir);
        }
        if (write(fds[1], answer.data(), answer.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    std::string answer;
    char chunk[512];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
        answer.append(chunk, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::error_code ec;
    fs::remove(dir, ec);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child did not finish";
    return answer;
}

// A save of level 7 with some records, closed cleanly.
void WriteSave(const std::string& path) {
    SqliteKeyValueStore store(path);
    store.SetInt("GM_PlayerLevel", 7);
    for (int i = 0; i < 20; ++i)
        store.SetString("record" + std::to_string(i), std::string(500, 'r'));
    store.Save();
}

// Fills the disk until `free` bytes are left.
void LeaveFree(const std::string& dir, long long free) {
    struct statvfs st {};
    statvfs(dir.c_str(), &st);
    const long long room = static_cast<long long>(st.f_bavail) * static_cast<long long>(st.f_frsize);
    std::string filler(static_cast<size_t>(room > free ? room - free : 0), 'f');
    storage_test::WriteBytes(dir + "/filler", filler);
}

// Plays on the existing save, changes it, then frees the disk (or makes it writable) and checks that the
// change reaches the file.
std::string PlayChangeAndRecover(const std::string& path, const std::function<void()>& makeRoom) {
    {
        SqliteKeyValueStore store(path);
        if (store.isMemoryOnly()) return "the save was not read";
        if (store.GetInt("GM_PlayerLevel") != 7) return "the saved level was not read";
        store.SetInt("GM_PlayerLevel", 8);
        store.SetString("big", std::string(64 * 1024, 'b'));
        store.Save();
        if (!store.hasPendingChanges() || !store.isFailingToSave())
            return "a save that cannot fit looked saved";
        makeRoom();
        store.Save();
        if (store.hasPendingChanges() || store.isFailingToSave()) return "saving did not come back";
    }
    SqliteKeyValueStore reopened(path);
    if (reopened.GetInt("GM_PlayerLevel") != 8 || reopened.GetString("big").size() != 64 * 1024u)
        return "the change did not reach the file";
    return "";
}

TEST(SqliteSmallDisk, ANearlyFullDiskAtStartStillPlaysTheSaveAndSavesOnceThereIsRoom) {
    for (long long free : {0LL, 16 * 1024LL, 36 * 1024LL}) {
        SCOPED_TRACE(std::to_string(free) + " bytes free");
        const std::string answer = OnSmallDisk([free](const std::string& dir) {
            const std::string path = dir + "/save.db";
            WriteSave(path);
            LeaveFree(dir, free);
            return PlayChangeAndRecover(path, [&] { fs::remove(dir + "/filler"); });
        });
        if (answer == kSkipped) GTEST_SKIP() << answer;
        EXPECT_EQ(answer, "");
    }
}

TEST(SqliteSmallDisk, AReadOnlyDiskStillPlaysTheSaveAndSavesOnceItIsWritable) {
    const std::string answer = OnSmallDisk([](const std::string& dir) {
        const std::string path = dir + "/save.db";
        WriteSave(path);
        if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string(kSkipped);
        return PlayChangeAndRecover(path, [&] { mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, nullptr); });
    });
    if (answer == kSkipped) GTEST_SKIP() << answer;
    EXPECT_EQ(answer, "");
}

}  // namespace
