#pragma once
// Runs the real default level in-process for end-to-end tests, over a memory store that outlives the
// session (so a second session loads what the first saved), and walks the player like a thumb on the
// stick would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/UtcClock.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Storage/MemoryKeyValueStore.h"
#include "Level/GameSession.h"
#include "Scripts/player/PlayerController.h"

namespace app_test {

struct LevelDriver {
    std::shared_ptr<eng::MemoryKeyValueStore> store = std::make_shared<eng::MemoryKeyValueStore>();
    std::shared_ptr<eng::FakeUtcClock> clock = std::make_shared<eng::FakeUtcClock>();
    std::unique_ptr<game::GameSession> session;

    static std::string DataDir() {
        const char* root = std::getenv("WC_SOURCE_DIR");
        return root ? std::string(root) + "/Data" : game::GameSession::DefaultDataDir();
    }

    void Start(bool autoplay) {
        session.reset();  // one live scene at a time: the game's statics belong to it
        session = std::make_unique<game::GameSession>();
        game::GameSession::Config config;
        config.level.dataDir = DataDir();
        config.level.autoplay = autoplay;
        config.store = store;
        config.clock = clock;
        std::string error;
        ASSERT_TRUE(session->Start(config, error)) << error;
    }

    eng::Scene& scene() { return session->scene(); }
    game::PlayerController& player() {
        return *scene().FindWithTag("Player")->GetComponent<game::PlayerController>();
    }
    eng::Vector3 playerAt() { return player().transform().position(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(game::GameSession::kFrameSeconds);
            session->Step();
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 30.0f + 0.5f)); }

    // Steps frames until done() holds, up to `seconds`; true when it held.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // Steers straight at `to` with the keyboard axes until within `near` metres (ground distance), or
    // until `seconds` ran out; the stick is released at the end.
    bool WalkTo(const eng::Vector3& to, float near, float seconds) {
        const bool arrived = Until(
            [&] {
                const eng::Vector3 at = playerAt();
                const float dx = to.x - at.x, dz = to.z - at.z;
                const float d = std::sqrt(dx * dx + dz * dz);
                if (d <= near) return true;
                scene().input().SetKeyboardAxes(dx / d, dz / d);
                return false;
            },
            seconds);
        scene().input().SetKeyboardAxes(0, 0);
        Frames(1);
        return arrived;
    }

    // A stored JSON record (null when absent).
    nlohmann::json Record(const std::string& key) const {
        if (!store->HasKey(key)) return nullptr;
        return nlohmann::json::parse(store->GetString(key), nullptr, false);
    }
};

}  // namespace app_test
