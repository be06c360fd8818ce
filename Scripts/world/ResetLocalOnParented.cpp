/*
 * No part of the old pose survives a parent change: position, rotation and scale are overwritten,
 * the rotation ending at localEuler.
 */
#include "Scripts/world/ResetLocalOnParented.h"

#include "Engine/Core/Transform.h"

namespace game {

void ResetLocalOnParented::OnTransformParentChanged() {
    eng::Transform& t = transform();
    t.SetLocalPosition(eng::Vector3::zero());
    t.SetLocalRotation(eng::Quaternion::identity());
    t.SetLocalEulerAngles(localEuler);
    t.SetLocalScale(eng::Vector3::one());
}

}  // namespace game
