#pragma once
// A small steam puff: Play places it on the ground, restarts its particle effects and hands it
// back to its owner's pool once the longest effect has had time to finish.
#include <functional>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class SmokeFx : public eng::Behaviour {
public:
    using Release = std::function<void(SmokeFx&)>;

    float fallbackLifetime = 2.0f;     // seconds shown when no particle effect tells
    eng::Vector3 rotationOffsetEuler;  // degrees, turned after the ground-fitted rotation

    // Places the puff at pos lifted by normalOffset along normal, turned by baseRot and then
    // rotationOffsetEuler, scaled uniformly; plays it afresh (a puff still playing starts over).
    void Play(const eng::Vector3& pos, const eng::Vector3& normal, const eng::Quaternion& baseRot,
              float scale, float normalOffset, Release ownerRelease);

    bool isPlaying() const { return _active; }
    // Seconds the current play lasts in all.
    float playLifetime() const { return _lifetime; }

protected:
    void Awake() override;
    void Update() override;

private:
    void CollectEffects();
    // Ends the play after t seconds; a countdown checked every frame rather than a routine, so
    // that a puff laid at every quarter metre allocates nothing.
    void ReturnAfter(float t);
    void Finish();

    std::vector<eng::Ref<eng::ParticleSystem>> _ps;
    bool _collected = false;
    bool _active = false;
    float _lifetime = 0.0f;
    float _returnTime = 0.0f;
    Release _onRelease;
};

}  // namespace game
