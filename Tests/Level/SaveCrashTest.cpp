// The game killed without warning at random moments, each run continuing the save the last one left:
// the save file always opens undamaged and holds every change the game had flushed (and, when the kill
// came during a flush, either all of that flush or none of it).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"
#include "Engine/Core/Log.h"
#include "Level/GameSession.h"
#include "Tests/Support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// A stored value as the report carries it: kind 'i', 'f' or 's', then its text (a float's bits).
struct Value {
    char kind = 's';
    std::string text;
    bool operator==(const Value&) const = default;
};
using Snapshot = std::map<std::string, std::optional<Value>>;  // nullopt: deleted

// The game's store in the child: a save file that reports every change over a pipe just before each
// flush ('P' ... 'E') and once the flush has completed ('F').
class ReportingStore : public eng::KeyValueStore {
public:
    // The descriptor is only borrowed: the store writes to it and leaves closing it to the end of
    // the child process.
    ReportingStore(const std::string& path, int fd) : _file(path), _fd(fd) {}

    bool HasKey(const std::string& key) const override { return _file.HasKey(key); }
    int GetInt(const std::string& key, int d) const override { return _file.GetInt(key, d); }
    float GetFloat(const std::string& key, float d) const override { return _file.GetFloat(key, d); }
    std::string GetString(const std::string& key, const std::string& d) const override {
        return _file.GetString(key, d);
    }
    void SetInt(const std::string& key, int v) override {
        _file.SetInt(key, v);
        // Keyed by name, so several writes to one key between flushes leave only the last, which
        // is also the only value the file can be asked for later.
        _pending[key] = Value{'i', std::to_string(v)};
    }
    void SetFloat(const std::string& key, float v) override {
        _file.SetFloat(key, v);
        uint32_t bits = 0;
        // The bits are reported instead of decimal text so that the comparison is exact: 1.0f has
        // the bits 0x3F800000 and travels as "1065353216".
        std::memcpy(&bits, &v, sizeof bits);
        _pending[key] = Value{'f', std::to_string(bits)};
    }
    void SetString(const std::string& key, const std::string& v) override {
        _file.SetString(key, v);
        _pending[key] = Value{'s', v};
    }
    void DeleteKey(const std::string& key) override {
        _file.DeleteKey(key);
        // The entry stays with no value instead of being erased, because the parent has to check
        // that the key is really gone from the file.
        _pending[key] = std::nullopt;
    }
    void DeleteAll() override { std::abort(); }  // the game never wipes its save while playing

protected:
    // The changes are announced before the save and confirmed after it. If the save came first, a
    // kill between the two could leave changes in the file that the parent had never heard of.
    // With nothing pending, neither message is sent.
    void Flush() override {
        if (_pending.empty()) return;
        std::string message = "P";
        for (const auto& [key, value] : _pending) {
            // A deletion also sends three fields, with an empty text, so the reader can take every
            // change in the same steps.
            Append(message, value ? std::string(1, value->kind) : "d");
            Append(message, key);
            Append(message, value ? value->text : "");
        }
        message += 'E';
        Send(message);
        _file.Save();
        // A save that did not go through sends no 'F' and keeps _pending, so the next announcement
        // repeats these changes together with the newer ones.
        if (_file.hasPendingChanges()) return;
        _pending.clear();
        Send("F");
    }

private:
    // A four-byte length in the machine's own byte order goes before the bytes, so keys and texts
    // may contain any character, 'E' and 'F' included. Both ends are one program split by fork, so
    // they agree on the order.
    static void Append(std::string& out, const std::string& field) {
        const uint32_t n = static_cast<uint32_t>(field.size());
        out.append(reinterpret_cast<const char*>(&n), sizeof n);
        out += field;
    }
    void Send(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            // A pipe may accept only part of the bytes, hence the loop. A failed write ends the
            // child with status 4, which the parent reports as the game stopping by itself.
            const ssize_t n = write(_fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) _exit(4);
            done += static_cast<size_t>(n);
        }
    }

    eng::SqliteKeyValueStore _file;
    int _fd;
    Snapshot _pending;
};

// The parent's reading of the reports: the state after the last completed flush, and the changes of a
// flush that had begun.
struct Reports {
    std::string buffer;
    Snapshot flushed;
    std::optional<Snapshot> begun;
    int flushes = 0;  // completed, over all runs

    // Takes every whole message off the front of the buffer.
    void Parse() {
        // `at` stays at the start of the first message not yet taken while `p` reads ahead. From a
        // whole P...E, an F and a cut-off P..., the first two are applied, flushes grows by one,
        // and the cut-off part stays in the buffer.
        size_t at = 0;
        while (at < buffer.size()) {
            if (buffer[at] == 'F') {
                ++flushes;
                if (begun)
                    for (auto& [key, value] : *begun)
                        flushed[key] = value;
                begun.reset();
                ++at;
                continue;
            }
            // 'P' (kind, key, text)* 'E'; stop at a message not yet whole.
            size_t p = at + 1;
            Snapshot changes;
            bool whole = false;
            while (p < buffer.size()) {
                // This byte is either the end mark or the first byte of a kind's length. A kind is
                // one character long, so that byte is 1 or 0 and can't be mistaken for 'E'.
                if (buffer[p] == 'E') {
                    whole = true;
                    ++p;
                    break;
                }
                std::string fields[3];
                bool ok = true;
                for (std::string& field : fields) {
                    uint32_t n = 0;
                    if (p + sizeof n > buffer.size()) {
                        ok = false;
                        break;
                    }
                    std::memcpy(&n, buffer.data() + p, sizeof n);
                    p += sizeof n;
                    if (p + n > buffer.size()) {
                        ok = false;
                        break;
                    }
                    field = buffer.substr(p, n);
                    p += n;
                }
                if (!ok) break;
                if (fields[0] == "d")
                    changes[fields[1]] = std::nullopt;
                else
                    changes[fields[1]] = Value{fields[0][0], fields[2]};
            }
            if (!whole) break;
            // Replacing an unconfirmed announcement loses nothing, since the store repeats its
            // unsaved changes in the next one.
            begun = std::move(changes);
            at = p;
        }
        buffer.erase(0, at);
    }
};

// Presence is checked before the value, because a missing integer would read as the fallback 0 and
// pass for a stored 0. A deleted key holds only when it is absent.
bool Holds(const eng::KeyValueStore& file, const std::string& key, const std::optional<Value>& value) {
    if (!value) return !file.HasKey(key);
    if (!file.HasKey(key)) return false;
    switch (value->kind) {
        case 'i':
            return std::to_string(file.GetInt(key, 0)) == value->text;
        case 'f': {
            const float f = file.GetFloat(key, 0.0f);
            uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            return std::to_string(bits) == value->text;
        }
        default:
            return file.GetString(key, "\x01") == value->text;
    }
}

// Only the keys named in the state are compared. An empty state therefore holds for any file,
// which covers a first run killed before its first flush completed.
bool HoldsAll(const eng::KeyValueStore& file, const Snapshot& state) {
    for (const auto& [key, value] : state)
        if (!Holds(file, key, value)) return false;
    return true;
}

// Runs in the forked child and leaves only through _exit, so the test runner's exit handlers and
// copied output buffers are not run a second time. Status 5 means the session did not start, 6
// that no kill came within 20 seconds.
[[noreturn]] void PlayUntilKilled(const std::string& path, int fd, uint32_t seed) {
    eng::Log::SetDefaultOutputEnabled(false);
    game::GameSession session;
    game::GameSession::Config config;
    const char* source = std::getenv("WC_SOURCE_DIR");
    config.level.dataDir = source ? std::string(source) + "/Data" : game::GameSession::DefaultDataDir();
    config.level.autoplay = true;
    config.seed = seed;
    config.store = std::make_shared<ReportingStore>(path, fd);
    std::string error;
    if (!session.Start(config, error)) _exit(5);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline)
        session.Step();
    _exit(6);
}

TEST(SaveCrash, KilledAtRandomMomentsTheSaveNeverLosesAFlushAndNeverBreaks) {
    const char* roundsText = std::getenv("WC_CRASH_ROUNDS");
    // Unset gives 8 rounds; zero, a negative number or text that is no number gives one.
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 8;
    const fs::path dir = fs::temp_directory_path() / ("wc-save-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "save.db").string();
    std::mt19937 random(20261230);
    // Lives across the rounds, because each run continues the same save and must still hold what
    // earlier runs flushed.
    Reports reports;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            PlayUntilKilled(path, fds[1], static_cast<uint32_t>(round + 1));
        }
        // The parent has to give up its copy of the write end, or the pipe would never report its
        // end and the draining loop after the kill would wait forever.
        close(fds[1]);
        // Once the game reports its first flush, play on for a random while, reading the reports as they
        // come, then kill without warning.
        const auto playFor = std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 400)(random));
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::optional<std::chrono::steady_clock::time_point> killAt;
        char chunk[65536];
        for (auto now = std::chrono::steady_clock::now(); now < (killAt ? *killAt : giveUp);
             now = std::chrono::steady_clock::now()) {
            pollfd pfd{fds[0], POLLIN, 0};
            // The 5 ms limit brings the loop back to its deadline even when the child is silent.
            if (poll(&pfd, 1, 5) <= 0) continue;
            const ssize_t n = read(fds[0], chunk, sizeof chunk);
            if (n <= 0) break;
            reports.buffer.append(chunk, static_cast<size_t>(n));
            // The clock starts at the first bytes: with playFor at 150 ms and bytes seen at 2000
            // ms, the kill comes at about 2150 ms. Until then only giveUp bounds the wait.
            if (!killAt) killAt = now + playFor;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself with status " << WEXITSTATUS(status);
        // Reports written just before the kill are still in the pipe. Left unread, a flush that
        // reached the file could look as if it had never been announced.
        for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
            reports.buffer.append(chunk, static_cast<size_t>(n));
        close(fds[0]);
        reports.Parse();

        test::LogCapture log;
        {
            eng::SqliteKeyValueStore file(path);
            ASSERT_FALSE(file.isMemoryOnly());
            // The two states allowed are the last flush and that flush with the begun one laid
            // over it. If a begun flush takes a from 5 to 7 and b from 1 to 2, a file with 5 and 1
            // or with 7 and 2 passes, but 7 and 1 matches neither.
            Snapshot next = reports.flushed;
            if (reports.begun)
                for (auto& [key, value] : *reports.begun)
                    next[key] = value;
            const bool atLastFlush = HoldsAll(file, reports.flushed);
            const bool atBegunFlush = reports.begun && HoldsAll(file, next);
            ASSERT_TRUE(atLastFlush || atBegunFlush) << "the file holds neither the last flush nor the next";
            // The next run continues from what the file holds.
            if (!atLastFlush) reports.flushed = std::move(next);
            reports.begun.reset();
            // A message cut off by the kill will never be finished, and its bytes would garble the
            // first message of the next run.
            reports.buffer.clear();
        }
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
        for (const auto& entry : fs::directory_iterator(dir))
            ASSERT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << "a damaged file was moved aside: " << entry.path();
    }
    EXPECT_GE(reports.flushes, rounds) << "the game hardly flushed";
    std::printf("%d runs killed, %d flushes checked\n", rounds, reports.flushes);
    fs::remove_all(dir);
}

}  // namespace
