/*
 * Turns level JSON text into a LevelData, checking values as they are read. Parse fills a local
 * LevelData section by section through the Read functions, which share one Reader that does the
 * type and range checks and holds the fault text. Order matters: the map size comes first because
 * positions are checked against it, and zones come before trees and companions because those name
 * zone ids. The && chains stop at the first false, and Parse then copies the Reader's fault to the
 * caller.
 */
#include "Level/LevelDataLoader.h"

#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "Level/LevelData.h"
#include "Scripts/common/JsonDocument.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Walks the document and keeps the first fault; every check returns false once one is found.
class Reader {
public:
    explicit Reader(std::string_view source) : _source(source) {}

    // Returns false in every case, so a check can record its fault and bail out in one expression.
    // A repeated zone 2 in the second entry gives "level.json: zones[1].id: zone 2 twice". A new
    // check has to come through here before it returns false, or Parse would fail with an empty
    // error.
    bool Fail(const std::string& path, const std::string& message) {
        if (_error.empty()) _error = fmt::format("{}: {}: {}", _source, path, message);
        return false;
    }
    const std::string& error() const { return _error; }

    // Top-level members have an empty path, so "map" stays "map", while "camp" and "gemDeposit"
    // give "camp.gemDeposit".
    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
    }
    static std::string At(const std::string& path, size_t index) {
        return fmt::format("{}[{}]", path, index);
    }

    // The member, or null (with a fault when it is required).
    const Json* Member(const Json& object, std::string_view key, const std::string& path, bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(Join(path, key), "missing");
            return nullptr;
        }
        // The pointer refers into the parsed document, so it is valid only while the root in Parse
        // lives.
        return &*it;
    }

    bool Object(const Json& j, const std::string& path) {
        return j.is_object() || Fail(path, "expected an object");
    }
    bool Array(const Json& j, const std::string& path, size_t minCount) {
        if (!j.is_array()) return Fail(path, "expected a list");
        if (j.size() < minCount) return Fail(path, fmt::format("expected at least {} entries", minCount));
        return true;
    }

    bool Number(const Json& j, const std::string& path, float& out) {
        if (!j.is_number()) return Fail(path, "expected a number");
        // Read as a double so that the bound is tested before narrowing: 2000000 is refused here
        // and never reaches the float.
        const double v = j.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > 1e6) return Fail(path, "expected a finite number");
        out = static_cast<float>(v);
        return true;
    }
    // An absent optional member returns true with `out` untouched, so the default set in LevelData
    // stands: a tree without "scale" keeps 1. Both ends of the range are allowed. A value out of
    // range has already been written to `out` when this returns false, so callers must drop the
    // target then, as Parse does.
    bool Number(const Json& object, std::string_view key, const std::string& path, float& out, bool required,
                float min, float max) {
        const Json* j = Member(object, key, path, required);
        if (!j) return required ? false : true;
        if (!Number(*j, Join(path, key), out)) return false;
        if (out < min || out > max) return Fail(Join(path, key), fmt::format("expected {} to {}", min, max));
        return true;
    }
    // Treats an absent member like the number version, but writes `out` only after the range
    // check. A value such as 3.0 is refused, because the parser stores it as floating point.
    bool Int(const Json& object, std::string_view key, const std::string& path, int& out, bool required,
             int min, int max) {
        const Json* j = Member(object, key, path, required);
        if (!j) return required ? false : true;
        if (!j->is_number_integer()) return Fail(Join(path, key), "expected a whole number");
        // Unsigned numbers above the signed range would wrap into it.
        const bool huge =
            j->is_number_unsigned() && j->get<unsigned long long>() > static_cast<unsigned long long>(max);
        // An unsigned value above max is replaced by max + 1, which the range test then refuses.
        // With max 3, the text 18446744073709551615 becomes 4 instead of converting to -1.
        const long long v = huge ? static_cast<long long>(max) + 1 : j->get<long long>();
        if (v < min || v > max) return Fail(Join(path, key), fmt::format("expected {} to {}", min, max));
        out = static_cast<int>(v);
        return true;
    }
    bool String(const Json& object, std::string_view key, const std::string& path, std::string& out,
                bool required) {
        const Json* j = Member(object, key, path, required);
        if (!j) return required ? false : true;
        if (!j->is_string()) return Fail(Join(path, key), "expected a text");
        out = j->get<std::string>();
        return true;
    }

    // Three numbers, inside the map.
    bool Position(const Json& j, const std::string& path, eng::Vector3& out) {
        if (!j.is_array() || j.size() != 3) return Fail(path, "expected 3 numbers");
        float v[3];
        for (size_t i = 0; i < 3; ++i) {
            if (!j[i].is_number()) return Fail(path, "expected 3 numbers");
            if (!Number(j[i], path, v[i])) return false;
        }
        // The height v[1] is left out of this test, and the edges count as inside: on a map 120 m
        // wide, x = 60 passes and x = 60.5 fails.
        if (std::fabs(v[0]) > _halfX || std::fabs(v[2]) > _halfZ)
            return Fail(path, fmt::format("outside the {} x {} m map", _halfX * 2, _halfZ * 2));
        out = {v[0], v[1], v[2]};
        return true;
    }
    bool Position(const Json& object, std::string_view key, const std::string& path, eng::Vector3& out) {
        const Json* j = Member(object, key, path, true);
        return j && Position(*j, Join(path, key), out);
    }
    bool Points(const Json& j, const std::string& path, size_t minCount, std::vector<eng::Vector3>& out) {
        if (!Array(j, path, minCount)) return false;
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            eng::Vector3 p;
            if (!Position(j[i], At(path, i), p)) return false;
            out.push_back(p);
        }
        return true;
    }
    bool Polyline(const Json& j, const std::string& path, std::vector<eng::Vector3>& out) {
        return Points(j, path, 2, out);
    }

    // Must run before the first position is read: until then the halves stay at 1e6, the same
    // bound as in Number, so the map test would refuse nothing.
    void SetMap(float sizeX, float sizeZ) {
        _halfX = sizeX * 0.5f;
        _halfZ = sizeZ * 0.5f;
    }

private:
    std::string _source;
    std::string _error;
    float _halfX = 1e6f;
    float _halfZ = 1e6f;
};

// The list may be left out, which leaves `out` as it was, but once present it needs minCount
// entries: with minCount 1, an empty list is a fault while an absent one is not.
bool ReadPoints(Reader& r, const Json& object, std::string_view key, const std::string& path, size_t minCount,
                std::vector<eng::Vector3>& out) {
    const Json* j = r.Member(object, key, path, false);
    return !j || r.Points(*j, Reader::Join(path, key), minCount, out);
}

// An optional list of whole numbers from min to max.
bool ReadCounts(Reader& r, const Json& object, std::string_view key, const std::string& path, int min,
                int max, std::vector<int>& out) {
    const Json* j = r.Member(object, key, path, false);
    if (!j) return true;
    const std::string at = Reader::Join(path, key);
    if (!r.Array(*j, at, 1)) return false;
    out.clear();
    for (size_t i = 0; i < j->size(); ++i) {
        const Json& v = (*j)[i];
        // The type test comes first because get would cut a fraction such as 2.5 down to 2 and let
        // it through.
        if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
            return r.Fail(Reader::At(at, i), fmt::format("expected a whole number from {} to {}", min, max));
        out.push_back(static_cast<int>(v.get<long long>()));
    }
    return true;
}

// Zone 0 is known even when the list is empty; any other id must be in `zones`. With zones 1 and 2
// read, 3 is unknown.
bool KnownZone(const std::vector<LevelData::Zone>& zones, int id) {
    bool known = id == 0;
    for (const LevelData::Zone& zone : zones)
        known = known || zone.id == id;
    return known;
}

// With several faults, the earliest in this chain is reported, not the earliest in the text. The
// two point lists and the two count lists are optional; the other members are required.
bool ReadCamp(Reader& r, const Json& root, LevelData::Camp& camp) {
    const std::string path = "camp";
    const Json* j = r.Member(root, "camp", "", true);
    if (!j || !r.Object(*j, path)) return false;
    return r.Position(*j, "campfire", path, camp.campfire) &&
           r.Number(*j, "deliveryZoneRadius", path, camp.deliveryZoneRadius, true, 0.5f, 10.0f) &&
           r.Position(*j, "gemDeposit", path, camp.gemDeposit) &&
           r.Number(*j, "gemDepositRadius", path, camp.gemDepositRadius, true, 0.5f, 10.0f) &&
           r.Position(*j, "rescueStation", path, camp.rescueStation) &&
           ReadPoints(r, *j, "rescueSlots", path, 1, camp.rescueSlots) &&
           ReadPoints(r, *j, "parkingPoints", path, 0, camp.parkingPoints) &&
           r.Position(*j, "respawnPoint", path, camp.respawnPoint) &&
           r.Position(*j, "playerStart", path, camp.playerStart) &&
           ReadCounts(r, *j, "campfireWoodPerMinute", path, 1, 10000, camp.woodPerMinute) &&
           ReadCounts(r, *j, "campfireUpgradePlayerLevels", path, 1, 1000, camp.upgradePlayerLevels);
}

// Expects a fresh zone, because walls and spawn slots are appended, not replaced. Whether the id
// is unique is left to ReadZones.
bool ReadZone(Reader& r, const Json& j, const std::string& path, LevelData::Zone& zone) {
    if (!r.Object(j, path)) return false;
    if (!r.Int(j, "id", path, zone.id, true, 1, 3) || !r.String(j, "name", path, zone.name, false) ||
        !r.Int(j, "opensAtCampfireLevel", path, zone.opensAtCampfireLevel, true, 1, 3) ||
        !r.Position(j, "center", path, zone.center) ||
        !r.Number(j, "radius", path, zone.radius, true, 1.0f, 100.0f))
        return false;

    // A barrier is mandatory and needs at least two points, whereas "walls" may be absent or
    // empty; each wall it does hold needs two points as well.
    const Json* barrier = r.Member(j, "barrier", path, true);
    if (!barrier || !r.Polyline(*barrier, Reader::Join(path, "barrier"), zone.barrier)) return false;

    if (const Json* walls = r.Member(j, "walls", path, false)) {
        const std::string wallsPath = Reader::Join(path, "walls");
        if (!r.Array(*walls, wallsPath, 0)) return false;
        for (size_t i = 0; i < walls->size(); ++i) {
            std::vector<eng::Vector3> wall;
            if (!r.Polyline((*walls)[i], Reader::At(wallsPath, i), wall)) return false;
            zone.walls.push_back(std::move(wall));
        }
    }

    const Json* slots = r.Member(j, "spawnSlots", path, true);
    const std::string slotsPath = Reader::Join(path, "spawnSlots");
    if (!slots || !r.Array(*slots, slotsPath, 1)) return false;
    for (size_t i = 0; i < slots->size(); ++i) {
        eng::Vector3 p;
        if (!r.Position((*slots)[i], Reader::At(slotsPath, i), p)) return false;
        zone.spawnSlots.push_back(p);
    }
    if (!r.Position(j, "bossSlot", path, zone.bossSlot)) return false;

    return true;
}

bool ReadZones(Reader& r, const Json& root, std::vector<LevelData::Zone>& zones) {
    const Json* j = r.Member(root, "zones", "", true);
    if (!j || !r.Array(*j, "zones", 0)) return false;
    std::set<int> ids;
    for (size_t i = 0; i < j->size(); ++i) {
        LevelData::Zone zone;
        const std::string path = Reader::At("zones", i);
        if (!ReadZone(r, (*j)[i], path, zone)) return false;
        // insert tells through .second whether the id was new. As ReadZone limits ids to 1 to 3,
        // this also means that at most three zones can pass.
        if (!ids.insert(zone.id).second)
            return r.Fail(Reader::Join(path, "id"), fmt::format("zone {} twice", zone.id));
        zones.push_back(std::move(zone));
    }
    return true;
}

// Needs `zones` complete, since each tree's zone id is looked up there. A level without any tree
// is refused.
bool ReadTrees(Reader& r, const Json& root, const std::vector<LevelData::Zone>& zones,
               std::vector<LevelData::Tree>& trees) {
    const Json* j = r.Member(root, "trees", "", true);
    if (!j || !r.Array(*j, "trees", 1)) return false;
    for (size_t i = 0; i < j->size(); ++i) {
        const Json& t = (*j)[i];
        const std::string path = Reader::At("trees", i);
        LevelData::Tree tree;
        if (!r.Object(t, path) || !r.Position(t, "position", path, tree.position) ||
            !r.Number(t, "yaw", path, tree.yaw, false, -360.0f, 360.0f) ||
            !r.Number(t, "scale", path, tree.scale, false, 0.25f, 4.0f) ||
            !r.Int(t, "zone", path, tree.zone, false, 0, 3))
            return false;
        // Int allows 0 to 3, but a level may hold fewer zones: with only zones 1 and 2, a tree in
        // zone 3 passes the range check and fails here.
        if (!KnownZone(zones, tree.zone))
            return r.Fail(Reader::Join(path, "zone"), fmt::format("no zone {}", tree.zone));
        trees.push_back(tree);
    }
    return true;
}

bool ReadCompanions(Reader& r, const Json& root, const std::vector<LevelData::Zone>& zones,
                    std::vector<LevelData::Companion>& companions) {
    const Json* j = r.Member(root, "companions", "", false);
    if (!j) return true;
    if (!r.Array(*j, "companions", 0)) return false;
    std::set<std::string> ids;
    for (size_t i = 0; i < j->size(); ++i) {
        const Json& c = (*j)[i];
        const std::string path = Reader::At("companions", i);
        LevelData::Companion companion;
        if (!r.Object(c, path) || !r.String(c, "id", path, companion.id, true) ||
            !r.String(c, "type", path, companion.type, true) ||
            !r.Position(c, "position", path, companion.position) ||
            !r.Number(c, "yaw", path, companion.yaw, false, -360.0f, 360.0f) ||
            !r.Int(c, "zone", path, companion.zone, false, 0, 3) ||
            !r.Number(c, "rescueSeconds", path, companion.rescueSeconds, true, 0.0f, 86400.0f))
            return false;
        // String accepts "", so emptiness is tested separately, and before the uniqueness test, so
        // that a second blank id would not be reported as a repeat.
        if (companion.id.empty()) return r.Fail(Reader::Join(path, "id"), "empty");
        if (!ids.insert(companion.id).second)
            return r.Fail(Reader::Join(path, "id"), fmt::format("companion \"{}\" twice", companion.id));
        if (companion.type != "Woodcutter" && companion.type != "Hunter")
            return r.Fail(Reader::Join(path, "type"), "expected \"Woodcutter\" or \"Hunter\"");
        if (!KnownZone(zones, companion.zone))
            return r.Fail(Reader::Join(path, "zone"), fmt::format("no zone {}", companion.zone));
        companions.push_back(std::move(companion));
    }
    return true;
}

// Tags must be unique because LevelData::PoolSize returns the first match, so a second entry for a
// tag would never be used. A size of 0 is allowed and differs from having no entry: PoolSize then
// gives 0, not the caller's fallback.
bool ReadPools(Reader& r, const Json& root, std::vector<LevelData::Pool>& pools) {
    const Json* j = r.Member(root, "pools", "", true);
    if (!j || !r.Array(*j, "pools", 0)) return false;
    std::set<std::string> tags;
    for (size_t i = 0; i < j->size(); ++i) {
        const Json& p = (*j)[i];
        const std::string path = Reader::At("pools", i);
        LevelData::Pool pool;
        if (!r.Object(p, path) || !r.String(p, "tag", path, pool.tag, true) ||
            !r.Int(p, "size", path, pool.size, true, 0, 10000))
            return false;
        if (pool.tag.empty()) return r.Fail(Reader::Join(path, "tag"), "empty");
        if (!tags.insert(pool.tag).second)
            return r.Fail(Reader::Join(path, "tag"), fmt::format("pool \"{}\" twice", pool.tag));
        pools.push_back(std::move(pool));
    }
    return true;
}

}  // namespace

bool LevelDataLoader::Parse(std::string_view text, LevelData& out, std::string& error,
                            std::string_view source) {
    Json root;
    if (!JsonDocument::Parse(text, source, root, error)) return false;

    Reader r(source);
    LevelData data;
    if (!r.Object(root, "(top)")) {
        error = r.error();
        return false;
    }
    // Only version 1 passes, as the range is 1 to 1; the value is not used afterwards.
    int version = 0;
    bool ok = r.Int(root, "version", "", version, true, 1, 1) && r.String(root, "name", "", data.name, false);
    if (ok) {
        const Json* map = r.Member(root, "map", "", true);
        // size is null when "map" is missing, is not an object or has no "size"; each of these
        // cases has already recorded its fault.
        const Json* size = map && r.Object(*map, "map") ? r.Member(*map, "size", "map", true) : nullptr;
        ok = size != nullptr;
        // The count is tested before the entries are read, because indexing a const JSON array
        // past its end is undefined behaviour.
        if (ok &&
            (!size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number()))
            ok = r.Fail("map.size", "expected 2 numbers");
        if (ok)
            ok = r.Number((*size)[0], "map.size", data.mapSize.x) &&
                 r.Number((*size)[1], "map.size", data.mapSize.y);
        if (ok &&
            (data.mapSize.x < 10 || data.mapSize.y < 10 || data.mapSize.x > 2000 || data.mapSize.y > 2000))
            ok = r.Fail("map.size", "expected 10 to 2000 m per side");
        if (ok) r.SetMap(data.mapSize.x, data.mapSize.y);
    }
    ok = ok && ReadCamp(r, root, data.camp) && ReadZones(r, root, data.zones) &&
         ReadTrees(r, root, data.zones, data.trees) && ReadCompanions(r, root, data.zones, data.companions) &&
         ReadPools(r, root, data.pools);
    if (!ok) {
        error = r.error();
        return false;
    }
    // The only write to `out`, placed after the last check so that a failure at any section leaves
    // it alone.
    out = std::move(data);
    error.clear();
    return true;
}

bool LevelDataLoader::Load(const std::string& path, LevelData& out, std::string& error) {
    std::string text;
    if (!JsonDocument::Read(path, text, error)) return false;
    return Parse(text, out, error, JsonDocument::FileName(path));
}

}  // namespace game
