#include "Engine/Backends/Sqlite/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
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

#include "Engine/Backends/Sqlite/SaveFileLock.h"
#include "Engine/Backends/Sqlite/SqliteTableReader.h"
#include "Engine/Core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using Value = SqliteTableReader::Value;

// Bitwise for floats, so that 0 -> -0 counts as a change and NaN as no change.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

enum class OpenStatus { Ok, Damaged, NotOurs, Unusable };

struct OpenResult {
    OpenStatus status = OpenStatus::Ok;
    std::string reason;
};

// Result codes that mean the bytes themselves are wrong, as opposed to a file we may not open or lock
// right now (permissions, a full disk): only the former is moved aside.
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

bool NonEmptyFile(const std::string& p) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    return !ec && size > 0;
}

// The path as an SQLite file name URI, every byte outside the plain set escaped.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    return uri + "?" + query;
}

// Runs a statement that yields one text row.
int SingleText(sqlite3* db, const char* sql, std::string& out) {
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

// Ok with `fresh` set for a file without any table; NotOurs for other tables or a kv table of another
// shape. Reads only.
OpenResult CheckSchema(sqlite3* db, bool& fresh) {
    fresh = false;
    sqlite3_stmt* stmt = nullptr;
    int rc =
        sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Failure(db, rc);
    std::vector<std::string> columns;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(stmt, 0);
        columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Failure(db, rc);
    if (!columns.empty()) {
        if (columns == std::vector<std::string>{"key", "kind", "value"}) return {};
        return {OpenStatus::NotOurs, "a table of another shape"};
    }
    std::string objects;
    rc = SingleText(db, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return Failure(db, rc);
    if (objects != "0") return {OpenStatus::NotOurs, "tables of another program"};
    fresh = true;
    return {};
}

}  // namespace

struct SqliteKeyValueStore::Impl {
    std::string path;
    std::string vfs;  // empty: the default file layer
    std::optional<SaveFileLock> lock;
    sqlite3* db = nullptr;  // the writing connection; null until it opens (it is tried again at flushes)
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    // No file will be written this session: none can be used, or it could not be read and writing
    // would replace what it holds.
    bool memoryOnly = false;
    bool inUseByAnother = false;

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

    ~Impl() { CloseWriter(); }

    void CloseWriter() {
        for (sqlite3_stmt** stmt : {&begin, &commit, &rollback, &upsert, &remove, &removeAll}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    void GiveUp(const std::string& message) {
        CloseWriter();
        values.clear();
        durable.clear();
        memoryOnly = true;
        Log::Error(message + "; saved data is kept in memory for this session only.");
    }

    void Open() {
        fs::path file(path);
        if (file.has_parent_path()) {
            std::error_code ec;
            fs::create_directories(file.parent_path(), ec);
            if (ec) {
                GiveUp(fmt::format("Cannot create the folder of save file \"{}\" ({})", path, ec.message()));
                return;
            }
        }
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            GiveUp(fmt::format("Cannot open save file \"{}\" (a folder stands in its place)", path));
            return;
        }
        lock.emplace(path);
        if (lock->state() == SaveFileLock::State::HeldByAnother) {
            // Nothing of it is read or written here; the owner of this store decides what to tell the player.
            inUseByAnother = true;
            memoryOnly = true;
            Log::Error(
                fmt::format("Save file \"{}\" is in use by another game; this store neither reads nor "
                            "writes it.",
                            path));
            return;
        }
        bool recovered = false;
        if (Exists(path)) {
            int recoveredRows = 0;
            bool partly = false;
            OpenResult read = ReadExisting(recoveredRows, partly);
            if (read.status == OpenStatus::Unusable) {
                GiveUp(
                    fmt::format("Cannot read save file \"{}\" ({}); it is left as it is", path, read.reason));
                return;
            }
            if (read.status != OpenStatus::Ok) {
                if (!SetAside(read, recoveredRows, partly)) return;
                recovered = read.status == OpenStatus::Damaged;
            }
        }
        std::string reason;
        if (!OpenWriter(reason)) {
            NoteFailure(reason);
            return;
        }
        // What was recovered reaches the new file at once, not at the game's first save.
        if (recovered) Flush();
    }

    // Moves a file that cannot be used as it is out of the way, with one error line; false (after giving
    // up on files for this session) when it cannot be moved.
    bool SetAside(const OpenResult& read, int recoveredRows, bool partly) {
        std::string movedTo;
        std::string moveError = MoveAside(movedTo);
        if (!moveError.empty()) {
            GiveUp(fmt::format(
                "Save file \"{}\" cannot be used ({}) and could not be moved aside to \"{}\" ({})", path,
                read.reason, movedTo, moveError));
            return false;
        }
        if (read.status == OpenStatus::NotOurs) {
            values.clear();
            Log::Error(
                fmt::format("File \"{}\" is not a save of this game ({}); moved it, unchanged, to \"{}\" "
                            "and started with empty saved data.",
                            path, read.reason, movedTo));
        } else {
            Log::Error(
                fmt::format("Save file \"{}\" is damaged ({}); moved it to \"{}\" and recovered {} records{} "
                            "into a new save file.",
                            path, read.reason, movedTo, recoveredRows,
                            partly ? " (a part of it could not be read)" : ""));
        }
        return true;
    }

    // Reads the existing file without writing to it: its format, its health and its schema are checked
    // before anything is written. A file read here is left exactly as it was found. For a damaged file
    // `values` receives every row that could still be read.
    OpenResult ReadExisting(int& recoveredRows, bool& partly) {
        // Without a journal beside it the file alone holds everything: read it as a file that cannot
        // change (no locks, no index file), which works on a read-only disk and a full one. A journal
        // left by a crash is read back with the file: through an exclusive connection, which needs no
        // index file either (a full disk), else a plain read-only one (a read-only disk).
        const bool journal = NonEmptyFile(path + "-wal") || NonEmptyFile(path + "-journal");
        OpenResult result{OpenStatus::Unusable, "no way to read it"};
        const int attempts = journal ? 2 : 1;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            sqlite3* reader = nullptr;
            int rc;
            if (!journal) {
                rc = sqlite3_open_v2(FileUri(path, "mode=ro&immutable=1").c_str(), &reader,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                     vfs.empty() ? nullptr : vfs.c_str());
            } else if (attempt == 0) {
                rc = sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READWRITE,
                                     vfs.empty() ? nullptr : vfs.c_str());
                if (rc == SQLITE_OK) {
                    // The journal stays as it is for the writer; closing this reader must not fold it in.
                    sqlite3_db_config(reader, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                    rc = sqlite3_exec(reader, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
                }
            } else {
                rc = sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY,
                                     vfs.empty() ? nullptr : vfs.c_str());
            }
            if (rc == SQLITE_OK) {
                sqlite3_extended_result_codes(reader, 1);
                result = ReadWith(reader, recoveredRows, partly);
            } else {
                result = Failure(reader, rc);
            }
            sqlite3_close_v2(reader);
            if (result.status != OpenStatus::Unusable) break;
        }
        return result;
    }

    OpenResult ReadWith(sqlite3* reader, int& recoveredRows, bool& partly) {
        values.clear();
        durable.clear();
        auto keep = [this](std::string key, Value value) {
            values.insert_or_assign(std::move(key), std::move(value));
        };
        // Garbage bytes only show up at the first read, so the check doubles as the format test. The full
        // check also compares every index with its table (the quick one does not), and costs little on a
        // save file of a few pages.
        std::string check;
        int rc = SingleText(reader, "PRAGMA integrity_check", check);
        OpenResult result;
        if (rc != SQLITE_OK)
            result = Failure(reader, rc);
        else if (check != "ok")
            result = {OpenStatus::Damaged, "integrity check: " + check};
        if (result.status == OpenStatus::Ok) {
            bool fresh = false;
            result = CheckSchema(reader, fresh);
            if (result.status != OpenStatus::Ok || fresh) return result;
            const SqliteTableReader::Outcome read = SqliteTableReader::ReadAll(reader, keep);
            if (read.rc != SQLITE_OK) {
                result = Failure(reader, read.rc);
            } else {
                if (read.unknownKinds > 0)
                    Log::Warning(fmt::format("Save file \"{}\": ignored {} records of unknown kind.", path,
                                             read.unknownKinds));
                durable = values;
                return result;
            }
        }
        values.clear();
        if (result.status != OpenStatus::Damaged) return result;
        // Lets the reader past a page count that the file no longer has (a cut-off file); it writes
        // nothing by itself.
        sqlite3_exec(reader, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        const SqliteTableReader::Outcome remains = SqliteTableReader::ReadRemains(reader, keep);
        recoveredRows = static_cast<int>(values.size());
        partly = remains.damaged;
        // Everything recovered is written to the new file.
        for (const auto& entry : values)
            Touch(entry.first);
        return result;
    }

    // Opens the connection that writes, with its journal and the table. Exclusive locking keeps the
    // journal's index in memory, so no index file has to find room on a full disk. False with the
    // reason when the file cannot be written now.
    bool OpenWriter(std::string& reason) {
        auto fail = [&](int rc) {
            reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            CloseWriter();
            return false;
        };
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 vfs.empty() ? nullptr : vfs.c_str());
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_extended_result_codes(db, 1);
        // A file that can only be read opens anyway, read-only; that is no writer.
        if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY);
        rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        bool fresh = false;
        const OpenResult schema = CheckSchema(db, fresh);
        if (schema.status != OpenStatus::Ok) {
            // Only possible if the file changed since it was read; it is not written then.
            reason = schema.reason;
            CloseWriter();
            return false;
        }
        std::string mode;
        rc = SingleText(db, "PRAGMA journal_mode=WAL", mode);
        if (rc != SQLITE_OK) return fail(rc);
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
        if (rc != SQLITE_OK) return fail(rc);
        if (fresh) {
            rc = sqlite3_exec(db,
                              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                              nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return fail(rc);
        }
        const char* sql[] = {"BEGIN IMMEDIATE",
                             "COMMIT",
                             "ROLLBACK",
                             "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)",
                             "DELETE FROM kv WHERE key = ?1",
                             "DELETE FROM kv"};
        sqlite3_stmt** stmts[] = {&begin, &commit, &rollback, &upsert, &remove, &removeAll};
        for (size_t i = 0; i < std::size(sql); ++i) {
            rc = sqlite3_prepare_v3(db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, stmts[i], nullptr);
            if (rc != SQLITE_OK) return fail(rc);
        }
        return true;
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
        if (memoryOnly) return;
        auto it = dirty.find(key);
        if (it == dirty.end()) it = dirty.emplace(key, false).first;
        if (!it->second) ++dirtyCount;
        it->second = true;
    }

    // One line per run of failures, not one per attempt; the changes wait for the next flush.
    void NoteFailure(const std::string& reason) {
        if (failedFlushes++ == 0)
            Log::Error(
                fmt::format("Could not save to \"{}\" ({}); the changes are kept and saved as soon as it "
                            "works again.",
                            path, reason));
    }

    void NoteSuccess() {
        if (failedFlushes == 0) return;
        Log::Info(
            fmt::format("Saving to \"{}\" works again, after {} failed attempts.", path, failedFlushes));
        failedFlushes = 0;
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
            rc = sqlite3_bind_int(upsert, 2, SqliteTableReader::KIND_INT);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            rc = sqlite3_bind_int(upsert, 2, SqliteTableReader::KIND_FLOAT);
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            rc = sqlite3_bind_int(upsert, 2, SqliteTableReader::KIND_STRING);
            if (rc == SQLITE_OK)
                rc = sqlite3_bind_text64(upsert, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        return rc;
    }

    void Flush() {
        lastWrites = 0;
        if (memoryOnly) return;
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
            // Nothing waits any more, so nothing is failing to be saved.
            if (db) NoteSuccess();
            return;
        }

        // A file that could not be written before is tried again now.
        if (!db) {
            std::string reason;
            if (!OpenWriter(reason)) {
                NoteFailure(reason);
                return;
            }
        }
        int rc = Commit(wipe);
        if ((rc & 0xff) == SQLITE_FULL) {
            // The journal may be what fills the disk: copy it back into the file, cut it, and try once
            // more at once.
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            rc = Commit(wipe);
        }
        if (rc != SQLITE_OK) {
            NoteFailure(sqlite3_errstr(rc));
            return;
        }
        NoteSuccess();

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

    void ClearDirty() {
        if (dirtyCount == 0) return;
        for (auto& entry : dirty)
            entry.second = false;
        dirtyCount = 0;
    }

    // One transaction with the pending writes; rolled back as a whole on any failure. The result code.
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
    if (!_impl->memoryOnly) _impl->clearAll = true;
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
    return _impl->memoryOnly;
}
bool SqliteKeyValueStore::inUseByAnotherGame() const {
    return _impl->inUseByAnother;
}
bool SqliteKeyValueStore::isFailingToSave() const {
    return _impl->memoryOnly || _impl->db == nullptr || _impl->failedFlushes > 0;
}
int SqliteKeyValueStore::lastSaveWriteCount() const {
    return _impl->lastWrites;
}
bool SqliteKeyValueStore::hasPendingChanges() const {
    return _impl->dirtyCount > 0 || _impl->clearAll;
}

}  // namespace eng
