#pragma once
// Writes down every vibration pulse, for tests.
#include <vector>

#include "Engine/Audio/HapticsBackend.h"

namespace eng {

class RecordingHapticsBackend : public HapticsBackend {
public:
    void Vibrate(int milliseconds) override { _pulses.push_back(milliseconds); }
    // Pulse lengths in milliseconds, oldest first.
    const std::vector<int>& pulses() const { return _pulses; }
    void Clear() { _pulses.clear(); }

private:
    std::vector<int> _pulses;
};

}  // namespace eng
