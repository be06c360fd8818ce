#pragma once
// Key-value store held only in memory (tests, and the fallback when no file can be used).
#include <string>
#include <unordered_map>
#include <variant>

#include "Engine/Storage/KeyValueStore.h"

namespace eng {

class MemoryKeyValueStore : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // How many flushes happened (a batch of Save() calls counts once), so tests can see that an owner
    // flushed.
    int saveCount() const { return _saveCount; }

protected:
    // Counts the flush; nothing else to do in memory.
    void Flush() override;

private:
    std::unordered_map<std::string, std::variant<int, float, std::string>> _values;
    int _saveCount = 0;
};

}  // namespace eng
