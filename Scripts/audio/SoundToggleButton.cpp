#include "Scripts/audio/SoundToggleButton.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Scripts/audio/AudioManager.h"

namespace game {

namespace {
constexpr float kBounceStrength = 0.15f;
constexpr float kBounceDuration = 0.2f;
constexpr int kBounceVibrato = 8;
constexpr float kBounceElasticity = 0.8f;

float OutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
}  // namespace

void SoundToggleButton::Awake() {
    RegisterMethod("LateRefresh", [this] { LateRefresh(); });
    _button = GetComponent<eng::Button>();
    if (_button) _click = _button->onClick.AddListener([this] { OnClickToggle(); });
    if (!icon) FindIcon();
}

void SoundToggleButton::FindIcon() {
    if (_button) {
        auto* image = dynamic_cast<eng::Image*>(_button->targetGraphic.get());
        if (image != nullptr && &image->gameObject() != &gameObject()) {
            icon = image;
            return;
        }
    }
    // Children only: the button's own image is its background, not the icon.
    eng::Transform& self = transform();
    for (int i = 0, n = self.childCount(); i < n; ++i) {
        if (eng::Transform* child = self.GetChild(i)) {
            if (eng::Image* image = child->gameObject().GetComponentInChildren<eng::Image>(true)) {
                icon = image;
                return;
            }
        }
    }
}

void SoundToggleButton::OnEnable() {
    AudioManager* manager = AudioManager::Instance;
    if (manager == nullptr) {
        Invoke("LateRefresh", kLateRefreshDelay);
        return;
    }
    _listeningTo = manager;
    _muteChanged = manager->OnMasterMuteChanged.Add([this](bool muted) { ShowState(muted); });
    ShowState(manager->IsMasterMuted());
}

void SoundToggleButton::OnDisable() {
    if (AudioManager* manager = _listeningTo.get()) manager->OnMasterMuteChanged.Remove(_muteChanged);
    _muteChanged = {};
    _listeningTo = nullptr;
    CancelInvoke("LateRefresh");
    StopBounce();
}

void SoundToggleButton::OnDestroy() {
    if (eng::Button* button = _button.get()) button->onClick.RemoveListener(_click);
}

void SoundToggleButton::LateRefresh() {
    // Shows the state once; following later changes waits for the next enable.
    if (AudioManager* manager = AudioManager::Instance) ShowState(manager->IsMasterMuted());
}

void SoundToggleButton::ShowState(bool muted) {
    if (eng::Image* image = icon.get()) image->sprite = muted ? spriteOff : spriteOn;
}

void SoundToggleButton::OnClickToggle() {
    AudioManager* manager = AudioManager::Instance;
    if (manager == nullptr) return;
    manager->ToggleMasterMuted();
    ShowState(manager->IsMasterMuted());
    eng::Image* image = icon.get();
    // Routines need an active object; a click from code on a hidden button just toggles.
    if (!bounce || image == nullptr || !gameObject().activeInHierarchy()) return;
    StopBounce();
    image->transform().SetLocalScale(eng::Vector3::one());
    _bounce = StartCoroutine(
        PunchScale(image->transform(), kBounceStrength, kBounceDuration, kBounceVibrato, kBounceElasticity));
}

void SoundToggleButton::StopBounce() {
    if (!_bounce) return;
    StopCoroutine(_bounce);
    // A bounce cut short must not leave the icon swollen.
    if (eng::Image* image = icon.get()) image->transform().SetLocalScale(eng::Vector3::one());
}

// A punch in the usual style: out to +strength, back past the rest size by
// strength * elasticity, each swing weaker and slower, ending at the rest size.
eng::Routine SoundToggleButton::PunchScale(eng::Transform& target, float strength, float duration,
                                           int vibrato, float elasticity) {
    eng::Ref<eng::Transform> targetRef(target);
    const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    std::vector<float> offsets(static_cast<size_t>(swings));
    std::vector<float> lengths(static_cast<size_t>(swings));
    float weights = 0;
    for (int i = 0; i < swings; ++i) {
        lengths[static_cast<size_t>(i)] = static_cast<float>(i + 1) / static_cast<float>(swings);
        weights += lengths[static_cast<size_t>(i)];
    }
    const float decay = strength / static_cast<float>(swings);
    float s = strength;
    for (int i = 0; i < swings; ++i) {
        lengths[static_cast<size_t>(i)] *= duration / weights;
        const bool last = i == swings - 1;
        offsets[static_cast<size_t>(i)] = last ? 0.0f : (i % 2 == 0 ? s : -s * elasticity);
        s -= decay;
    }
    float from = 0;
    for (int i = 0; i < swings; ++i) {
        const float to = offsets[static_cast<size_t>(i)];
        const float length = lengths[static_cast<size_t>(i)];
        for (float t = 0; t < length;) {
            co_await eng::NextFrame();
            if (!targetRef) co_return;
            t += Time().deltaTime();
            const float k = OutQuad(std::min(1.0f, t / length));
            const float v = 1.0f + from + (to - from) * k;
            targetRef->SetLocalScale({v, v, v});
        }
        from = to;
    }
    if (targetRef) targetRef->SetLocalScale(eng::Vector3::one());
}

}  // namespace game
