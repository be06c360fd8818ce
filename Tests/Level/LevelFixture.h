#pragma once
// The default level on a fresh memory store, stepped with the game's fixed frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Scene.h"
#include "Engine/Storage/MemoryKeyValueStore.h"
#include "Level/GameSession.h"

namespace level_test {

inline std::string DataDir() {
    const char* root = std::getenv("WC_SOURCE_DIR");
    return root ? std::string(root) + "/Data" : game::GameSession::DefaultDataDir();
}

struct Level {
    std::shared_ptr<eng::MemoryKeyValueStore> store = std::make_shared<eng::MemoryKeyValueStore>();
    game::GameSession session;

    // `seed` writes records into the store before the level starts (a game saved earlier); `language`
    // is the run's own language, as --language gives it.
    explicit Level(const std::function<void(eng::MemoryKeyValueStore&)>& seed = {},
                   std::optional<game::Language> language = std::nullopt) {
        if (seed) seed(*store);
        game::GameSession::Config config;
        config.level.dataDir = DataDir();
        config.level.language = language;
        config.store = store;
        std::string error;
        EXPECT_TRUE(session.Start(config, error)) << error;
    }
    eng::Scene& scene() { return session.scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            session.Step();
    }
    void Seconds(double s) { session.RunFor(s); }
};

}  // namespace level_test
