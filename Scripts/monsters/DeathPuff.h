#pragma once
// The short effect left where a monster dies. It ends itself lifetime seconds after it appears: a
// copy made by Spawn goes back to the monsters' small pool of puffs (deactivated), any other copy
// is destroyed. Spawn reuses a finished copy of the same template, so a death in steady play
// allocates nothing; a template without a DeathPuff is simply instantiated, as it manages itself.
#include "Engine/Core/Behaviour.h"

namespace eng {
class Prefab;
struct Quaternion;
class Scene;
struct Vector3;
}  // namespace eng

namespace game {

class DeathPuff : public eng::Behaviour {
public:
    float lifetime = 1.0f;  // seconds of game time from appearing to ending
    bool pooled = false;    // set by Spawn: ends by deactivating, ready for the next death

    // A copy of prefab placed and started: a finished pooled copy when there is one, else a new one.
    static eng::GameObject* Spawn(eng::Scene& scene, const eng::Prefab* prefab, const eng::Vector3& position,
                                  const eng::Quaternion& rotation);

protected:
    void OnEnable() override;
    void Update() override;

private:
    double _endsAt = 0.0;
};

}  // namespace game
