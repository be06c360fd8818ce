/*
 * Turns text into JSON objects and back, and moves single members of an object into plain
 * variables without throwing. The readers go through Find() and then a kind check, and they assign
 * only once the value is known to fit, so the caller's variable keeps its default otherwise.
 * LoadRecord() and SaveRecord() join this to a KeyValueStore, where each record is one string
 * value.
 */
#include "Engine/Storage/Json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "Engine/Storage/KeyValueStore.h"

namespace eng::json {
namespace {

// Integer target from any JSON number; fractional or out-of-range numbers are refused rather than
// truncated or wrapped.
template <class Int>
bool ToInteger(const Json& value, Int& out) {
    // Must come before the next test: is_number_integer() is also true for unsigned values, and
    // one above the signed 64-bit range would wrap in get<std::int64_t>().
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_float()) {
        double v = value.get<double>();
        // Bounds as doubles: min is exact (a power of two), max + 1 is too.
        constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
        // For int this gives -2147483648 <= v < 2147483648. Taking hi from -lo works only for a
        // signed Int.
        constexpr double hi = -lo;
        // The range is checked before the cast because casting an out-of-range double to an
        // integer is undefined behaviour.
        if (!std::isfinite(v) || v != std::floor(v) || v < lo || v >= hi) return false;
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}

bool ToDouble(const Json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return true;
}

}  // namespace

std::optional<Json> Parse(std::string_view text) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const Json* Find(const Json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    // The pointer refers into obj, so it is valid only while obj lives and is not changed.
    return it == obj.end() ? nullptr : &*it;
}

void Read(const Json& obj, const char* key, int& out) {
    if (const Json* member = Find(obj, key)) ToInteger(*member, out);
}

void Read(const Json& obj, const char* key, long long& out) {
    if (const Json* member = Find(obj, key)) ToInteger(*member, out);
}

void Read(const Json& obj, const char* key, float& out) {
    const Json* member = Find(obj, key);
    double v = 0.0;
    if (!member || !ToDouble(*member, v)) return;
    // A finite double such as 1e39 is too large for a float, so it is refused here before the
    // narrowing cast.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return;
    out = static_cast<float>(v);
}

void Read(const Json& obj, const char* key, double& out) {
    const Json* member = Find(obj, key);
    if (member) ToDouble(*member, out);
}

void Read(const Json& obj, const char* key, bool& out) {
    const Json* member = Find(obj, key);
    if (member && member->is_boolean()) out = member->get<bool>();
}

void Read(const Json& obj, const char* key, std::string& out) {
    const Json* member = Find(obj, key);
    if (member && member->is_string()) out = member->get<std::string>();
}

bool LoadRecord(const KeyValueStore& store, const std::string& key, Json& out) {
    std::string text = store.GetString(key);
    // GetString() gives an empty string for a missing key and for one of another kind, so both end
    // here with out unchanged.
    if (text.empty()) return false;
    std::optional<Json> parsed = Parse(text);
    if (!parsed) return false;
    out = std::move(*parsed);
    return true;
}

void SaveRecord(KeyValueStore& store, const std::string& key, const Json& record, bool flush) {
    store.SetString(key, Dump(record));
    if (flush) store.Save();
}

}  // namespace eng::json
