#include "Engine/Backends/Sqlite/SqliteTableReader.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace eng {
namespace {

// Columns: rowid, key, kind, value.
std::optional<SqliteTableReader::Value> Decode(sqlite3_stmt* stmt) {
    const int kind = sqlite3_column_int(stmt, 2);
    const int type = sqlite3_column_type(stmt, 3);
    if (kind == SqliteTableReader::KIND_INT && type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 3);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    } else if (kind == SqliteTableReader::KIND_FLOAT && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        return static_cast<float>(sqlite3_column_double(stmt, 3));
    } else if (kind == SqliteTableReader::KIND_FLOAT && type == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        return std::numeric_limits<float>::quiet_NaN();
    } else if (kind == SqliteTableReader::KIND_STRING && type == SQLITE_TEXT) {
        const void* text = sqlite3_column_blob(stmt, 3);
        const int bytes = sqlite3_column_bytes(stmt, 3);
        return std::string(text ? static_cast<const char*>(text) : "", static_cast<size_t>(bytes));
    }
    return std::nullopt;
}

// Reads rows with row id >= `from` until the end or a failure; `last` is the last row id read.
int ReadFrom(sqlite3_stmt* stmt, sqlite3_int64 from, const SqliteTableReader::Sink& sink,
             SqliteTableReader::Outcome& outcome, std::optional<sqlite3_int64>& last) {
    sqlite3_reset(stmt);
    sqlite3_bind_int64(stmt, 1, from);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        last = sqlite3_column_int64(stmt, 0);
        const void* keyBytes = sqlite3_column_blob(stmt, 1);
        std::string key(keyBytes ? static_cast<const char*>(keyBytes) : "",
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
        std::optional<SqliteTableReader::Value> value = Decode(stmt);
        if (!value) {
            ++outcome.unknownKinds;
            continue;
        }
        ++outcome.rows;
        sink(std::move(key), std::move(*value));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// True when a read starting at row id `from` gets past its first row (or finds none).
bool ReadsFrom(sqlite3_stmt* probe, sqlite3_int64 from) {
    sqlite3_reset(probe);
    sqlite3_bind_int64(probe, 1, from);
    const int rc = sqlite3_step(probe);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

sqlite3_int64 Plus(sqlite3_int64 a, sqlite3_int64 b) {
    return a > std::numeric_limits<sqlite3_int64>::max() - b ? std::numeric_limits<sqlite3_int64>::max()
                                                             : a + b;
}

const char* kRowsFrom = "SELECT rowid, key, kind, value FROM kv NOT INDEXED WHERE rowid >= ?1 ORDER BY rowid";

}  // namespace

SqliteTableReader::Outcome SqliteTableReader::ReadAll(sqlite3* db, const Sink& sink) {
    Outcome outcome;
    sqlite3_stmt* stmt = nullptr;
    outcome.rc = sqlite3_prepare_v2(db, kRowsFrom, -1, &stmt, nullptr);
    if (outcome.rc != SQLITE_OK) return outcome;
    std::optional<sqlite3_int64> last;
    outcome.rc = ReadFrom(stmt, std::numeric_limits<sqlite3_int64>::min(), sink, outcome, last);
    sqlite3_finalize(stmt);
    return outcome;
}

SqliteTableReader::Outcome SqliteTableReader::ReadRemains(sqlite3* db, const Sink& sink) {
    Outcome outcome;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_stmt* probe = nullptr;
    if (sqlite3_prepare_v2(db, kRowsFrom, -1, &stmt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT rowid FROM kv NOT INDEXED WHERE rowid >= ?1 ORDER BY rowid LIMIT 1",
                           -1, &probe, nullptr) != SQLITE_OK) {
        // Not even the table can be found: nothing to recover.
        outcome.damaged = true;
        sqlite3_finalize(stmt);
        sqlite3_finalize(probe);
        return outcome;
    }
    sqlite3_int64 from = std::numeric_limits<sqlite3_int64>::min();
    // Each damaged part costs at most 64 probes to get past and a few dozen more to find where the
    // readable rows after it start; the bound keeps a file damaged everywhere from taking long.
    for (int part = 0; part < 1000; ++part) {
        std::optional<sqlite3_int64> last;
        if (ReadFrom(stmt, from, sink, outcome, last) == SQLITE_OK) break;
        outcome.damaged = true;
        const sqlite3_int64 failedAt = last ? Plus(*last, 1) : from;
        // Jumps of doubling length until a read gets past the damage, then the lowest start between
        // the last two jumps that still reads.
        sqlite3_int64 bad = failedAt;
        std::optional<sqlite3_int64> good;
        for (int k = 0; k < 63 && !good; ++k) {
            const sqlite3_int64 at = Plus(failedAt, sqlite3_int64{1} << k);
            if (ReadsFrom(probe, at))
                good = at;
            else
                bad = at;
            if (at == std::numeric_limits<sqlite3_int64>::max()) break;
        }
        if (!good) break;
        while (*good - bad > 1) {
            const sqlite3_int64 mid = bad + (*good - bad) / 2;
            if (ReadsFrom(probe, mid))
                good = mid;
            else
                bad = mid;
        }
        from = *good;
    }
    sqlite3_finalize(stmt);
    sqlite3_finalize(probe);
    return outcome;
}

}  // namespace eng
