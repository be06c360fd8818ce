#pragma once
// Turns a world-space interface piece so it faces the same way as the camera (parallel to the view
// direction, not pointed at the camera's position), so labels and bars read flat on screen.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace eng {
class Camera;
class ReferenceVisitor;
}  // namespace eng

namespace game {

class BillboardUI : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> cam;  // empty: the scene's main camera, taken when first needed

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void LateUpdate() override;
};

}  // namespace game
