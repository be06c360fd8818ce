#pragma once
// A capsule along a local axis (0 = X, 1 = Y, 2 = Z). height is the full length, caps
// included; the radius scales with the larger of the two other axes of the world scale.
#include "Engine/Physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    void ComputeShape(physics::WorldShape& out) const override;
    ShapeKey shapeKey() const override { return {center, {}, radius, height, direction}; }
};

}  // namespace eng
