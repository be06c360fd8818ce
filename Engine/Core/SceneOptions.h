#pragma once
// What a scene is built with: its store, random seed, clock and backends.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class KeyValueStore;
class UtcClock;
class AudioBackend;
class HapticsBackend;
class FrameRenderer;

struct SceneOptions {
    std::shared_ptr<KeyValueStore> store;  // null: a fresh memory store
    uint32_t seed = 0;
    std::shared_ptr<UtcClock> clock;          // null: a fake clock at 2026-01-01 UTC
    std::shared_ptr<AudioBackend> audio;      // null: the silent null device
    std::shared_ptr<HapticsBackend> haptics;  // null: pulses go nowhere
    FrameRenderer* renderer = nullptr;        // null: headless, nothing is drawn
    // Where navigation bakes keep their layers, so a machine bakes the same level once (empty: every
    // bake is done afresh and nothing is written).
    std::string navigationCacheFolder;
};

}  // namespace eng
