/*
 * Adds one per death notification while enabled; disabling drops the subscription but keeps the
 * count.
 */
#include "Level/KillTally.h"

#include "Scripts/monsters/Monster.h"

namespace game {

void KillTally::OnEnable() {
    _subscription = Monster::OnAnyMonsterDied.Add([this](Monster&) { ++_kills; });
}

void KillTally::OnDisable() {
    Monster::OnAnyMonsterDied.Remove(_subscription);
}

}  // namespace game
