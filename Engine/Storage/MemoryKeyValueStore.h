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
    // Counts the flush; nothing else to do in memory.
    void Save() override;

    // How many times Save() was called, so tests can see that an owner flushed.
    int saveCount() const { return _saveCount; }

private:
    std::unordered_map<std::string, std::variant<int, float, std::string>> _values;
    int _saveCount = 0;
};

}  // namespace eng
