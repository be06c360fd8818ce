#pragma once
// A layer between the save file and the disk, for tests and measurements: it counts the disk syncs the
// file store asks for and can make the disk look nearly full or read-only.
#include <memory>
#include <string>

namespace eng {

// Registers a file layer of its own at construction (removed at destruction); a SqliteKeyValueStore
// opened with `name()` goes through it. Main thread only; must outlive the stores that use it.
class SqliteDiskMeter {
public:
    SqliteDiskMeter();
    ~SqliteDiskMeter();
    SqliteDiskMeter(const SqliteDiskMeter&) = delete;
    SqliteDiskMeter& operator=(const SqliteDiskMeter&) = delete;

    // The layer's name, for the store's constructor.
    const std::string& name() const;
    // Disk syncs (fsync) asked for through this layer so far.
    int syncCount() const;
    // Bytes held by the files this layer has seen (the save file and its journal).
    long long bytesInUse() const;
    // From now on a write that would grow those files past `bytes` in total fails as on a full disk;
    // a negative value removes the limit.
    void SetRoom(long long bytes);
    // While on, the disk behaves as one mounted read-only: files open for reading only (a missing one
    // cannot be created) and writes fail.
    void SetReadOnly(bool readOnly);

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng
