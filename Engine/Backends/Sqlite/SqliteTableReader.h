#pragma once
// Reads the rows of the save file's table ("kv": key, kind, value) from an open connection.
#include <functional>
#include <string>
#include <variant>

struct sqlite3;

namespace eng {

class SqliteTableReader {
public:
    using Value = std::variant<int, float, std::string>;
    // Receives each usable row in row order; a key met again later replaces the earlier value (a
    // damaged key index can leave two rows for a key, and the newer row was written last).
    using Sink = std::function<void(std::string key, Value value)>;

    // Stored kind codes; part of the file format.
    enum Kind : int { KIND_INT = 0, KIND_FLOAT = 1, KIND_STRING = 2 };

    struct Outcome {
        int rc = 0;            // SQLITE_OK, or the code of the first failure (ReadAll only)
        int rows = 0;          // rows handed to the sink
        int unknownKinds = 0;  // rows skipped for a kind or value the store does not know
        bool damaged = false;  // ReadRemains: some part of the table could not be read
    };

    // Every row, stopping at the first failure.
    static Outcome ReadAll(sqlite3* db, const Sink& sink);
    // Every row that can still be read from a damaged file: past a part of the table that fails, it
    // looks for the next row id that reads and goes on from there. Reads the table itself, not its
    // key index.
    static Outcome ReadRemains(sqlite3* db, const Sink& sink);
};

}  // namespace eng
