#pragma once
// One run of the default level: reads the level data, builds the scene over the given store and steps
// it with the fixed game frame. The executable, the end-to-end tests and the autoplay benchmark all
// run the game through it.
#include <cstdint>
#include <memory>
#include <string>

#include "Level/LevelData.h"
#include "Level/LevelOptions.h"
#include "Level/LevelSummary.h"

namespace eng {
class Scene;
class KeyValueStore;
class UtcClock;
class FakeUtcClock;
class AudioBackend;
class HapticsBackend;
}  // namespace eng

namespace game {

class GameSession {
public:
    static constexpr float kFrameSeconds = 1.0f / 30.0f;
    // The UTC moment (seconds, as text) the run has reached: written every game second without a flush
    // of its own, so that it is made durable with whatever the game flushes next, and on quitting.
    static inline const std::string KEY_LAST_RUN_UTC = "HWL_LastRunUtc_V1";

    struct Config {
        LevelOptions level;
        std::shared_ptr<eng::KeyValueStore> store;  // null: a fresh memory store
        // Null: a simulated clock that advances with every game frame, so wall-clock timers keep pace with
        // game time in runs faster than real time. It starts where the last run on this store stopped
        // (the moment every run keeps under KEY_LAST_RUN_UTC), so a countdown in progress goes on
        // across restarts; with no such moment, at the machine's time.
        std::shared_ptr<eng::UtcClock> clock;
        uint32_t seed = 1;
        std::shared_ptr<eng::AudioBackend> audio;      // null: silent
        std::shared_ptr<eng::HapticsBackend> haptics;  // null: no pulses
        // Where the navigation bake of the level is kept for the next start (empty: baked every time).
        std::string navigationCacheFolder;
    };

    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads <dataDir>/level.json and the stat tables and builds the scene. False with one message in
    // `error` when the data is broken; nothing is built then.
    bool Start(const Config& config, std::string& error);
    // The same with level data already read (and checked) by the caller.
    bool Start(const Config& config, LevelData data, std::string& error);
    // One fixed game frame (headless runs; the window front end steps the scene itself).
    void Step();
    // Frames until `seconds` of game time have passed.
    void RunFor(double seconds);
    // OnApplicationQuit everywhere and the store flushed.
    void Quit();

    LevelSummary Summary() const;
    eng::Scene& scene() { return *_scene; }
    bool started() const { return _scene != nullptr; }
    const LevelData& data() const { return _data; }
    long long frames() const { return _frames; }

    // $WC_DATA_DIR, else ./Data when it holds level.json, else the source tree's Data/.
    static std::string DefaultDataDir();

private:
    void KeepClockMoment();

    LevelData _data;
    std::shared_ptr<eng::FakeUtcClock> _simulatedClock;
    std::unique_ptr<eng::Scene> _scene;
    long long _frames = 0;
};

}  // namespace game
