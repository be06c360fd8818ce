#pragma once
// An oriented box of the given local size.
#include "Engine/Physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};

    void ComputeShape(physics::WorldShape& out) const override;
    ShapeKey shapeKey() const override { return {center, size, 0, 0, 0}; }
};

}  // namespace eng
