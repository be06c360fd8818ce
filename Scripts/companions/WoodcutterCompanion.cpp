#include "Scripts/companions/WoodcutterCompanion.h"

#include "Engine/Core/Transform.h"
#include "Scripts/campfire/CampfireManager.h"

namespace game {

void WoodcutterCompanion::SetCampfireTarget(eng::Transform* center, CampfireManager* camp) {
    campfireCenter = eng::Ref<eng::Transform>(center);
    campfire = eng::Ref<CampfireManager>(camp);
}

void WoodcutterCompanion::OnFreezeEnter() {}

void WoodcutterCompanion::OnFreezeExitReset() {}

}  // namespace game
