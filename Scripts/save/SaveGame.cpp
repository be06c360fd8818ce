#include "Scripts/save/SaveGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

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

struct State {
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

// --- the document as JSON: members in declaration order, read tolerantly ---

Json ToJson(const GameSaveData& d) {
    const auto& p = d.player;
    Json stats;
    stats["maxHp"] = p.stats.maxHp;
    stats["attack"] = p.stats.attack;
    stats["moveSpeed"] = p.stats.moveSpeed;
    stats["defense"] = p.stats.defense;
    Json player;
    player["level"] = p.level;
    player["exp"] = p.exp;
    player["rank"] = p.rank;
    player["invWood"] = p.invWood;
    player["invMeat"] = p.invMeat;
    player["invGem"] = p.invGem;
    player["backpackWood"] = p.backpackWood;
    player["backpackMeat"] = p.backpackMeat;
    player["backpackGem"] = p.backpackGem;
    player["stats"] = std::move(stats);
    Json campfire;
    campfire["level"] = d.campfire.level;
    campfire["isLit"] = d.campfire.isLit;
    campfire["currentFuel"] = d.campfire.currentFuel;
    campfire["zoneOpenFlags"] = Json::array();
    for (bool open : d.campfire.zoneOpenFlags)
        campfire["zoneOpenFlags"].push_back(open);
    Json bosses = Json::array();
    for (const auto& boss : d.world.bosses)
        bosses.push_back(Json{{"id", boss.id}, {"spawned", boss.spawned}});
    Json companions = Json::array();
    for (const auto& companion : d.world.companions)
        companions.push_back(Json{{"id", companion.id}, {"unlocked", companion.unlocked}});
    Json world;
    world["bosses"] = std::move(bosses);
    world["companions"] = std::move(companions);
    Json out;
    out["version"] = d.version;
    out["lastSavedUtcIso8601"] = d.lastSavedUtcIso8601;
    out["player"] = std::move(player);
    out["campfire"] = std::move(campfire);
    out["world"] = std::move(world);
    return out;
}

const Json& Member(const Json& obj, const char* key) {
    static const Json empty = Json::object();
    const Json* found = eng::json::Find(obj, key);
    return found && found->is_object() ? *found : empty;
}

GameSaveData FromJson(const Json& in) {
    GameSaveData d;
    eng::json::Read(in, "version", d.version);
    eng::json::Read(in, "lastSavedUtcIso8601", d.lastSavedUtcIso8601);
    const Json& player = Member(in, "player");
    auto& p = d.player;
    eng::json::Read(player, "level", p.level);
    eng::json::Read(player, "exp", p.exp);
    eng::json::Read(player, "rank", p.rank);
    eng::json::Read(player, "invWood", p.invWood);
    eng::json::Read(player, "invMeat", p.invMeat);
    eng::json::Read(player, "invGem", p.invGem);
    eng::json::Read(player, "backpackWood", p.backpackWood);
    eng::json::Read(player, "backpackMeat", p.backpackMeat);
    eng::json::Read(player, "backpackGem", p.backpackGem);
    const Json& stats = Member(player, "stats");
    eng::json::Read(stats, "maxHp", p.stats.maxHp);
    eng::json::Read(stats, "attack", p.stats.attack);
    eng::json::Read(stats, "moveSpeed", p.stats.moveSpeed);
    eng::json::Read(stats, "defense", p.stats.defense);
    const Json& campfire = Member(in, "campfire");
    eng::json::Read(campfire, "level", d.campfire.level);
    eng::json::Read(campfire, "isLit", d.campfire.isLit);
    eng::json::Read(campfire, "currentFuel", d.campfire.currentFuel);
    if (const Json* flags = eng::json::Find(campfire, "zoneOpenFlags"); flags && flags->is_array())
        for (const Json& flag : *flags)
            d.campfire.zoneOpenFlags.push_back(flag.is_boolean() && flag.get<bool>());
    const Json& world = Member(in, "world");
    eng::json::ReadArray(world, "bosses", d.world.bosses, [](const Json& e, GameSaveData::BossState& out) {
        if (!e.is_object()) return false;
        eng::json::Read(e, "id", out.id);
        eng::json::Read(e, "spawned", out.spawned);
        return true;
    });
    eng::json::ReadArray(world, "companions", d.world.companions,
                         [](const Json& e, GameSaveData::CompanionState& out) {
                             if (!e.is_object()) return false;
                             eng::json::Read(e, "id", out.id);
                             eng::json::Read(e, "unlocked", out.unlocked);
                             return true;
                         });
    return d;
}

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

GameSaveData& SaveGame::Data() {
    return S().data;
}

void SaveGame::UseProvider(std::shared_ptr<ISaveProvider> provider) {
    if (!provider) return;
    S().provider = std::move(provider);
    S().providerChosen = true;
}

void SaveGame::SetAutosaveInterval(float seconds) {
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
    if (S().started) return;
    S().started = true;
    Attach(scene);
    Load();
    scene.app().quitting.Add([] { Save(); });
    S().nextAutosave = RealNow() + S().interval;
}

void SaveGame::Load() {
    State& s = S();
    GameSaveData loaded;
    if (s.provider->HasKey(KEY)) {
        if (auto parsed = eng::json::Parse(s.provider->GetString(KEY, "{}"))) loaded = FromJson(*parsed);
    }
    s.data = std::move(loaded);
    s.dirty = false;
    OnAfterLoad.Raise(s.data);
}

void SaveGame::Save() {
    State& s = S();
    OnBeforeSave.Raise(s.data);
    s.data.lastSavedUtcIso8601 = FormatIso8601(UtcNow());
    s.provider->SetString(KEY, eng::json::Dump(ToJson(s.data)));
    s.provider->Flush();
    s.dirty = false;
}

void SaveGame::DeleteAll() {
    S().provider->DeleteKey(KEY);
    S().provider->Flush();
}

void SaveGame::SetDirty() {
    S().dirty = true;
}

void SaveGame::Tick() {
    if (!S().dirty) return;
    if (RealNow() < S().nextAutosave) return;
    Save();
    S().nextAutosave = RealNow() + S().interval;
}

void SaveGame::EnsureZoneCount(int count) {
    auto& flags = S().data.campfire.zoneOpenFlags;
    if (count > static_cast<int>(flags.size())) flags.resize(static_cast<size_t>(count), false);
}

void SaveGame::SetZoneOpen(int index, bool isOpen) {
    if (index < 0) return;
    EnsureZoneCount(index + 1);
    S().data.campfire.zoneOpenFlags[static_cast<size_t>(index)] = isOpen;
    SetDirty();
}

bool SaveGame::IsZoneOpen(int index) {
    if (index < 0) return false;
    EnsureZoneCount(index + 1);
    return S().data.campfire.zoneOpenFlags[static_cast<size_t>(index)];
}

void SaveGame::SetBossSpawned(const std::string& bossId, bool spawned) {
    FindOrAppend(S().data.world.bosses, bossId).spawned = spawned;
    SetDirty();
}

bool SaveGame::GetBossSpawned(const std::string& bossId) {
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
    const int64_t ticks = std::llround(clamped * static_cast<double>(kTicksPerSecond));
    int64_t secs = ticks / kTicksPerSecond;
    int64_t fraction = ticks % kTicksPerSecond;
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
    const year_month_day date{sys_days{days{dayNumber}}};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       secOfDay / 3600, secOfDay / 60 % 60, secOfDay % 60, fraction);
}

}  // namespace game
