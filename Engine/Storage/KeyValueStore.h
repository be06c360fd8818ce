#pragma once
// Persistent key-value store for settings and saved records.
#include <string>

namespace eng {

// Each key holds one value of one kind: int, float or string. Writes go to memory at once and become
// durable at Save() (the flush); a crash loses at most what was written since the last flush.
// Used from the main thread only.
class KeyValueStore {
public:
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

    // Flush: makes every write since the last flush durable, all together or not at all.
    virtual void Save() = 0;
};

}  // namespace eng
