#pragma once
// One run of the balance report: the default level played by the bot from an empty memory save, with a
// seeded random source and a simulated UTC clock that starts at a fixed moment, so the same seed plays
// the same game on every machine. The recorder watches every frame.
#include <cstdint>
#include <memory>
#include <string>

#include "Level/BalanceRecorder.h"
#include "Level/GameSession.h"

namespace eng {
class FakeUtcClock;
}

namespace game {

class BalancePlay {
public:
    BalancePlay();
    ~BalancePlay();

    // Builds the level from <dataDir>; false with one message in `error` when the data is broken.
    bool Start(const std::string& dataDir, uint32_t seed, std::string& error);
    // Frames until `seconds` more of game time have passed.
    void RunFor(double seconds);

    GameSession& session() { return _session; }
    const BalanceRecorder& recorder() const { return *_recorder; }

private:
    GameSession _session;
    std::shared_ptr<eng::FakeUtcClock> _clock;
    std::unique_ptr<BalanceRecorder> _recorder;
};

}  // namespace game
