#pragma once
// A headless scene for tests: memory store (shared, so a second scene can load
// what the first saved), seeded random source, fake UTC clock, fixed frame time.
#include <memory>

#include "Engine/Core/Scene.h"
#include "Engine/Core/UtcClock.h"
#include "Engine/Storage/MemoryKeyValueStore.h"

namespace test {

struct TestWorld {
    std::shared_ptr<eng::MemoryKeyValueStore> store = std::make_shared<eng::MemoryKeyValueStore>();
    // When set, new scenes use this store (a save file) instead of the memory one.
    std::shared_ptr<eng::KeyValueStore> fileStore;
    std::shared_ptr<eng::FakeUtcClock> clock = std::make_shared<eng::FakeUtcClock>();
    uint32_t seed = 1;
    float dt = 1.0f / 30.0f;

    // A new scene over this world's store and clock.
    std::unique_ptr<eng::Scene> NewScene() const;
};

}  // namespace test
