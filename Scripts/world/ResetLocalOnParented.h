#pragma once
// Snaps the object into a fixed local pose under every new parent (a log carried on a back).
#include "Engine/Core/Behaviour.h"
#include "Engine/Math/Vector3.h"

namespace game {

class ResetLocalOnParented : public eng::Behaviour {
public:
    eng::Vector3 localEuler{0.0f, 180.0f, 0.0f};  // degrees

    void OnTransformParentChanged() override;
};

}  // namespace game
