#pragma once
// JSON records: parsing, writing and tolerant reading that never throws. Include only from the .cpp
// files that read or write records (nlohmann/json is slow to compile).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class KeyValueStore;
}

namespace eng::json {

// Members keep insertion order, so a record is written in declaration order.
using Json = nlohmann::ordered_json;

// The object in text; nullopt when the text does not parse or is not a JSON object.
std::optional<Json> Parse(std::string_view text);
// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string Dump(const Json& value);

// The member, or nullptr when obj is not an object or has no such member.
const Json* Find(const Json& obj, const char* key);

// Tolerant readers: a missing member, or one of the wrong kind, leaves `out` unchanged. Numbers convert
// between integer and floating kinds when the value fits: an integer target takes a floating member only
// when it is whole and in range (2.0 yes, 2.5 no); a float target takes any number within float range.
// bool and string targets take only booleans and strings.
void Read(const Json& obj, const char* key, int& out);
void Read(const Json& obj, const char* key, long long& out);
void Read(const Json& obj, const char* key, float& out);
void Read(const Json& obj, const char* key, double& out);
void Read(const Json& obj, const char* key, bool& out);
void Read(const Json& obj, const char* key, std::string& out);

// When the member is an array, replaces `out` with the elements `readElement(const Json&, T&) -> bool`
// accepts (each starting from a default T); a rejected element is skipped. Otherwise `out` is unchanged.
template <class T, class Fn>
void ReadArray(const Json& obj, const char* key, std::vector<T>& out, Fn&& readElement) {
    const Json* array = Find(obj, key);
    if (!array || !array->is_array()) return;
    std::vector<T> result;
    result.reserve(array->size());
    for (const Json& element : *array) {
        T item{};
        if (readElement(element, item)) result.push_back(std::move(item));
    }
    out = std::move(result);
}

// The record stored as a string under key; false when the key is missing, empty, not a string or does not
// parse as an object (the caller applies its own fallback).
bool LoadRecord(const KeyValueStore& store, const std::string& key, Json& out);
// Stores the record as compact text under key and, when flush is true, saves the store.
void SaveRecord(KeyValueStore& store, const std::string& key, const Json& record, bool flush = true);

}  // namespace eng::json
