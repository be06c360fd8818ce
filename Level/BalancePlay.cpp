/*
 * Plays the level with the bot on a simulated clock, one recorder sample after each frame; RunFor
 * does nothing until Start has succeeded.
 */
#include "Level/BalancePlay.h"

#include "Engine/Core/UtcClock.h"

namespace game {

BalancePlay::BalancePlay() = default;
BalancePlay::~BalancePlay() = default;

bool BalancePlay::Start(const std::string& dataDir, uint32_t seed, std::string& error) {
    GameSession::Config config;
    config.level.dataDir = dataDir;
    config.level.autoplay = true;
    config.seed = seed;
    _clock = std::make_shared<eng::FakeUtcClock>();
    config.clock = _clock;
    if (!_session.Start(config, error)) return false;
    _recorder = std::make_unique<BalanceRecorder>(_session.scene());
    return true;
}

void BalancePlay::RunFor(double seconds) {
    if (!_recorder) return;
    // Rounds to the nearest whole frame, so a quotient just below an integer does not lose one.
    const long long frames = static_cast<long long>(seconds / GameSession::kFrameSeconds + 0.5);
    for (long long i = 0; i < frames; ++i) {
        // The clock moves first, so the step already sees the new time.
        _clock->Advance(GameSession::kFrameSeconds);
        _session.Step();
        _recorder->Sample();
    }
}

}  // namespace game
