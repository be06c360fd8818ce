#pragma once
// Key-value store kept in an SQLite file (the game's save file).
#include <memory>
#include <string>

#include "Engine/Storage/KeyValueStore.h"

namespace eng {

// Opens (or creates) the file at construction and loads every value into memory; getters never touch
// the file. Writes wait in memory until Save(), which writes only the keys that changed, in one
// transaction: a crash of the game keeps exactly the last completed flush; a power cut may lose the
// flushes since the last sync (SaveAndSync(), and every few flushes). The destructor does NOT flush:
// closing without Save() behaves like a crash (the scene's Quit() flushes).
//
// The file is read before anything writes to it: its format, health and schema are checked first, so
// a file that is not a save of this game is never changed. A file that can be read but not written (a
// read-only disk, a disk too full to open it for writing) still gives its values; the changes wait,
// and every flush tries to open the file for writing again.
//
// A flush that fails (a full disk, a read-only file) keeps every change pending; the next flush tries
// again. One error line starts a run of failures and one information line ends it.
//
// One store per file: an advisory lock that ends with the process keeps a second store (of this or of
// another process) out; that one keeps values in memory only and writes nothing (inUseByAnotherGame).
//
// A damaged file is moved aside to "<path>.corrupt-<UTC time>" (never overwriting an earlier one), every
// row that can still be read goes into a new file, and one error line names both paths and how many
// records were recovered. A file of another program is moved aside unchanged and the store starts
// empty. A file that cannot be read at all is left alone and the store keeps values in memory only for
// this session (one error line).
class SqliteKeyValueStore : public KeyValueStore {
public:
    // `vfs` names the SQLite file layer to go through (tests: SqliteDiskMeter); empty = the default.
    explicit SqliteKeyValueStore(std::string path, std::string vfs = {});
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    // "$XDG_DATA_HOME/wintercamp/save.db", else "$HOME/.local/share/wintercamp/save.db".
    static std::string DefaultPath();

    const std::string& path() const;
    // True when no file will be written this session: values live for this session only.
    bool isMemoryOnly() const;
    // True when another store (of this or another process) holds the file; this one writes nothing.
    bool inUseByAnotherGame() const;
    // True while the file cannot be written: not opened for writing yet, the last flush failed, or
    // memory only.
    bool isFailingToSave() const override;
    // Records the last Save() wrote or deleted (a DeleteAll counts as one); 0 when nothing changed.
    int lastSaveWriteCount() const;
    // True while writes wait for a flush, also after a failed one.
    bool hasPendingChanges() const;

protected:
    // Writes the changes since the last flush in one transaction; on failure they stay pending.
    void Flush() override;
    // Copies the journal into the file and syncs both.
    void Sync() override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng
