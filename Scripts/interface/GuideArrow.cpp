/*
 * Holds an arrow near follow and turns it toward the next point on the route to a target. Point
 * and Hide switch it on and off, and LateUpdate moves it while it is shown, hiding it once the
 * target or follow is gone.
 */
#include "Scripts/interface/GuideArrow.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"

namespace game {

void GuideArrow::Point(eng::Transform* target) {
    if (!target) {
        Hide();
        return;
    }
    // The route is reset only for a new target, so calling Point repeatedly with the same one
    // keeps its progress.
    if (_target.get() != target) _route.Reset();
    _target = target;
    _shown = true;
    Place();
    ShowVisual(true);
}

void GuideArrow::Hide() {
    _target = nullptr;
    _shown = false;
    ShowVisual(false);
}

void GuideArrow::Start() {
    // Applies the current flag instead of simply hiding, so a Point made before Start is not
    // undone.
    ShowVisual(_shown);
}

void GuideArrow::LateUpdate() {
    if (!_shown) return;
    if (!_target || !follow) {
        Hide();
        return;
    }
    Place();
}

void GuideArrow::Place() {
    if (!follow || !_target) return;
    const eng::Vector3 from = follow->position();
    eng::Vector3 toward = _route.Next(Navigation(), from, _target->position(), Time().time()) - from;
    // Height is dropped so that the arrow stays level on slopes and its length test measures
    // ground distance only.
    toward.y = 0.0f;
    // Right over the target the direction is kept, so the arrow does not spin.
    const float length = toward.magnitude();
    if (length > 1e-3f) _direction = toward * (1.0f / length);
    const float bob = std::sin(Time().time() * bobSpeed) * bobAmplitude;
    // The bob moves the arrow along its direction: distance 2 with amplitude 0.2 swings between
    // 1.8 and 2.2 from follow.
    eng::Vector3 at = from + _direction * (distance + bob);
    at.y = from.y + height;
    transform().SetPositionAndRotation(at, eng::Quaternion::LookRotation(_direction));
}

void GuideArrow::ShowVisual(bool on) {
    if (visual && visual->activeSelf() != on) visual->SetActive(on);
}

void GuideArrow::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("follow", follow);
    visitor.Ref("visual", visual);
}

}  // namespace game
