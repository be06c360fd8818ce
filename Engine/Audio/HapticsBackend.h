#pragma once
// Where vibration pulses go (a phone's motor, nothing, or a recorder for tests).
namespace eng {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace eng
