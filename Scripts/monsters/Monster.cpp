#include "Scripts/monsters/Monster.h"

namespace game {

void Monster::PrepareForSpawn(ZoneManager*, const eng::Vector3&, int) {}
void Monster::TakeDamage(int, const eng::Vector3&, float) {}
void Monster::MarkCombatNow() {}
void Monster::SetSpawnBase(const eng::Vector3&) {}
void Monster::AnimEvent_AttackHit() {}
void Monster::EndAttack() {}
void Monster::AnimEvent_Step() {}
void Monster::AnimEvent_Hop() {}
void Monster::DropExtraDiamonds(int, int) {}
void Monster::DespawnToPool() {}
void Monster::RestoreOriginalMaterials() {}
void Monster::Awake() {}
void Monster::Start() {}
void Monster::Update() {}
void Monster::FixedUpdate() {}
void Monster::OnDisable() {}

}  // namespace game
