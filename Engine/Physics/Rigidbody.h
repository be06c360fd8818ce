#pragma once
// A body: colliders on its object and below it (down to the next body) move as one and
// never pair with each other. Non-kinematic bodies integrate velocity and gravity each
// physics step; there is no collision response. The game keeps its bodies kinematic.
#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class Rigidbody final : public Behaviour {
public:
    ~Rigidbody() override;

    bool isKinematic = false;
    bool useGravity = true;
    Vector3 velocity;         // metres per second
    Vector3 angularVelocity;  // radians per second, world axes

    Vector3 position() const;
    Quaternion rotation() const;
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Integrate(float dt, const Vector3& gravity);
    PhysicsWorld* _world = nullptr;
};

}  // namespace eng
