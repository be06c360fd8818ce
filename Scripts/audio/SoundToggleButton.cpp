/*
 * Keeps a button's icon in step with the AudioManager's master mute and flips that mute on a
 * click. Awake hooks up the click and finds the icon. Enabling subscribes to the manager's mute
 * event and draws the current state, and disabling undoes the subscription. If there is no manager
 * yet at enable, a delayed call draws the state once instead.
 */
#include "Scripts/audio/SoundToggleButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Scripts/audio/AudioManager.h"

namespace game {

namespace {
constexpr float kBounceStrength = 0.15f;
constexpr float kBounceDuration = 0.2f;
constexpr int kBounceVibrato = 8;
constexpr float kBounceElasticity = 0.8f;
}  // namespace

void SoundToggleButton::Awake() {
    // Invoke and CancelInvoke refer to the method by this string, so all three must match.
    RegisterMethod("LateRefresh", [this] { LateRefresh(); });
    _button = GetComponent<eng::Button>();
    if (_button) _click = _button->onClick.AddListener([this] { OnClickToggle(); });
    if (!icon) FindIcon();
}

void SoundToggleButton::FindIcon() {
    if (_button) {
        // The cast gives null for a target graphic that is not an image, and the search then goes
        // on to the children.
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
    // Kept so that OnDisable unsubscribes from this manager, even if Instance has changed or gone
    // by then.
    _listeningTo = manager;
    _muteChanged = manager->OnMasterMuteChanged.Add([this](bool muted) { ShowState(muted); });
    ShowState(manager->IsMasterMuted());
}

void SoundToggleButton::OnDisable() {
    if (AudioManager* manager = _listeningTo.get()) manager->OnMasterMuteChanged.Remove(_muteChanged);
    _muteChanged = {};
    _listeningTo = nullptr;
    // A refresh still waiting must not fire after the disable.
    CancelInvoke("LateRefresh");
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
    // Drawn here as well as by the event, because a button enabled before the manager existed has
    // no subscription.
    ShowState(manager->IsMasterMuted());
    eng::Image* image = icon.get();
    if (!bounce || image == nullptr) return;
    eng::Transform& t = image->transform();
    // Quick taps would otherwise punch from a half-scaled icon, so the old tween goes first and
    // the scale returns to one.
    Tweens().Kill(image->gameObject());
    t.SetLocalScale(eng::Vector3::one());
    Tweens().DOPunchScale(t, eng::Vector3::one() * kBounceStrength, kBounceDuration, kBounceVibrato,
                          kBounceElasticity);
}

void SoundToggleButton::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("icon", icon);
    visitor.Asset("spriteOn", spriteOn);
    visitor.Asset("spriteOff", spriteOff);
}

}  // namespace game
