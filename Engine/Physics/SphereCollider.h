#pragma once
// A sphere; its radius scales with the largest axis of the object's world scale.
#include "Engine/Physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    void ComputeShape(physics::WorldShape& out) const override;
    ShapeKey shapeKey() const override { return {center, {}, radius, 0, 0}; }
};

}  // namespace eng
