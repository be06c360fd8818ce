#pragma once
// Key-value store whose durable form is one snapshot text in a TextSlot (the browser's storage).
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "Engine/Storage/KeyValueStore.h"

namespace eng {

class TextSlot;

// Reads the slot once at construction; getters never touch it. Writes wait in memory until Save(),
// which writes every value as one text in one slot write, so the slot always holds one whole flush.
// A Save with nothing changed writes nothing. When a write fails (storage full or unavailable) the
// values stay in memory, one error line says so, and the next Save() tries again; one line says when
// saving works again. A stored text that is not a snapshot is kept aside (one error line names both
// places) and the store starts empty. A slot that cannot be read leaves the store empty with one error
// line and is never written over by it: each Save() reads the slot again first, and writes only once
// the slot turns out to hold nothing. The destructor does not flush.
class SnapshotKeyValueStore : public KeyValueStore {
public:
    explicit SnapshotKeyValueStore(std::unique_ptr<TextSlot> slot);
    ~SnapshotKeyValueStore() override;
    SnapshotKeyValueStore(const SnapshotKeyValueStore&) = delete;
    SnapshotKeyValueStore& operator=(const SnapshotKeyValueStore&) = delete;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    // Changes wait for a Save() that succeeds.
    bool hasPendingChanges() const { return _pending; }
    // True while writes fail, the slot could not be read, or it is kept from being written.
    bool isFailingToSave() const override;

protected:
    // Writes every value as one text in one slot write.
    void Flush() override;

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    bool MayWrite();
    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const;
    void Put(const std::string& key, Value value);

    std::unique_ptr<TextSlot> _slot;
    std::map<std::string, Value> _values;
    bool _pending = false;
    bool _failing = false;      // the last write failed (its line is logged once)
    bool _readRefused = false;  // the slot refused to be read; it is not written until it is read
};

}  // namespace eng
