#include "Scripts/camera/CameraFollow.h"

#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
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
    transform().SetPositionAndRotation(target->position() + baseOffset, RigRotation());
}

void CameraFollow::SaveCurrentPosition() {
    savedPosition = transform().position();
}

void CameraFollow::FocusHold(eng::Transform*, float) {}
void CameraFollow::ReleaseFocus(float) {}
void CameraFollow::ShakeCam(float, float, float, int, float) {}
void CameraFollow::FocusZoneAndReturn(eng::Transform*, float, float, float) {}
void CameraFollow::FocusZonesAndReturn(const std::vector<eng::Transform*>&, float, float, float) {}
void CameraFollow::FocusOnTargets(const std::vector<eng::Transform*>&, float, float) {}
void CameraFollow::LockCameraY(float, float) {}
void CameraFollow::RestoreCamera(float) {}
void CameraFollow::StopRigTweens() {}

}  // namespace game
