#pragma once
// The guide's arrow on the snow: it lies at the feet of the object it follows (the player), a little
// way out towards its target, turned to face it, and bobs gently along that line. It reads both
// positions every frame after all movement, so it follows a moving player and a moving target. Where the
// scene has a navigation mesh it points along the walk to the target (at the walk's next corner), so a
// player who follows it goes round walls; without one, straight at the target.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Scripts/common/RouteAhead.h"

namespace eng {
class ReferenceVisitor;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class GuideArrow : public eng::Behaviour {
public:
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;
    eng::Ref<eng::Transform> follow;   // scene-set: whose feet the arrow lies at
    eng::Ref<eng::GameObject> visual;  // scene-set: the drawn arrow, active exactly while shown
    float distance = 1.7f;             // metres from the followed point to the arrow's centre
    float height = 0.05f;              // metres over the followed point
    float bobAmplitude = 0.15f;        // metres along the pointing line
    float bobSpeed = 5.0f;             // radians per second

    // Shows the arrow pointing at target from now on; a null target hides it.
    void Point(eng::Transform* target);
    void Hide();
    bool IsShown() const { return _shown; }
    eng::Transform* target() const { return _target.get(); }
    // The last pointing direction on the ground (unit length, y = 0).
    eng::Vector3 direction() const { return _direction; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Place();
    void ShowVisual(bool on);

    eng::Ref<eng::Transform> _target;
    RouteAhead _route;
    eng::Vector3 _direction = eng::Vector3::forward();
    bool _shown = false;
};

}  // namespace game
