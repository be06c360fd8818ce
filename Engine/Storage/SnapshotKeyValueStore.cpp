/*
 * Keeps all values in a sorted map, filled from the slot by the constructor and written back whole
 * as one JSON text by Flush(). Setters and deletes change only the map and mark it pending; the
 * mark is cleared only after a successful slot write. Whether writing is allowed depends on how
 * loading went: a slot that could not be read is tried again by MayWrite(), while a null slot
 * pointer means this session has given up writing for good. Getters work the same in all these
 * states.
 */
#include "Engine/Storage/SnapshotKeyValueStore.h"

#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "Engine/Core/Log.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/TextSlot.h"

namespace eng {
namespace {

// The snapshot: {"version": 1, "ints": {...}, "floats": {...}, "strings": {...}}; the three kinds
// apart, so each value comes back as the kind it was stored with.
constexpr int kSnapshotVersion = 1;

// JSON numbers cannot be infinite or not-a-number; such floats are written as these names.
float NonFinite(const std::string& name) {
    // Flush() writes the three names "inf", "-inf" and "nan"; the last needs no test, since
    // whatever is not an infinity becomes not-a-number.
    if (name == "inf") return std::numeric_limits<float>::infinity();
    if (name == "-inf") return -std::numeric_limits<float>::infinity();
    return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

SnapshotKeyValueStore::SnapshotKeyValueStore(std::unique_ptr<TextSlot> slot) : _slot(std::move(slot)) {
    Load();
}

SnapshotKeyValueStore::~SnapshotKeyValueStore() = default;

// Fills the map directly rather than through Put(), so loaded values do not count as pending and a
// save straight after loading writes nothing.
void SnapshotKeyValueStore::Load() {
    std::string text;
    std::string error;
    switch (_slot->Read(text, error)) {
        case TextSlot::ReadResult::Missing:
            return;
        case TextSlot::ReadResult::Unavailable:
            // What the slot holds is unknown; a write could replace the player's save with an empty game.
            Log::Error(
                fmt::format("Cannot read saved data from {} ({}); this session starts empty and does not "
                            "write over it.",
                            _slot->name(), error));
            // The slot is kept, unlike in the damaged case below, so that MayWrite() can read it
            // again at a later flush.
            _readRefused = true;
            return;
        case TextSlot::ReadResult::Found:
            break;
    }
    // The pointers taken below refer into this object, so it has to outlive the loops that use
    // them.
    const std::optional<json::Json> parsed = json::Parse(text);
    const json::Json* ints = parsed ? json::Find(*parsed, "ints") : nullptr;
    const json::Json* floats = parsed ? json::Find(*parsed, "floats") : nullptr;
    const json::Json* strings = parsed ? json::Find(*parsed, "strings") : nullptr;
    const json::Json* version = parsed ? json::Find(*parsed, "version") : nullptr;
    // All three groups must be present and be objects, even when empty, and the version must
    // match. A snapshot with version 2, or one without "floats", is treated as damaged as a whole
    // rather than loaded in part.
    const bool valid = version != nullptr && version->is_number_integer() && *version == kSnapshotVersion &&
                       ints != nullptr && ints->is_object() && floats != nullptr && floats->is_object() &&
                       strings != nullptr && strings->is_object();
    if (valid) {
        // Inside a valid snapshot a single value of the wrong kind is skipped, and the rest still
        // load.
        for (const auto& [key, value] : ints->items())
            if (value.is_number_integer()) _values[key] = value.get<int>();
        for (const auto& [key, value] : floats->items()) {
            if (value.is_number())
                _values[key] = value.get<float>();
            else if (value.is_string())
                _values[key] = NonFinite(value.get<std::string>());
        }
        for (const auto& [key, value] : strings->items())
            if (value.is_string()) _values[key] = value.get<std::string>();
        return;
    }
    std::string aside;
    // The copy is made before anything can be written. The damaged text itself stays in the slot
    // until the first successful flush replaces it.
    if (!_slot->KeepAside(text, aside, error)) {
        Log::Error(
            fmt::format("Saved data in {} is damaged and could not be kept aside ({}); this session "
                        "starts empty and will not overwrite it.",
                        _slot->name(), error));
        // Writing now would replace the only copy.
        _failing = true;
        // With no slot, MayWrite() refuses for the rest of the session. The log line above needs
        // the slot's name, so it has to come first.
        _slot.reset();
        return;
    }
    Log::Error(fmt::format("Saved data in {} is damaged; kept it in {} and started with empty saved data.",
                           _slot->name(), aside));
}

template <typename T>
T SnapshotKeyValueStore::Get(const std::string& key, const T& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // The kind must match exactly: after SetInt("a", 2), asking for a float under "a" gives the
    // default, not 2.0.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void SnapshotKeyValueStore::Put(const std::string& key, Value value) {
    _values[key] = std::move(value);
    // Set even when the new value equals the old one, so the next flush writes.
    _pending = true;
}

bool SnapshotKeyValueStore::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}
int SnapshotKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    return Get<int>(key, defaultValue);
}
float SnapshotKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}
std::string SnapshotKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get<std::string>(key, defaultValue);
}
void SnapshotKeyValueStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}
void SnapshotKeyValueStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void SnapshotKeyValueStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}
void SnapshotKeyValueStore::DeleteKey(const std::string& key) {
    // Deleting a missing key changes nothing and so causes no slot write.
    if (_values.erase(key) != 0) _pending = true;
}
void SnapshotKeyValueStore::DeleteAll() {
    _values.clear();
    _pending = true;
}

// A slot that refused the first read is read again before any write: when it turns out to hold
// nothing, writing is safe from then on; when it holds a save, this session (which started without it)
// never replaces it.
bool SnapshotKeyValueStore::MayWrite() {
    // The slot was dropped for good, either after a damaged text that could not be kept aside or
    // after a late read that found a save.
    if (!_slot) return false;
    if (!_readRefused) return true;
    std::string text;
    std::string error;
    switch (_slot->Read(text, error)) {
        case TextSlot::ReadResult::Unavailable:
            return false;
        case TextSlot::ReadResult::Missing:
            // Cleared once, so later flushes skip this extra read.
            _readRefused = false;
            Log::Info(fmt::format("Saved data in {} can be read now and there is none; saving starts.",
                                  _slot->name()));
            return true;
        case TextSlot::ReadResult::Found:
            break;
    }
    Log::Error(
        fmt::format("Saved data in {} can be read now, but this session started without it; it is kept as "
                    "it is and this session is not saved (reload the page to play it).",
                    _slot->name()));
    // Dropped after its name was logged. Later flushes stop at the first test above, so the
    // message appears only once.
    _slot.reset();
    return false;
}

bool SnapshotKeyValueStore::isFailingToSave() const {
    return _failing || _readRefused || !_slot;
}

void SnapshotKeyValueStore::Flush() {
    // Pending is tested first, so a save with nothing to write neither reads the slot again nor
    // logs anything.
    if (!_pending || !MayWrite()) return;
    json::Json ints = json::Json::object();
    json::Json floats = json::Json::object();
    json::Json strings = json::Json::object();
    // The map iterates in key order and the JSON objects keep insertion order, so the same values
    // always give the same text.
    for (const auto& [key, value] : _values) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // The JSON library would write a non-finite number as null, which Load() would skip.
            // Positive infinity is therefore stored as the string "inf" and read back through
            // NonFinite().
            if (std::isfinite(*f))
                floats[key] = *f;
            else
                floats[key] = std::isnan(*f) ? "nan" : (*f > 0 ? "inf" : "-inf");
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    json::Json snapshot = json::Json::object();
    snapshot["version"] = kSnapshotVersion;
    snapshot["ints"] = std::move(ints);
    snapshot["floats"] = std::move(floats);
    snapshot["strings"] = std::move(strings);
    std::string error;
    if (!_slot->Write(json::Dump(snapshot), error)) {
        // Only the first failure in a row is logged. The pending mark stays set, so the next save
        // builds the snapshot again from the current values.
        if (!_failing)
            Log::Error(
                fmt::format("Cannot save to {} ({}); progress is kept in memory and saving is "
                            "tried again at the next save.",
                            _slot->name(), error));
        _failing = true;
        return;
    }
    // Tested before the flag is cleared, so the message appears once, after a run of failures.
    if (_failing) Log::Info(fmt::format("Saving to {} works again.", _slot->name()));
    _failing = false;
    _pending = false;
}

}  // namespace eng
