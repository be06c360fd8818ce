/*
 * Keeps one save document for the whole process and moves it to and from a string store as JSON.
 * StartUp connects the scene's clock and store, loads, and arranges a save on quitting. After that
 * the setters change the document and mark it dirty, and Tick saves once the autosave time has
 * passed. Features exchange their state with the document through the two events around loading
 * and saving.
 */
#include "Scripts/save/SaveGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "Engine/App/Application.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Storage/Json.h"
#include "Scripts/save/PlayerPrefsSaveProvider.h"

namespace game {

eng::Event<GameSaveData&> SaveGame::OnAfterLoad;
eng::Event<GameSaveData&> SaveGame::OnBeforeSave;

namespace {

using eng::json::Json;

// No map has anywhere near this many zones: a larger index is refused rather than growing the list
// without bound (or overflowing index + 1).
constexpr int kMaxZoneFlags = 4096;

struct State {
    // Never null: UseProvider ignores null and Attach builds a new one, so Load and Save use it
    // unchecked. This first one has no store.
    std::shared_ptr<ISaveProvider> provider = std::make_shared<PlayerPrefsSaveProvider>();
    bool providerChosen = false;  // UseProvider was called: the scene's store does not replace it
    GameSaveData data;
    bool dirty = false;
    float interval = 60.0f;
    double nextAutosave = 0;
    const eng::GameTime* time = nullptr;  // the attached scene's clocks
    bool started = false;
};

State& S() {
    static State state;
    return state;
}

eng::StaticReset::Entry resetState{[] {
    // A fresh State also clears started, so the next StartUp loads and registers its quit handler
    // again.
    S() = State{};
    SaveGame::OnAfterLoad.Clear();
    SaveGame::OnBeforeSave.Clear();
}};

double RealNow() {
    return S().time ? S().time->realtimeAsDouble() : 0.0;
}

double UtcNow() {
    return S().time ? S().time->UtcNowSeconds() : eng::SystemUtcClock().NowSeconds();
}

// --- the document as JSON ---
// Each record lists its members once, in declaration order; writing and tolerant reading both walk that
// list, so the two can never disagree.

template <class V>
void Members(V& v, GameSaveData::PlayerStats& s) {
    // The key strings are the saved format: after renaming one, old saves no longer match and the
    // member reads as its default.
    v("maxHp", s.maxHp);
    v("attack", s.attack);
    v("moveSpeed", s.moveSpeed);
    v("defense", s.defense);
}
template <class V>
void Members(V& v, GameSaveData::PlayerBlock& p) {
    v("level", p.level);
    v("exp", p.exp);
    v("rank", p.rank);
    v("invWood", p.invWood);
    v("invMeat", p.invMeat);
    v("invGem", p.invGem);
    v("backpackWood", p.backpackWood);
    v("backpackMeat", p.backpackMeat);
    v("backpackGem", p.backpackGem);
    v("stats", p.stats);
}
template <class V>
void Members(V& v, GameSaveData::CampfireBlock& c) {
    v("level", c.level);
    v("isLit", c.isLit);
    v("currentFuel", c.currentFuel);
    v("zoneOpenFlags", c.zoneOpenFlags);
}
template <class V>
void Members(V& v, GameSaveData::BossState& b) {
    v("id", b.id);
    v("spawned", b.spawned);
}
template <class V>
void Members(V& v, GameSaveData::CompanionState& c) {
    v("id", c.id);
    v("unlocked", c.unlocked);
}
template <class V>
void Members(V& v, GameSaveData::WorldBlock& w) {
    v("bosses", w.bosses);
    v("companions", w.companions);
}
template <class V>
void Members(V& v, GameSaveData& d) {
    v("version", d.version);
    v("lastSavedUtcIso8601", d.lastSavedUtcIso8601);
    v("player", d.player);
    v("campfire", d.campfire);
    v("world", d.world);
}

// A type that is neither scalar nor a vector is treated as a record and needs its own Members
// overload.
template <class T>
constexpr bool kScalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

struct Writer {
    Json out = Json::object();

    template <class T>
    static Json Value(T& value) {
        if constexpr (kScalar<T>) {
            return Json(value);
        } else {
            Writer nested;
            Members(nested, value);
            return std::move(nested.out);
        }
    }
    template <class T>
    static Json Value(std::vector<T>& list) {
        Json array = Json::array();
        for (auto&& element : list) {
            T copy = element;  // vector<bool> hands out proxies
            array.push_back(Value(copy));
        }
        return array;
    }
    template <class T>
    void operator()(const char* key, T& value) {
        out[key] = Value(value);
    }
};

struct Reader {
    const Json& in;

    // A member missing, or of the wrong kind, keeps its default.
    template <class T>
    static bool Value(const Json& json, T& value) {
        // Used for list elements. A non-boolean flag still reports success: its position is the
        // zone index, and dropping it would shift the later zones.
        if constexpr (std::is_same_v<T, bool>) {
            if (json.is_boolean()) value = json.get<bool>();
            return true;
        } else {
            if (!json.is_object()) return false;
            Reader nested{json};
            Members(nested, value);
            return true;
        }
    }
    template <class T>
    void operator()(const char* key, T& value) {
        if constexpr (kScalar<T>) {
            eng::json::Read(in, key, value);
        } else if (const Json* member = eng::json::Find(in, key); member && member->is_object()) {
            Reader nested{*member};
            Members(nested, value);
        }
    }
    template <class T>
    void operator()(const char* key, std::vector<T>& list) {
        eng::json::ReadArray(in, key, list,
                             [](const Json& element, T& item) { return Value(element, item); });
    }
};

Json ToJson(GameSaveData& d) {
    Writer writer;
    Members(writer, d);
    return std::move(writer.out);
}

GameSaveData FromJson(const Json& in) {
    GameSaveData d;
    Reader reader{in};
    Members(reader, d);
    return d;
}

// The first match wins, and the pointer goes stale when the list grows.
template <class T>
T* FindById(std::vector<T>& list, const std::string& id) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return e.id == id; });
    return it == list.end() ? nullptr : &*it;
}

template <class T>
T& FindOrAppend(std::vector<T>& list, const std::string& id) {
    if (T* found = FindById(list, id)) return *found;
    list.push_back(T{});
    list.back().id = id;
    return list.back();
}

}  // namespace

// Changing the document through this reference does not mark it dirty; without SetDirty, Tick
// won't save it.
GameSaveData& SaveGame::Data() {
    return S().data;
}

// Call this before StartUp if the document is to be loaded from the provider, since nothing is
// reloaded here.
void SaveGame::UseProvider(std::shared_ptr<ISaveProvider> provider) {
    if (!provider) return;
    S().provider = std::move(provider);
    S().providerChosen = true;
}

void SaveGame::SetAutosaveInterval(float seconds) {
    // NaN and infinity fall back to the minimum, as smaller values do, and the countdown restarts
    // from now.
    S().interval = std::max(kMinAutosaveInterval, std::isfinite(seconds) ? seconds : kMinAutosaveInterval);
    S().nextAutosave = RealNow() + S().interval;
}

float SaveGame::AutosaveInterval() {
    return S().interval;
}

double SaveGame::NextAutosaveTime() {
    return S().nextAutosave;
}

bool SaveGame::IsDirty() {
    return S().dirty;
}

void SaveGame::Attach(eng::Scene& scene) {
    S().time = &scene.time();
    if (!S().providerChosen) S().provider = std::make_shared<PlayerPrefsSaveProvider>(scene.sharedStore());
}

void SaveGame::StartUp(eng::Scene& scene) {
    // The flag keeps a later call from reloading over live progress and from adding a second quit
    // handler.
    if (S().started) return;
    S().started = true;
    // Attach must come first, since Load reads through the provider it sets.
    Attach(scene);
    Load();
    scene.app().quitting.Add([] { Save(); });
    S().nextAutosave = RealNow() + S().interval;
}

void SaveGame::Load() {
    State& s = S();
    // A missing key or unparsable text leaves this at new-game defaults; the previous document is
    // replaced either way.
    GameSaveData loaded;
    if (s.provider->HasKey(KEY)) {
        if (auto parsed = eng::json::Parse(s.provider->GetString(KEY, "{}"))) loaded = FromJson(*parsed);
    }
    s.data = std::move(loaded);
    // Cleared before the event, so a listener that changes the document and calls SetDirty keeps
    // its mark.
    s.dirty = false;
    OnAfterLoad.Raise(s.data);
}

void SaveGame::Save() {
    State& s = S();
    // Listeners write their state in before it is serialised. dirty is cleared last, so a SetDirty
    // made by one of them does not cause another save.
    OnBeforeSave.Raise(s.data);
    s.data.lastSavedUtcIso8601 = FormatIso8601(UtcNow());
    s.provider->SetString(KEY, eng::json::Dump(ToJson(s.data)));
    s.provider->Flush();
    s.dirty = false;
}

void SaveGame::DeleteAll() {
    // Only the stored copy goes. The document in memory stays and a later Save writes it back;
    // Load returns it to defaults.
    S().provider->DeleteKey(KEY);
    S().provider->Flush();
}

void SaveGame::SetDirty() {
    S().dirty = true;
}

void SaveGame::Tick() {
    if (!S().dirty) return;
    // With a 60 second interval and an autosave at 100, a change at 120 waits until 160, while one
    // at 170 is saved on the next Tick.
    if (RealNow() < S().nextAutosave) return;
    Save();
    S().nextAutosave = RealNow() + S().interval;
}

void SaveGame::EnsureZoneCount(int count) {
    auto& flags = S().data.campfire.zoneOpenFlags;
    count = std::min(count, kMaxZoneFlags);
    // Only grows: new zones start closed, and a zero or negative count does nothing.
    if (count > static_cast<int>(flags.size())) flags.resize(static_cast<size_t>(count), false);
}

void SaveGame::SetZoneOpen(int index, bool isOpen) {
    if (index < 0 || index >= kMaxZoneFlags) return;
    EnsureZoneCount(index + 1);
    S().data.campfire.zoneOpenFlags[static_cast<size_t>(index)] = isOpen;
    SetDirty();
}

bool SaveGame::IsZoneOpen(int index) {
    if (index < 0) return false;
    const auto& flags = S().data.campfire.zoneOpenFlags;
    // Existing entries are checked before the cap, since a loaded list may be longer than it. The
    // growth below leaves dirty alone: an absent zone and a closed one give the same answer.
    if (static_cast<size_t>(index) < flags.size()) return flags[static_cast<size_t>(index)];
    if (index >= kMaxZoneFlags) return false;
    EnsureZoneCount(index + 1);
    return false;
}

void SaveGame::SetBossSpawned(const std::string& bossId, bool spawned) {
    FindOrAppend(S().data.world.bosses, bossId).spawned = spawned;
    SetDirty();
}

bool SaveGame::GetBossSpawned(const std::string& bossId) {
    // An unknown id reads as not spawned and adds no record, unlike the setter.
    const auto* boss = FindById(S().data.world.bosses, bossId);
    return boss && boss->spawned;
}

void SaveGame::UnlockCompanion(const std::string& id) {
    FindOrAppend(S().data.world.companions, id).unlocked = true;
    SetDirty();
}

bool SaveGame::IsCompanionUnlocked(const std::string& id) {
    const auto* companion = FindById(S().data.world.companions, id);
    return companion && companion->unlocked;
}

std::string SaveGame::FormatIso8601(double utcSeconds) {
    using namespace std::chrono;
    constexpr int64_t kTicksPerSecond = 10'000'000;
    // Years 0..9999 only: the clock is the machine's, and nothing else may reach llround out of range.
    const double clamped =
        std::isfinite(utcSeconds) ? std::clamp(utcSeconds, -62135596800.0, 253402300799.0) : 0.0;
    // The clamp keeps this within about 2.5e18 ticks, inside the int64 limit of about 9.2e18.
    const int64_t ticks = std::llround(clamped * static_cast<double>(kTicksPerSecond));
    int64_t secs = ticks / kTicksPerSecond;
    int64_t fraction = ticks % kTicksPerSecond;
    // Division truncates toward zero, so times before 1970 need their remainder made positive. For
    // -0.5 s, secs 0 and fraction -5000000 become -1 and 5000000; the day step below then leads to
    // 1969-12-31T23:59:59.5000000Z.
    if (fraction < 0) {
        fraction += kTicksPerSecond;
        --secs;
    }
    int64_t dayNumber = secs / 86400;
    int64_t secOfDay = secs % 86400;
    if (secOfDay < 0) {
        secOfDay += 86400;
        --dayNumber;
    }
    // 90061.25 s is day 1 with 3661 seconds left, printed as 1970-01-02T01:01:01.2500000Z.
    const year_month_day date{sys_days{days{dayNumber}}};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       secOfDay / 3600, secOfDay / 60 % 60, secOfDay % 60, fraction);
}

}  // namespace game
