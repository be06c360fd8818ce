/*
 * Copies the camera's forward direction to this object in LateUpdate, and looks up the scene's
 * main camera again whenever the reference is empty.
 */
#include "Scripts/camera/BillboardUI.h"

#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"

namespace game {

void BillboardUI::LateUpdate() {
    if (!cam) cam = eng::Camera::main(scene());
    if (!cam) return;
    transform().SetForward(cam->transform().forward());
}

void BillboardUI::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("cam", cam);
}

}  // namespace game
