/*
 * Keeps values in one hash map of variants, so a key has a single value whose kind is that of its
 * last write. Setters and deletes act on the map directly, and a flush only increases a counter.
 */
#include "Engine/Storage/MemoryKeyValueStore.h"

namespace eng {

bool MemoryKeyValueStore::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

int MemoryKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // get_if gives null when the key holds another kind. Nothing is converted: a key written with
    // SetFloat() reads as the default here.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float MemoryKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryKeyValueStore::SetInt(const std::string& key, int value) {
    _values[key] = value;
}
void MemoryKeyValueStore::SetFloat(const std::string& key, float value) {
    _values[key] = value;
}
void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
}
void MemoryKeyValueStore::DeleteKey(const std::string& key) {
    _values.erase(key);
}
void MemoryKeyValueStore::DeleteAll() {
    _values.clear();
}
// Runs once per unbatched Save() or once per batch that asked for a save, even when no value
// changed.
void MemoryKeyValueStore::Flush() {
    ++_saveCount;
}

}  // namespace eng
