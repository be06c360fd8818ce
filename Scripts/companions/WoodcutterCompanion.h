#pragma once
// A rescued woodcutter: finds a free tree, chops it, carries the logs home and throws them into
// the campfire.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace eng {
class Transform;
}

namespace game {

class CampfireManager;

class WoodcutterCompanion : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> campfireCenter;
    eng::Ref<CampfireManager> campfire;

    // Where to deliver; called by the roster right after spawning.
    void SetCampfireTarget(eng::Transform* center, CampfireManager* camp);
    // Called by the roster before the woodcutter is frozen (deactivated) and after it thaws.
    void OnFreezeEnter();
    void OnFreezeExitReset();
};

}  // namespace game
