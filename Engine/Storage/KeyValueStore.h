#pragma once
// Persistent key-value store for settings and saved records.
#include <string>

namespace eng {

// Each key holds one value of one kind: int, float or string. Writes go to memory at once and become
// durable at Save() (the flush); a crash loses at most what was written since the last flush.
// Used from the main thread only.
class KeyValueStore {
public:
    class Batch;

    virtual ~KeyValueStore() = default;

    // True when the key holds a value of any kind.
    virtual bool HasKey(const std::string& key) const = 0;

    // The stored value, or defaultValue when the key is missing or holds another kind.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;

    // Stores the value under key, replacing any value of any kind. Durable at the next Save().
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // Removes the key (no effect when missing). Durable at the next Save().
    virtual void DeleteKey(const std::string& key) = 0;
    // Removes every key. Durable at the next Save().
    virtual void DeleteAll() = 0;

    // Flush: makes every write since the last flush durable, all together or not at all. Inside a
    // Batch the flush waits for the end of the outermost batch, so a change spread over several
    // records becomes durable as one.
    void Save();
    // Save(), then makes what was flushed survive a power cut too, not only a crash of the game: for the
    // moments the application pauses or quits (outside any batch).
    void SaveAndSync();

    // True while saving does not work (storage full, refused or read-only): changes wait in memory and
    // the next Save() tries again. A store without a disk never fails.
    virtual bool isFailingToSave() const { return false; }

    // True while a Batch is open.
    bool inBatch() const { return _batchDepth > 0; }

protected:
    // Writes every change since the last flush in one transaction.
    virtual void Flush() = 0;
    // Makes what was flushed survive a power cut. Nothing to do for a store without a disk.
    virtual void Sync() {}

private:
    int _batchDepth = 0;
    bool _flushWanted = false;
};

// A scope in which Save() calls on the store coalesce into one flush at its end (when at least one was
// asked for). Scopes nest; only the outermost one flushes. Use it around every change that moves
// something from one record to another, so that no crash can keep one half of it.
class KeyValueStore::Batch {
public:
    explicit Batch(KeyValueStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    KeyValueStore& _store;
};

}  // namespace eng
