/*
 * Turns the trigger volume's enter, stay and exit events into a list of monsters and hands the
 * nearest one to the player as its target. Enter and stay events both add whatever is untracked,
 * then prune the list and choose; exit events remove first and then do the same. Pruning and
 * choosing are separate steps: pruning runs at most once per physics step while the list keeps its
 * size, and choosing is held back by a cooldown unless forced. Each tracked monster carries two
 * subscriptions, so entries leave the list only after unsubscribing.
 */
#include "Scripts/monsters/MonsterAttackRangeTrigger.h"

#include <algorithm>

#include "Engine/Core/GameTime.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/SphereCollider.h"
#include "Scripts/monsters/Monster.h"
#include "Scripts/player/PlayerController.h"

namespace game {

namespace {

// The collider may sit on a child of the monster, so the search climbs the parents. Colliders that
// belong to no monster give null, which both callers ignore.
Monster* MonsterOf(eng::Collider& other) {
    return other.gameObject().GetComponentInParent<Monster>();
}

// Signs are dropped so that a mirrored scale still gives a positive length: (-2, 1, 1) gives 2.
float LargestAxis(const eng::Vector3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

}  // namespace

void MonsterAttackRangeTrigger::Start() {
    if (!playerController) playerController = GetComponentInParent<PlayerController>();
}

// All three must match. Several physics steps can share one frame, several frames can share one
// fixed time, and a changed count means an entry was added since the last pruning.
bool MonsterAttackRangeTrigger::PruneIsCurrent() const {
    return _prunedAtFrame == Time().frameCount() && _prunedAtFixed == Time().fixedTime() &&
           _prunedCount == monstersInRange.size();
}

void MonsterAttackRangeTrigger::OnTriggerEnter(eng::Collider& other) {
    TryAdd(other);
}
void MonsterAttackRangeTrigger::OnTriggerStay(eng::Collider& other) {
    TryAdd(other);
}
void MonsterAttackRangeTrigger::OnTriggerExit(eng::Collider& other) {
    TryRemove(other);
}

bool MonsterAttackRangeTrigger::IsTracking(const Monster* m) const {
    if (m == nullptr) return false;
    // Stay events ask this for every tracked monster in every step: compare addresses first and
    // confirm through the reference only on a match (a freed monster's address may be reused).
    for (const Tracked& t : monstersInRange)
        if (t.address == m && t.monster.get() == m) return true;
    return false;
}

void MonsterAttackRangeTrigger::TryAdd(eng::Collider& other) {
    Monster* m = MonsterOf(other);
    if (m == nullptr || !m->gameObject().activeInHierarchy()) return;
    if (!IsTracking(m)) {
        Tracked entry;
        entry.monster = m;
        entry.address = m;
        // Both handlers capture this, so the subscriptions are kept in the entry for Unsubscribe
        // to cancel.
        entry.onBecameInactive =
            m->OnBecameInactive.Add([this](Monster& dying) { HandleMonsterInactive(dying); });
        entry.onDied = m->OnDied.Add([this](Monster& dying) { HandleMonsterInactive(dying); });
        monstersInRange.push_back(entry);
    }
    // Stay events repeat for every tracked monster in every physics step, while nothing moves
    // between them: the pruning of the first one holds for the rest of that step.
    if (PruneIsCurrent()) {
        ChooseTarget(false);
        return;
    }
    UpdateClosestTarget(false);
}

void MonsterAttackRangeTrigger::TryRemove(eng::Collider& other) {
    Monster* m = MonsterOf(other);
    if (m == nullptr) return;
    RemoveMonster(m);
    UpdateClosestTarget(false);
}

// A monster that no longer exists took its events with it, so there is nothing left to cancel.
void MonsterAttackRangeTrigger::Unsubscribe(Tracked& entry) {
    if (Monster* m = entry.monster.get()) {
        m->OnBecameInactive.Remove(entry.onBecameInactive);
        m->OnDied.Remove(entry.onDied);
    }
}

// Unsubscribing comes before the erase, which destroys the subscription handles. Erasing in place
// keeps the order of entry that ChooseTarget uses to settle ties.
void MonsterAttackRangeTrigger::RemoveMonster(Monster* m) {
    if (m == nullptr) return;
    for (size_t i = 0; i < monstersInRange.size(); ++i) {
        if (monstersInRange[i].monster.get() != m) continue;
        Unsubscribe(monstersInRange[i]);
        monstersInRange.erase(monstersInRange.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// Death raises OnDied first; this call then removes the entry with both subscriptions. The choice
// is forced so that the player doesn't keep a dead target until the cooldown ends.
void MonsterAttackRangeTrigger::HandleMonsterInactive(Monster& m) {
    RemoveMonster(&m);
    UpdateClosestTarget(true);
}

void MonsterAttackRangeTrigger::UpdateClosestTarget(bool force) {
    // Walked backwards: entries are removed during the walk.
    for (size_t i = monstersInRange.size(); i-- > 0;) {
        Monster* m = monstersInRange[i].monster.get();
        if (m != nullptr && m->isActiveAndEnabled() && m->gameObject().activeInHierarchy()) continue;
        Unsubscribe(monstersInRange[i]);
        monstersInRange.erase(monstersInRange.begin() + static_cast<std::ptrdiff_t>(i));
    }

    const eng::Vector3 here = transform().position();
    if (!_sphere) _sphere = GetComponent<eng::SphereCollider>();
    const eng::SphereCollider* sphere = _sphere.get();
    if (sphere != nullptr && sphere->isTrigger) {
        // A monster whose collider still touches the volume but whose centre is out of reach is dropped.
        const float reach = sphere->radius * LargestAxis(transform().lossyScale()) * 1.05f;
        const float reach2 = reach * reach;
        // With a radius of 2 and a largest scale of 1.5, reach is 3.15 and centres up to that
        // distance stay. A zero reach skips this pass, which would otherwise drop every monster
        // not exactly at the centre.
        if (reach2 > 0.0f) {
            for (size_t i = monstersInRange.size(); i-- > 0;) {
                Monster* m = monstersInRange[i].monster.get();
                if (m != nullptr && (m->transform().position() - here).sqrMagnitude() <= reach2) continue;
                Unsubscribe(monstersInRange[i]);
                monstersInRange.erase(monstersInRange.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

    // Stamped after both passes, so the count is that of the surviving entries.
    _prunedAtFrame = Time().frameCount();
    _prunedAtFixed = Time().fixedTime();
    _prunedCount = monstersInRange.size();
    ChooseTarget(force);
}

void MonsterAttackRangeTrigger::ChooseTarget(bool force) {
    const eng::Vector3 here = transform().position();
    const float now = Time().time();
    if (!force && now < _nextRetargetAt) return;
    // A forced choice restarts the cooldown too. After a choice at 10.0 s with a cooldown of 0.1,
    // unforced calls leave the target alone until about 10.1 s.
    _nextRetargetAt = now + retargetCooldown;

    PlayerController* p = playerController.get();
    if (p == nullptr) return;
    Monster* best = nullptr;
    float bestD2 = 0.0f;
    for (const Tracked& t : monstersInRange) {
        Monster* m = t.monster.get();
        if (m == nullptr) continue;
        // Squared distances rank the same as real ones and need no square root; height counts as
        // well.
        const float d2 = (m->transform().position() - here).sqrMagnitude();
        if (best == nullptr || d2 < bestD2) {  // ties: the earliest entry wins
            best = m;
            bestD2 = d2;
        }
    }
    if (best == nullptr)
        p->ClearCurrentMonsterTarget();
    else
        p->SetCurrentMonsterTarget(best);
}

void MonsterAttackRangeTrigger::OnDisable() {
    for (Tracked& t : monstersInRange)
        Unsubscribe(t);
    monstersInRange.clear();
    if (PlayerController* p = playerController.get()) p->ClearCurrentMonsterTarget();
}

void MonsterAttackRangeTrigger::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("playerController", playerController);
}

}  // namespace game
