#pragma once
// The on-screen mute button: shows the sound-on or muted icon, follows the
// audio manager's master mute while enabled, and toggles it when tapped.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Sprite.h"

namespace eng {
class Button;
class Image;
class ReferenceVisitor;
}  // namespace eng

namespace game {

class AudioManager;

class SoundToggleButton : public eng::Behaviour {
public:
    // Found at creation when unset: the button's target graphic if it is an
    // image on another object, else the first image among the children.
    eng::Ref<eng::Image> icon;
    eng::Sprite spriteOn = eng::Sprite::MakeIcon("sound_on");    // sound on
    eng::Sprite spriteOff = eng::Sprite::MakeIcon("sound_off");  // muted
    bool bounce = true;

    static constexpr float kLateRefreshDelay = 0.05f;  // seconds

    // Bound to the Button on this object. Toggles the master mute.
    void OnClickToggle();

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindIcon();
    void ShowState(bool muted);
    void LateRefresh();

    eng::Ref<eng::Button> _button;
    eng::Subscription _click;
    eng::Ref<AudioManager> _listeningTo;
    eng::Subscription _muteChanged;
};

}  // namespace game
