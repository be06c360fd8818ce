#include "Scripts/audio/VibrationManager.h"

#include "Engine/Audio/HapticsSystem.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Scripts/audio/AudioManager.h"

namespace game {

VibrationManager* VibrationManager::Instance = nullptr;

namespace {
eng::StaticReset::Entry g_reset{[] { VibrationManager::Instance = nullptr; }};

// Frame times add up in floats: a request a whole cooldown later must not lose
// to a rounding error in the last digit.
constexpr double kTimeTolerance = 1e-4;
}  // namespace

void VibrationManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
}

void VibrationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void VibrationManager::Vibrate(int milliseconds) {
    const AudioManager* audio = AudioManager::Instance;
    if (audio == nullptr || audio->vibrate != 1) return;
    const double now = Time().timeAsDouble();
    if (now - lastVibrateTime + kTimeTolerance < vibrateCooldown) return;
    lastVibrateTime = static_cast<float>(now);
    Haptics().Vibrate(milliseconds);
}

}  // namespace game
