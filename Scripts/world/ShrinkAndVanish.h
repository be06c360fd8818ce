#pragma once
// A short-lived effect object (a tree chip): on every activation it shrinks to nothing over
// shrinkDuration and deactivates itself after lifeTime, which hands it back to its pool ring.
#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Vector3.h"

namespace game {

class ShrinkAndVanish : public eng::Behaviour {
public:
    float shrinkDuration = 0.4f;  // seconds
    float lifeTime = 0.4f;        // seconds until the object deactivates
    eng::Vector3 initialScale;    // local scale at creation
    float timer = 0.0f;
    bool isActive = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
