#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

// Stored kind codes; part of the file format.
enum Kind : int { KIND_INT = 0, KIND_FLOAT = 1, KIND_STRING = 2 };

// Bitwise for floats, so that 0 -> -0 counts as a change and NaN as no change.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

enum class OpenStatus { Ok, Damaged, Unusable };

struct OpenResult {
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
};

// Result codes that mean the bytes themselves are wrong, as opposed to a file we may not open or lock
// right now (another instance, permissions): only the former is moved aside.
bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

OpenResult Failure(sqlite3* db, int rc) {
    return {IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Unusable,
            db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

struct SqliteKeyValueStore::Impl {
    std::string path;
    std::string vfs;  // empty: the default file layer
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    std::unordered_map<std::string, Value> values;   // what the getters see
    std::unordered_map<std::string, Value> durable;  // what the file holds after the last flush
    // Every key written since the store opened, true while touched since the last flush: the entries
    // stay, so a record saved again and again allocates nothing.
    std::unordered_map<std::string, bool> dirty;
    int dirtyCount = 0;
    using Write = std::pair<const std::string*, const Value*>;  // the key and its value, null = delete
    std::vector<Write> writes;                                  // reused by every flush
    bool clearAll = false;                                      // DeleteAll since the last flush
    int lastWrites = 0;
    int failedFlushes = 0;  // in the current run of failures; 0 while flushes succeed

    ~Impl() { Close(); }

    void Close() {
        for (sqlite3_stmt** stmt : {&begin, &commit, &rollback, &upsert, &remove, &removeAll}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    void Open() {
        fs::path file(path);
        if (file.has_parent_path()) {
            std::error_code ec;
            fs::create_directories(file.parent_path(), ec);
            if (ec) {
                Log::Error(
                    fmt::format("Cannot create the folder of save file \"{}\" ({}); saved data is kept "
                                "in memory for this session only.",
                                path, ec.message()));
                return;
            }
        }
        OpenResult result = TryOpen();
        if (result.status == OpenStatus::Ok) return;
        Close();
        values.clear();
        durable.clear();
        if (result.status == OpenStatus::Unusable) {
            Log::Error(
                fmt::format("Cannot open save file \"{}\" ({}); saved data is kept in memory for this "
                            "session only.",
                            path, result.reason));
            return;
        }
        std::string movedTo;
        std::string moveError = MoveAside(movedTo);
        if (!moveError.empty()) {
            Log::Error(
                fmt::format("Save file \"{}\" is damaged ({}) and could not be moved aside to \"{}\" "
                            "({}); saved data is kept in memory for this session only.",
                            path, result.reason, movedTo, moveError));
            return;
        }
        Log::Error(
            fmt::format("Save file \"{}\" is damaged ({}); moved it to \"{}\" and started with empty "
                        "saved data.",
                        path, result.reason, movedTo));
        result = TryOpen();
        if (result.status != OpenStatus::Ok) {
            Close();
            values.clear();
            durable.clear();
            Log::Error(
                fmt::format("Cannot create a new save file \"{}\" ({}); saved data is kept in memory "
                            "for this session only.",
                            path, result.reason));
        }
    }

    OpenResult TryOpen() {
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 vfs.empty() ? nullptr : vfs.c_str());
        if (rc != SQLITE_OK) return Failure(db, rc);
        sqlite3_extended_result_codes(db, 1);
        // Another instance of the game may hold the file briefly.
        sqlite3_busy_timeout(db, 1000);

        // Garbage bytes only show up at the first read, so the check doubles as the format test. The full
        // check also compares every index with its table (the quick one does not), and costs little on a
        // save file of a few pages.
        std::string check;
        rc = SingleText("PRAGMA integrity_check", check);
        if (rc != SQLITE_OK) return Failure(db, rc);
        if (check != "ok") return {OpenStatus::Damaged, "integrity check: " + check};

        std::string mode;
        rc = SingleText("PRAGMA journal_mode=WAL", mode);
        if (rc != SQLITE_OK) return Failure(db, rc);
        if (mode != "wal")
            Log::Warning(fmt::format("Save file \"{}\" runs without WAL journal (mode {}).", path, mode));
        // NORMAL: a completed flush survives a crash of the game without a disk sync of its own; the
        // syncs come with the checkpoints (every few flushes, and when the game pauses or quits), so
        // only a power cut can lose the last instants. The journal is copied back into the file every
        // 32 pages and cut back afterwards, so it never grows into the free space of a nearly full
        // disk.
        rc = sqlite3_exec(db,
                          "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=32; "
                          "PRAGMA journal_size_limit=262144",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Failure(db, rc);

        OpenResult schema = CheckSchema();
        if (schema.status != OpenStatus::Ok) return schema;

        const char* sql[] = {"BEGIN IMMEDIATE",
                             "COMMIT",
                             "ROLLBACK",
                             "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)",
                             "DELETE FROM kv WHERE key = ?1",
                             "DELETE FROM kv"};
        sqlite3_stmt** stmts[] = {&begin, &commit, &rollback, &upsert, &remove, &removeAll};
        for (size_t i = 0; i < std::size(sql); ++i) {
            rc = sqlite3_prepare_v3(db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, stmts[i], nullptr);
            if (rc != SQLITE_OK) return Failure(db, rc);
        }
        return Load();
    }

    // Runs a statement that yields one text row.
    int SingleText(const char* sql, std::string& out) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc;
    }

    // A fresh file gets the table; a file with other tables, or a kv table of another shape, belongs to
    // something else and is treated as damaged.
    OpenResult CheckSchema() {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid", -1, &stmt,
                                    nullptr);
        if (rc != SQLITE_OK) return Failure(db, rc);
        std::vector<std::string> columns;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return Failure(db, rc);
        if (!columns.empty()) {
            if (columns == std::vector<std::string>{"key", "kind", "value"}) return {};
            return {OpenStatus::Damaged, "unexpected schema"};
        }
        std::string objects;
        rc = SingleText("SELECT count(*) FROM sqlite_master", objects);
        if (rc != SQLITE_OK) return Failure(db, rc);
        if (objects != "0") return {OpenStatus::Damaged, "unexpected schema"};
        rc = sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Failure(db, rc);
        return {};
    }

    OpenResult Load() {
        sqlite3_stmt* stmt = nullptr;
        // In row order, the later row of a key winning: a damaged key index can make a write add a
        // second row for a key instead of replacing the first, and the newer row is the one written last.
        int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv ORDER BY rowid", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return Failure(db, rc);
        int skipped = 0;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const void* keyBytes = sqlite3_column_blob(stmt, 0);
            std::string key(keyBytes ? static_cast<const char*>(keyBytes) : "",
                            static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
            int kind = sqlite3_column_int(stmt, 1);
            int type = sqlite3_column_type(stmt, 2);
            std::optional<Value> value;
            if (kind == KIND_INT && type == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                    value = static_cast<int>(v);
            } else if (kind == KIND_FLOAT && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
                value = static_cast<float>(sqlite3_column_double(stmt, 2));
            } else if (kind == KIND_FLOAT && type == SQLITE_NULL) {
                // SQLite stores a NaN as NULL.
                value = std::numeric_limits<float>::quiet_NaN();
            } else if (kind == KIND_STRING && type == SQLITE_TEXT) {
                const void* text = sqlite3_column_blob(stmt, 2);
                int bytes = sqlite3_column_bytes(stmt, 2);
                value = std::string(text ? static_cast<const char*>(text) : "", static_cast<size_t>(bytes));
            }
            if (!value) {
                ++skipped;
                continue;
            }
            values.insert_or_assign(key, *value);
            durable.insert_or_assign(std::move(key), std::move(*value));
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return Failure(db, rc);
        if (skipped > 0)
            Log::Warning(fmt::format("Save file \"{}\": ignored {} records of unknown kind.", path, skipped));
        return {};
    }

    // Moves the file (and its journal) to a new "<path>.corrupt-<UTC time>" name. Returns an error text,
    // empty on success; `to` is the chosen name either way.
    std::string MoveAside(std::string& to) {
        std::string base = path + ".corrupt-" + UtcStamp();
        to = base;
        for (int n = 2; Exists(to) || Exists(to + "-wal") || Exists(to + "-journal"); ++n) {
            if (n > 1000) return "no free name";
            to = fmt::format("{}-{}", base, n);
        }
        std::error_code ec;
        fs::rename(path, to, ec);
        if (ec) return ec.message();
        // A journal left next to the new file would be replayed into it, so it moves along (or goes).
        for (const char* suffix : {"-wal", "-journal"}) {
            std::string side = path + suffix;
            if (!Exists(side)) continue;
            fs::rename(side, to + suffix, ec);
            if (ec) fs::remove(side, ec);
            if (ec) return fmt::format("cannot remove \"{}\": {}", side, ec.message());
        }
        fs::remove(path + "-shm", ec);
        return {};
    }

    void Touch(const std::string& key) {
        if (!db) return;
        auto it = dirty.find(key);
        if (it == dirty.end()) it = dirty.emplace(key, false).first;
        if (!it->second) ++dirtyCount;
        it->second = true;
    }

    // SQLITE_OK when the statement ran, else its result code.
    int StepCode(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
    }

    int BindValue(const Value& value) {
        int rc = SQLITE_OK;
        if (const int* i = std::get_if<int>(&value)) {
            rc = sqlite3_bind_int(upsert, 2, KIND_INT);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            rc = sqlite3_bind_int(upsert, 2, KIND_FLOAT);
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            rc = sqlite3_bind_int(upsert, 2, KIND_STRING);
            if (rc == SQLITE_OK)
                rc = sqlite3_bind_text64(upsert, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        return rc;
    }

    void Flush() {
        lastWrites = 0;
        if (!db) return;
        // Only keys whose value differs from the file are written.
        writes.clear();
        for (const auto& [key, touched] : dirty) {
            if (!touched) continue;
            auto current = values.find(key);
            const Value* now = current == values.end() ? nullptr : &current->second;
            const Value* stored = nullptr;
            if (!clearAll) {
                auto it = durable.find(key);
                if (it != durable.end()) stored = &it->second;
            }
            if (!now && !stored) continue;
            if (now && stored && SameValue(*now, *stored)) continue;
            writes.emplace_back(&key, now);
        }
        bool wipe = clearAll && !durable.empty();
        if (writes.empty() && !wipe) {
            ClearDirty();
            clearAll = false;
            return;
        }

        int rc = Commit(wipe);
        if ((rc & 0xff) == SQLITE_FULL) {
            // The journal may be what fills the disk: copy it back into the file, cut it, and try once
            // more at once.
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            rc = Commit(wipe);
        }
        if (rc != SQLITE_OK) {
            // One line per run of failures, not one per attempt; the changes wait for the next flush.
            if (failedFlushes++ == 0)
                Log::Error(
                    fmt::format("Could not save to \"{}\" ({}); the changes are kept and saved as soon as it "
                                "works again.",
                                path, sqlite3_errstr(rc)));
            return;
        }
        if (failedFlushes > 0) {
            Log::Info(
                fmt::format("Saving to \"{}\" works again, after {} failed attempts.", path, failedFlushes));
            failedFlushes = 0;
        }

        if (clearAll) durable.clear();
        for (const auto& [key, value] : writes) {
            if (value)
                durable.insert_or_assign(*key, *value);
            else
                durable.erase(*key);
        }
        lastWrites = static_cast<int>(writes.size()) + (wipe ? 1 : 0);
        ClearDirty();
        clearAll = false;
    }

    // One transaction with the pending writes; rolled back as a whole on any failure. The result code.
    void ClearDirty() {
        if (dirtyCount == 0) return;
        for (auto& entry : dirty)
            entry.second = false;
        dirtyCount = 0;
    }

    int Commit(bool wipe) {
        int rc = StepCode(begin);
        if (rc == SQLITE_OK && wipe) rc = StepCode(removeAll);
        for (size_t i = 0; rc == SQLITE_OK && i < writes.size(); ++i) {
            const std::string& key = *writes[i].first;
            const Value* value = writes[i].second;
            sqlite3_stmt* stmt = value ? upsert : remove;
            rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (rc == SQLITE_OK && value) rc = BindValue(*value);
            if (rc == SQLITE_OK)
                rc = StepCode(stmt);
            else
                sqlite3_clear_bindings(stmt);
        }
        if (rc == SQLITE_OK) rc = StepCode(commit);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) StepCode(rollback);
        return rc;
    }

    // Copies the journal back into the file and cuts it to nothing; both are synced to the disk.
    void Checkpoint() {
        if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
};

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, std::string vfs)
    : _impl(std::make_unique<Impl>()) {
    _impl->path = std::move(path);
    _impl->vfs = std::move(vfs);
    _impl->Open();
}

// Deliberately no flush: only what Save() wrote survives, the same as after a crash.
SqliteKeyValueStore::~SqliteKeyValueStore() = default;

bool SqliteKeyValueStore::HasKey(const std::string& key) const {
    return _impl->values.count(key) != 0;
}

int SqliteKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float SqliteKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) {
    _impl->values.insert_or_assign(key, value);
    _impl->Touch(key);
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
    _impl->values.insert_or_assign(key, value);
    _impl->Touch(key);
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    _impl->values.insert_or_assign(key, value);
    _impl->Touch(key);
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    if (_impl->values.erase(key) != 0) _impl->Touch(key);
}

void SqliteKeyValueStore::DeleteAll() {
    _impl->values.clear();
    _impl->ClearDirty();
    if (_impl->db) _impl->clearAll = true;
}

void SqliteKeyValueStore::Flush() {
    _impl->Flush();
}

void SqliteKeyValueStore::Sync() {
    _impl->Checkpoint();
}

std::string SqliteKeyValueStore::DefaultPath() {
    // Relative XDG paths are invalid and ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/wintercamp/save.db";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/wintercamp/save.db";
    return "wintercamp/save.db";
}

const std::string& SqliteKeyValueStore::path() const {
    return _impl->path;
}
bool SqliteKeyValueStore::isMemoryOnly() const {
    return _impl->db == nullptr;
}
int SqliteKeyValueStore::lastSaveWriteCount() const {
    return _impl->lastWrites;
}
bool SqliteKeyValueStore::hasPendingChanges() const {
    return _impl->dirtyCount > 0 || _impl->clearAll;
}

}  // namespace eng
