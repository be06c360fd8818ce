#include "Scripts/interface/DamageTextManager.h"

#include "Engine/Core/Transform.h"
#include "Scripts/interface/DamageText.h"

namespace game {

void DamageTextManager::Awake() {}
void DamageTextManager::ShowDamage(eng::Transform* target, int damage, bool isCrit, float extraOffsetY) {
    if (!target) return;
    ShowDamage(GetHeadWorldPos(*target, extraOffsetY), damage, isCrit);
}
void DamageTextManager::ShowDamage(const eng::Vector3&, int, bool) {}
eng::Vector3 DamageTextManager::GetHeadWorldPos(eng::Transform& target, float) const {
    return target.position();
}
bool DamageTextManager::GetCombinedColliderBounds(eng::Transform&, eng::Bounds&) { return false; }
DamageText* DamageTextManager::CreateText() { return nullptr; }
eng::Camera* DamageTextManager::ResolveCamera() const { return nullptr; }

}  // namespace game
