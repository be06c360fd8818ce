/*
 * Places the rig at the target plus a fixed offset in LateUpdate, and hands it to tweens for
 * scripted moves. isPaused switches between the two: a scripted move sets it so that the follow
 * stops writing the transform, and the completion of a returning or visiting move clears it.
 * savedPosition carries the return point from the start of a focus to the flight back.
 */
#include "Scripts/camera/CameraFollow.h"

#include <algorithm>

#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/VirtualJoystick.h"

namespace game {

eng::Quaternion CameraFollow::RigRotation() const {
    return eng::Quaternion::Euler(topView, 0.0f, 0.0f);
}

void CameraFollow::Start() {
    mainCam = eng::Camera::main(scene());
    // Effects that sample scene depth need the depth texture; other modes already set stay.
    if (mainCam) mainCam->depthTextureMode |= eng::DepthTextureMode::Depth;
}

void CameraFollow::LateUpdate() {
    if (isPaused || !target || !joystick) return;
    // With the default offset, a target at (10, 0, 5) puts the rig at (10, 30, -20).
    transform().SetPositionAndRotation(target->position() + baseOffset, RigRotation());
}

void CameraFollow::SaveCurrentPosition() {
    savedPosition = transform().position();
}

void CameraFollow::StopRigTweens() {
    // Without completing: an interrupted move's completion (which would resume the follow) is dropped.
    Tweens().Kill(transform(), false);
}

eng::Tween CameraFollow::MoveTo(const eng::Vector3& p, float duration) {
    return Tweens().DOMove(transform(), p, duration).SetEase(eng::Ease::InOutSine);
}

void CameraFollow::AppendFlyTo(eng::Sequence& sequence, const eng::Vector3& p, float duration) {
    // Join runs the turn alongside the move just appended, so one stop lengthens the sequence by a
    // single duration.
    sequence.Append(MoveTo(p, duration))
        .Join(
            Tweens().DORotateQuaternion(transform(), RigRotation(), duration).SetEase(eng::Ease::InOutSine));
}

void CameraFollow::FocusHold(eng::Transform* focus, float moveDuration) {
    if (!focus) return;
    // Must be set while the flight runs, or LateUpdate would overwrite the tweened position.
    isPaused = true;
    SaveCurrentPosition();
    StopRigTweens();
    eng::Sequence fly = Tweens().Sequence();
    AppendFlyTo(fly, focus->position() + baseOffset, moveDuration);
}

void CameraFollow::ReleaseFocus(float returnDuration) {
    StopRigTweens();
    // The follow resumes on arrival, not at the call, so it does not cut the flight short.
    MoveTo(savedPosition, returnDuration).OnComplete([this] { isPaused = false; });
}

void CameraFollow::ShakeCam(float duration, float posStrength, float rotStrength, int vibrato,
                            float randomness) {
    // Returns before the kills below, so a zero duration leaves a running shake alone.
    if (duration <= 0.0f) return;
    _shakePosTween.Kill(false);
    _shakeRotTween.Kill(false);
    _shakePosTween =
        Tweens().DOShakePosition(transform(), duration, eng::Vector3(posStrength, posStrength, posStrength),
                                 vibrato, randomness, false, true);
    // Half the position's vibrato, but at least 8: 30 gives 15, while 10 gives 8.
    _shakeRotTween = Tweens().DOShakeRotation(transform(), duration, rotStrength, std::max(8, vibrato / 2),
                                              randomness, true);
}

void CameraFollow::FocusZoneAndReturn(eng::Transform* focus, float moveDuration, float focusTime,
                                      float returnDuration) {
    if (!focus) return;
    FocusZonesAndReturn({focus}, moveDuration, focusTime, returnDuration);
}

void CameraFollow::FocusZonesAndReturn(const std::vector<eng::Transform*>& focuses, float moveDuration,
                                       float focusTime, float returnDuration) {
    if (focuses.empty()) return;
    isPaused = true;
    SaveCurrentPosition();
    StopRigTweens();
    // The stops run one after another. Two stops with a 1 s move, a 2 s hold and a 1 s return take
    // 2 * (1 + 2) + 1 = 7 s.
    eng::Sequence seq = Tweens().Sequence();
    for (eng::Transform* focus : focuses) {
        if (!focus) continue;
        AppendFlyTo(seq, focus->position() + baseOffset, moveDuration);
        seq.AppendInterval(focusTime);
    }
    seq.Append(MoveTo(savedPosition, returnDuration));
    seq.OnComplete([this] { isPaused = false; });
}

void CameraFollow::FocusOnTargets(const std::vector<eng::Transform*>& targets, float moveDuration,
                                  float focusTime) {
    // An empty list stands for a missing one: there is nothing to visit.
    if (targets.empty()) return;
    isPaused = true;
    eng::Sequence seq = Tweens().Sequence();
    for (eng::Transform* t : targets) {
        if (!t) continue;
        AppendFlyTo(seq, t->position() + baseOffset, moveDuration);
        seq.AppendInterval(focusTime);
    }
    // Clearing the pause is all the return there is: the next LateUpdate writes the follow
    // position.
    seq.OnComplete([this] { isPaused = false; });
}

void CameraFollow::LockCameraY(float yValue, float duration) {
    if (!target) return;
    isPaused = true;
    const eng::Vector3 t = target->position();
    // Only the height leaves the follow position: a target at (4, 0, 10), the default offset and a
    // yValue of 20 give (4, 20, -15). No completion clears the pause, so the rig holds there.
    MoveTo(eng::Vector3(t.x + baseOffset.x, yValue, t.z + baseOffset.z), duration);
}

void CameraFollow::RestoreCamera(float duration) {
    // Flies to whatever was saved last. LockCameraY does not save, so SaveCurrentPosition has to
    // be called before the lock for this to return to the old place.
    MoveTo(savedPosition, duration).OnComplete([this] { isPaused = false; });
}

void CameraFollow::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("target", target);
    visitor.Ref("joystick", joystick);
}

}  // namespace game
