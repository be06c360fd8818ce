#include "Scripts/monsters/MonsterAttackRangeTrigger.h"

namespace game {

void MonsterAttackRangeTrigger::TryAdd(eng::Collider&) {}
void MonsterAttackRangeTrigger::TryRemove(eng::Collider&) {}
void MonsterAttackRangeTrigger::RemoveMonster(Monster*) {}
void MonsterAttackRangeTrigger::HandleMonsterInactive(Monster&) {}
void MonsterAttackRangeTrigger::UpdateClosestTarget(bool) {}
bool MonsterAttackRangeTrigger::IsTracking(const Monster*) const {
    return false;
}
void MonsterAttackRangeTrigger::Start() {}
void MonsterAttackRangeTrigger::OnTriggerEnter(eng::Collider&) {}
void MonsterAttackRangeTrigger::OnTriggerStay(eng::Collider&) {}
void MonsterAttackRangeTrigger::OnTriggerExit(eng::Collider&) {}
void MonsterAttackRangeTrigger::OnDisable() {}

}  // namespace game
