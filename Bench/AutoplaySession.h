#pragma once
// The default level under the autoplay bot on a memory store (a fresh one unless given), for the
// benchmarks that play it.
#include <cstdio>
#include <memory>
#include <string>

#include "Engine/Storage/MemoryKeyValueStore.h"
#include "Level/GameSession.h"

namespace bench {

// Null (with one line on stderr naming the program) when the level does not start.
inline std::unique_ptr<game::GameSession> StartAutoplay(
    const char* program,
    std::shared_ptr<eng::MemoryKeyValueStore> store = std::make_shared<eng::MemoryKeyValueStore>()) {
    auto session = std::make_unique<game::GameSession>();
    game::GameSession::Config config;
    config.level.dataDir = game::GameSession::DefaultDataDir();
    config.level.autoplay = true;
    config.store = std::move(store);
    std::string error;
    if (!session->Start(config, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return nullptr;
    }
    return session;
}

}  // namespace bench
