/*
 * Ties a run of the level to a store and a clock. A start builds the scene around both, and each
 * step then moves the simulated clock, if there is one, and the scene by the same fixed frame. The
 * moment reached goes back into the store as the run proceeds and on quitting, which is where the
 * next start's simulated clock resumes. Until a start has succeeded, stepping and quitting do
 * nothing and the summary is empty.
 */
#include "Level/GameSession.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/UtcClock.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Level/DefaultLevel.h"
#include "Level/LevelDataLoader.h"

#ifndef WC_DEFAULT_DATA_DIR
#define WC_DEFAULT_DATA_DIR "Data"
#endif

namespace game {

namespace {

constexpr long long kClockMomentEveryFrames = 30;  // one game second

// The moment the last run on this store reached, or the machine's time when none is kept (or it is not
// a plausible moment: before 2001 or after 2200).
double StartMoment(const eng::KeyValueStore* store) {
    const double machine = eng::SystemUtcClock().NowSeconds();
    if (store == nullptr || !store->HasKey(GameSession::KEY_LAST_RUN_UTC)) return machine;
    const std::string text = store->GetString(GameSession::KEY_LAST_RUN_UTC, "");
    char* end = nullptr;
    const double kept = std::strtod(text.c_str(), &end);
    // The whole text must be one number: "12abc" stops at the a and is refused, and "nan" parses
    // but fails the finite test.
    if (text.empty() || end == nullptr || *end != '\0' || !std::isfinite(kept) || kept < 978307200.0 ||
        kept > 7258118400.0)
        return machine;
    return kept;
}

}  // namespace

// Defaulted here because the unique_ptr member needs the complete Scene type, which the header
// only forward declares.
GameSession::GameSession() = default;
GameSession::~GameSession() = default;

bool GameSession::Start(const Config& config, std::string& error) {
    LevelData data;
    if (!LevelDataLoader::Load(config.level.dataDir + "/level.json", data, error)) return false;
    return Start(config, std::move(data), error);
}

bool GameSession::Start(const Config& config, LevelData data, std::string& error) {
    eng::SceneOptions options;
    options.store = config.store;
    options.seed = config.seed;
    options.clock = config.clock;
    options.audio = config.audio;
    options.haptics = config.haptics;
    options.navigationCacheFolder = config.navigationCacheFolder;
    if (!options.clock) {
        _simulatedClock = std::make_shared<eng::FakeUtcClock>(StartMoment(config.store.get()));
        options.clock = _simulatedClock;
    }
    // Built in a local and moved in only on success, so a failed build leaves the scene, data and
    // frame count as they were.
    auto scene = std::make_unique<eng::Scene>(options);
    if (!BuildDefaultLevel(*scene, data, config.level, &error)) return false;
    _data = std::move(data);
    _scene = std::move(scene);
    _frames = 0;
    return true;
}

void GameSession::Step() {
    if (!_scene) return;
    // The clock moves first, so code run by this frame already reads the frame's new moment.
    if (_simulatedClock) _simulatedClock->Advance(kFrameSeconds);
    _scene->Step(kFrameSeconds);
    ++_frames;
    if (_frames % kClockMomentEveryFrames == 0) KeepClockMoment();
}

void GameSession::KeepClockMoment() {
    // Milliseconds are enough, and the text stays short (no heap use on the way).
    _scene->store().SetString(KEY_LAST_RUN_UTC, fmt::format("{:.3f}", _scene->time().UtcNowSeconds()));
}

void GameSession::RunFor(double seconds) {
    // Rounds to the nearest frame. The float frame is slightly longer than 1/30, so 1 second gives
    // about 29.999998 frames, which plain truncation would cut to 29.
    const long long frames = static_cast<long long>(seconds / kFrameSeconds + 0.5);
    for (long long i = 0; i < frames; ++i)
        Step();
}

void GameSession::Quit() {
    if (!_scene) return;
    KeepClockMoment();  // flushed by the quit
    _scene->Quit();
}

LevelSummary GameSession::Summary() const {
    if (!_scene) return {};
    LevelSummary s = LevelSummary::Collect(*_scene);
    // The scene's own clock: windowed runs step it with real frame times.
    s.frames = _scene->time().frameCount();
    s.gameSeconds = _scene->time().timeAsDouble();
    return s;
}

std::string GameSession::DefaultDataDir() {
    if (const char* env = std::getenv("WC_DATA_DIR"); env && *env) return env;
    // With an error code the check does not throw on a file system error; the built-in path is
    // used instead.
    std::error_code ec;
    if (std::filesystem::exists("Data/level.json", ec)) return "Data";
    return WC_DEFAULT_DATA_DIR;
}

}  // namespace game
