#pragma once
// Turns a request for a haptic pulse into one platform vibration, at most once
// per cooldown and only while the player's vibration setting is on.
#include "Engine/Core/Behaviour.h"

namespace game {

class VibrationManager : public eng::Behaviour {
public:
    static VibrationManager* Instance;

    float lastVibrateTime = -999.0f;  // game seconds of the last pulse
    float vibrateCooldown = 0.3f;     // seconds

    // One pulse of `milliseconds`; dropped (not queued) inside the cooldown,
    // without an AudioManager, or when its vibrate setting is not 1.
    void Vibrate(int milliseconds);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
