#pragma once
// The top-down follow camera rig (the object carrying the main camera as its child). It keeps the
// rig at a fixed offset from the player and a fixed downward pitch, and runs scripted moves: fly to
// points of interest and back, fly to a point and hold until released, lock the height, and shake.
// While a scripted move owns the rig, isPaused is set and the player stands still.
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Tween.h"

namespace eng {
class Camera;
class ReferenceVisitor;
class Sequence;
class Transform;
class VirtualJoystick;
}  // namespace eng

namespace game {

class CameraFollow : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> target;          // the followed object (the player)
    eng::Ref<eng::VirtualJoystick> joystick;  // must be set for the follow to run
    eng::Vector3 baseOffset{0.0f, 30.0f, -25.0f};
    float topView = 50.0f;  // pitch in degrees, about the x axis only
    bool isPaused = false;
    eng::Vector3 savedPosition;
    eng::Ref<eng::Camera> mainCam;  // found before the first frame

    // Euler (topView, 0, 0): the only rotation the rig ever takes.
    eng::Quaternion RigRotation() const;

    void SaveCurrentPosition();
    // Flies to the focus and stays there, paused, until ReleaseFocus.
    void FocusHold(eng::Transform* focus, float moveDuration);
    // Flies back to savedPosition, then follows again.
    void ReleaseFocus(float returnDuration);
    void ShakeCam(float duration, float posStrength, float rotStrength, int vibrato, float randomness);
    void FocusZoneAndReturn(eng::Transform* focus, float moveDuration, float focusTime, float returnDuration);
    // Unset entries are skipped.
    void FocusZonesAndReturn(const std::vector<eng::Transform*>& focuses, float moveDuration, float focusTime,
                             float returnDuration);
    // Visits the targets, then snaps back to the player (no return flight).
    void FocusOnTargets(const std::vector<eng::Transform*>& targets, float moveDuration, float focusTime);
    void LockCameraY(float yValue, float duration);
    void RestoreCamera(float duration);

    // The running shakes (inactive handles when none runs).
    const eng::Tween& shakePositionTween() const { return _shakePosTween; }
    const eng::Tween& shakeRotationTween() const { return _shakeRotTween; }

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void StopRigTweens();
    // A move to p and the turn to the rig rotation, both over duration with ease InOutSine.
    void AppendFlyTo(eng::Sequence& sequence, const eng::Vector3& p, float duration);
    eng::Tween MoveTo(const eng::Vector3& p, float duration);

    eng::Tween _shakePosTween;
    eng::Tween _shakeRotTween;
};

}  // namespace game
