#pragma once
// Base of every collider. A collider takes part in the world while it is enabled on an
// active object; its layer is its object's layer. Shapes follow the transform (position,
// rotation, and scale from lossyScale()).
#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;
struct Ray;
namespace physics {
struct WorldShape;
}

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center;  // local offset of the shape

    // World axis-aligned bounds from the current transform.
    Bounds bounds() const;
    // Nearest point on or in the collider; the point itself when inside.
    Vector3 ClosestPoint(Vector3 point) const;
    // The Rigidbody on this object or the nearest ancestor with one, or null.
    Rigidbody* attachedRigidbody() const;
    int layer() const;
    // Casts against this collider alone (triggers included).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The world-space shape from the current transform.
    virtual void ComputeShape(physics::WorldShape& out) const = 0;

    // The values that shape the collider, compared each step to notice edits.
    struct ShapeKey {
        Vector3 center;
        Vector3 size;
        float radius = 0;
        float height = 0;
        int direction = 0;
    };
    virtual ShapeKey shapeKey() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

protected:
    // The world scale with every component made positive.
    Vector3 absScale() const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    int _proxy = -1;
};

}  // namespace eng
