#include "Scripts/camera/BillboardUI.h"

#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"

namespace game {

void BillboardUI::LateUpdate() {
    if (!cam) cam = eng::Camera::main(scene());
    if (!cam) return;
    transform().SetForward(cam->transform().forward());
}

}  // namespace game
