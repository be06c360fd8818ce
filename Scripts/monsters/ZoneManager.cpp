/*
 * Keeps a zone's spawn slots filled. Start loads the stored boss moments, then fills each slot or
 * resumes its boss countdown. SpawnInSlot places a monster and notes in ownerSlot which slot it
 * belongs to; OnMonsterDied looks that up, frees the place and plans the refill. Normal refills
 * wait in _pendingRespawns, which Update works through on game time, while a boss waits in a
 * routine that reads its UTC moment from bossNextSpawnUtc. SaveBossState writes that map out, so a
 * change to it comes before the save that should record it.
 */
#include "Scripts/monsters/ZoneManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Engine/Core/GameTime.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/UI/Text.h"
#include "Scripts/monsters/Monster.h"
#include "Scripts/world/ObjectPoolManager.h"

namespace game {

namespace {

// A remainder this small counts as finished, both when Start chooses between waiting and spawning
// and when the countdown decides to end.
constexpr float kCountdownDoneSeconds = 0.01f;
constexpr int kFirstKillBonusPieces = 10;

bool ReadBossEntry(const eng::json::Json& element, ZoneManager::BossEntry& out) {
    // An entry that names no slot cannot be placed.
    if (!element.is_object() || eng::json::Find(element, "slotIndex") == nullptr) return false;
    // Starts at -1 so that a value Read leaves unset is refused below, just like a negative one.
    int slot = -1;
    eng::json::Read(element, "slotIndex", slot);
    if (slot < 0) return false;
    out.slotIndex = slot;
    eng::json::Read(element, "alive", out.alive);
    eng::json::Read(element, "hasCooldown", out.hasCooldown);
    eng::json::Read(element, "nextSpawnUtc", out.nextSpawnUtc);
    return true;
}

}  // namespace

bool ZoneManager::ValidSlot(int slotIndex) const {
    return slotIndex >= 0 && slotIndex < static_cast<int>(spawns.size());
}

double ZoneManager::UtcNowSec() const {
    return Time().UtcNowSeconds();
}

// The key holds the slot's index, so reordering the slot list hands a paid bonus to whichever boss
// now has that index. With the default identity, slot 2 gives "HWL_BossFirstKill_zone_1_2".
std::string ZoneManager::FirstKillKey(int slotIndex) const {
    return KEY_BOSS_FIRSTKILL_PREFIX + bossSaveId + "_" + std::to_string(slotIndex);
}

bool ZoneManager::WasFirstKillRewardGiven(int slotIndex) const {
    return Store().GetInt(FirstKillKey(slotIndex), 0) == 1;
}

void ZoneManager::MarkFirstKillRewardGiven(int slotIndex) {
    Store().SetInt(FirstKillKey(slotIndex), 1);
    Store().Save();
}

void ZoneManager::Start() {
    // Room for every monster of the zone to be dead and waiting at once.
    size_t room = 0;
    for (const SpawnSlot& slot : spawns)
        room += static_cast<size_t>(std::max(0, slot.capacity));
    _pendingRespawns.reserve(room + 8);
    _spareOwnerNodes.reserve(room + 8);
    // Loaded before the loop below, which reads bossNextSpawnUtc to tell which bosses are still
    // away.
    LoadBossStateIfAny();
    SetBossTimerUIActive(false);
    for (int i = 0; i < static_cast<int>(spawns.size()); ++i) {
        if (!spawns[static_cast<size_t>(i)].isBoss) {
            FillSlot(i);
            continue;
        }
        auto stored = bossNextSpawnUtc.find(i);
        if (stored != bossNextSpawnUtc.end()) {
            // A moment already past gives 0, so a boss that fell due while the game was closed
            // goes on to the spawn below.
            const float remaining = static_cast<float>(std::max(0.0, stored->second - UtcNowSec()));
            if (remaining > kCountdownDoneSeconds) {
                StartBossCountdown(i, remaining);
                continue;
            }
            bossNextSpawnUtc.erase(stored);
        }
        // A boss that was alive when the game closed comes back at full health.
        FillSlot(i);
    }
}

void ZoneManager::FillSlot(int slotIndex) {
    const SpawnSlot& slot = spawns[static_cast<size_t>(slotIndex)];
    // Counted once before the loop, so a spawn that fails uses up its try and the loop still ends.
    const int missing = slot.capacity - slot.current;
    for (int n = 0; n < missing; ++n)
        SpawnInSlot(slotIndex);
}

bool ZoneManager::SpawnInSlot(int slotIndex) {
    // Each refusal, a failed instantiation further down included, comes before slot.current and
    // ownerSlot change, so a false result leaves the slot's count as it was.
    if (!ValidSlot(slotIndex)) return false;
    SpawnSlot& slot = spawns[static_cast<size_t>(slotIndex)];
    if (slot.current >= slot.capacity) return false;
    const eng::Prefab* prefab =
        slot.prefabOverride ? slot.prefabOverride : (slot.isBoss ? bossPrefab : monsterPrefab);
    if (prefab == nullptr) return false;
    eng::Transform* point = slot.point.get();
    if (point == nullptr) return false;  // a slot without its point has nowhere to put a monster

    const eng::Vector3 base = point->position();
    const eng::Vector2 u = Random().insideUnitCircle();
    // The disc's second coordinate becomes world z. With the point at x 10, a radius of 2 and u.x
    // of 0.5, the monster appears at x 11.
    const eng::Vector3 pos{base.x + u.x * slot.radius, fixedY, base.z + u.y * slot.radius};
    const std::string& tag =
        !slot.poolTagOverride.empty() ? slot.poolTagOverride : (slot.isBoss ? bossPoolTag : normalPoolTag);
    eng::GameObject* go =
        ObjectPoolManager::SpawnFromPoolOrInstantiate(scene(), tag, prefab, pos, eng::Quaternion::identity());
    if (go == nullptr) return false;
    // Given the slot's centre and not the scattered position, so that all monsters of a slot
    // wander around the same point.
    if (Monster* m = go->GetComponent<Monster>()) m->PrepareForSpawn(this, base, slotIndex);

    slot.current += 1;
    const OwnerInfo owner{slotIndex, slot.isBoss};
    auto found = ownerSlot.find(go->GetInstanceID());
    if (found != ownerSlot.end()) {
        found->second = owner;
    } else if (!_spareOwnerNodes.empty()) {
        auto node = std::move(_spareOwnerNodes.back());
        _spareOwnerNodes.pop_back();
        // The key of an extracted node may be changed, which a key inside the map may not;
        // inserting the node again then needs no new node from the heap.
        node.key() = go->GetInstanceID();
        node.mapped() = owner;
        ownerSlot.insert(std::move(node));
    } else {
        ownerSlot.emplace(go->GetInstanceID(), owner);
    }
    if (slot.isBoss) {
        // The moment goes before the save, so the record shows the boss alive and without a
        // cooldown.
        bossNextSpawnUtc.erase(slotIndex);
        SaveBossState();
    }
    return true;
}

void ZoneManager::OnMonsterDied(eng::GameObject& monsterGo) {
    auto it = ownerSlot.find(monsterGo.GetInstanceID());
    // A monster with no known slot still earns a refill; -1 sends it to the first normal slot with
    // room.
    if (it == ownerSlot.end() || !ValidSlot(it->second.slotIndex)) {
        QueueNormalRespawn(-1, normalRespawnDelay);
        return;
    }
    // Copied out first, because the extract below makes the iterator unusable.
    const int slotIndex = it->second.slotIndex;
    _spareOwnerNodes.push_back(ownerSlot.extract(it));
    SpawnSlot& slot = spawns[static_cast<size_t>(slotIndex)];

    if (slot.isBoss && !WasFirstKillRewardGiven(slotIndex)) {
        if (Monster* m = monsterGo.GetComponent<Monster>()) m->DropExtraDiamonds(kFirstKillBonusPieces, 1);
        // Flushed to the store at once, so that a restart does not pay the bonus a second time.
        MarkFirstKillRewardGiven(slotIndex);
    }
    // Lowered before SaveBossState, which works out the alive flag from this count.
    slot.current = std::max(0, slot.current - 1);
    // Zero is a valid override and means no wait; only a negative one falls back to the zone's
    // delay, by default 3 seconds for a normal slot and 60 for a boss.
    const float delay = slot.respawnDelayOverride >= 0.0f
                            ? slot.respawnDelayOverride
                            : (slot.isBoss ? bossRespawnDelay : normalRespawnDelay);
    if (!slot.isBoss) {
        QueueNormalRespawn(slotIndex, delay);
        return;
    }
    // Kept as an absolute moment: a boss killed at UTC second 1000 with a delay of 60 is due at
    // 1060, whatever the game clock does. It is set before the save and the countdown, as both
    // read it.
    bossNextSpawnUtc[slotIndex] = UtcNowSec() + delay;
    SaveBossState();
    StartBossCountdown(slotIndex, delay);
}

void ZoneManager::QueueNormalRespawn(int preferredSlot, float delay) {
    // Like a routine's wait: nothing queued while the object is inactive.
    if (!gameObject().activeInHierarchy()) return;
    _pendingRespawns.push_back(
        {Time().timeAsDouble() + static_cast<double>(delay), Time().frameCount(), preferredSlot});
}

void ZoneManager::Update() {
    if (_pendingRespawns.empty()) return;
    const double now = Time().timeAsDouble();
    const int frame = Time().frameCount();
    // Refills queued by the refills themselves wait for the next pass; each due one leaves the list
    // before it spawns.
    for (size_t i = 0; i < _pendingRespawns.size();) {
        const PendingRespawn p = _pendingRespawns[i];
        if (p.frame >= frame || now < p.due) {
            ++i;
            continue;
        }
        // The next entry slides into place i, so i is not advanced. Erasing in place also keeps
        // the queue's order, so of several due refills the one queued first goes first.
        _pendingRespawns.erase(_pendingRespawns.begin() + static_cast<std::ptrdiff_t>(i));
        RespawnNormal(p.preferredSlot);
    }
}

void ZoneManager::OnDisable() {
    // Going inactive drops the waiting refills, as it would stop routines; a zone merely disabled
    // keeps them for when it is enabled again.
    if (!gameObject().activeInHierarchy()) _pendingRespawns.clear();
}

// A refill that finds no room anywhere is dropped and not queued again. The search passes over
// boss slots, which come back only through their countdown.
void ZoneManager::RespawnNormal(int preferredSlot) {
    if (preferredSlot >= 0 && SpawnInSlot(preferredSlot)) return;
    // The preferred slot is full (another refill came first): the first normal slot with room.
    for (int i = 0; i < static_cast<int>(spawns.size()); ++i)
        if (!spawns[static_cast<size_t>(i)].isBoss && SpawnInSlot(i)) return;
}

void ZoneManager::StartBossCountdown(int slotIndex, float delayOrRemain) {
    // Ends any earlier countdown of this slot, so that two routines never wait to spawn the same
    // boss.
    StopBossCountdown(slotIndex);
    eng::Coroutine handle = StartCoroutine(CoRespawnBoss(slotIndex, delayOrRemain));
    // A countdown that already ended in its first pass has forgotten itself.
    if (handle) bossCountdowns[slotIndex] = handle;
}

void ZoneManager::StopBossCountdown(int slotIndex) {
    auto it = bossCountdowns.find(slotIndex);
    if (it == bossCountdowns.end()) return;
    StopCoroutine(it->second);
    bossCountdowns.erase(it);
}

eng::Routine ZoneManager::CoRespawnBoss(int slotIndex, float delayOrRemain) {
    // A moment already stored wins over the delay passed in, so resuming a countdown does not
    // start it afresh.
    if (!bossNextSpawnUtc.contains(slotIndex)) bossNextSpawnUtc[slotIndex] = UtcNowSec() + delayOrRemain;
    SetBossTimerUIActive(true);
    while (true) {
        // Read from the wall clock on every pass, so time spent paused or closed counts fully.
        auto stored = bossNextSpawnUtc.find(slotIndex);
        const float remaining = stored == bossNextSpawnUtc.end()
                                    ? 0.0f
                                    : static_cast<float>(std::max(0.0, stored->second - UtcNowSec()));
        lastShownSeconds = remaining;
        ApplyBossTimerText(remaining);
        if (remaining <= kCountdownDoneSeconds) break;
        co_await eng::WaitForSeconds(1.0f);
    }
    // On success SpawnInSlot itself erases the moment and saves, so only the failure needs
    // handling below.
    const bool spawned = SpawnInSlot(slotIndex);
    bossCountdowns.erase(slotIndex);
    SetBossTimerUIActive(false);
    if (!spawned) {
        // Cleared, so the next start tries again.
        bossNextSpawnUtc.erase(slotIndex);
        SaveBossState();
    }
}

void ZoneManager::SaveBossState() {
    eng::json::Json bosses = eng::json::Json::array();
    const double now = UtcNowSec();
    for (int i = 0; i < static_cast<int>(spawns.size()); ++i) {
        const SpawnSlot& slot = spawns[static_cast<size_t>(i)];
        if (!slot.isBoss) continue;
        BossEntry entry;
        entry.slotIndex = i;
        entry.alive = slot.current > 0;
        auto stored = bossNextSpawnUtc.find(i);
        // A moment that is past or about to be is stored as no cooldown, and the next start then
        // simply spawns the boss.
        if (stored != bossNextSpawnUtc.end() && stored->second - now > 0.01) {
            entry.hasCooldown = true;
            entry.nextSpawnUtc = stored->second;
        }
        eng::json::Json e;
        e["slotIndex"] = entry.slotIndex;
        e["alive"] = entry.alive;
        e["hasCooldown"] = entry.hasCooldown;
        e["nextSpawnUtc"] = entry.nextSpawnUtc;
        bosses.push_back(std::move(e));
    }
    eng::json::Json record;
    record["version"] = BossSave{}.version;
    record["bosses"] = std::move(bosses);
    eng::json::SaveRecord(Store(), BossKey(), record, true);
}

void ZoneManager::LoadBossStateIfAny() {
    // Cleared first, so each early return below leaves no boss marked as away and Start fills all
    // the boss slots.
    bossNextSpawnUtc.clear();
    const std::string key = BossKey();
    if (!Store().HasKey(key)) return;
    eng::json::Json record;
    if (!eng::json::LoadRecord(Store(), key, record)) return;
    const eng::json::Json* list = eng::json::Find(record, "bosses");
    if (list == nullptr || !list->is_array()) return;
    BossSave save;
    eng::json::ReadArray(record, "bosses", save.bosses, ReadBossEntry);
    const double now = UtcNowSec();
    for (const BossEntry& e : save.bosses) {
        // The finite test is needed because std::min would hand a NaN in its first argument
        // straight back.
        if (!e.hasCooldown || !ValidSlot(e.slotIndex) || !std::isfinite(e.nextSpawnUtc)) continue;
        // No boss is away longer than its delay: a moment further off (a damaged record, a clock that
        // was set back) is brought to now plus the delay.
        const SpawnSlot& slot = spawns[static_cast<size_t>(e.slotIndex)];
        const double delay = slot.respawnDelayOverride >= 0.0f ? slot.respawnDelayOverride : bossRespawnDelay;
        // With a delay of 60 and now at 1000, a stored 1500 becomes 1060, 1030 stays as it is, and
        // 900 stays in the past for Start to discard.
        bossNextSpawnUtc[e.slotIndex] = std::min(e.nextSpawnUtc, now + std::max(0.0, delay));
    }
}

void ZoneManager::OnApplicationPause(bool paused) {
    // An app in the background can be ended by the system without a quit call, so the state is
    // written here too.
    if (paused) SaveBossState();
}

void ZoneManager::OnApplicationQuit() {
    SaveBossState();
}

void ZoneManager::SetBossTimerUIActive(bool active) {
    if (eng::GameObject* ui = bossTimerUI.get()) ui->SetActive(active);
    if (active && lastShownSeconds >= 0.0f) ApplyBossTimerText(lastShownSeconds);
}

void ZoneManager::UpdateBossTimerText(float seconds) {
    lastShownSeconds = std::max(0.0f, seconds);
    ApplyBossTimerText(lastShownSeconds);
}

namespace {
// Writes "mm:ss" into buf (no heap: the label ticks every second); returns the length.
size_t FormatMMSSInto(float seconds, char (&buf)[32]) {
    // Bounded before the conversion: a huge or undefined number of seconds has no whole value.
    const float bounded = seconds > 0.0f ? std::min(seconds, 1.0e9f) : 0.0f;
    // Rounded up, so the label reaches "00:00" only when the time is out: 61.2 becomes 62 and
    // reads "01:02".
    const long long t = static_cast<long long>(std::ceil(bounded));
    const auto r = fmt::format_to_n(buf, sizeof(buf), "{:02}:{:02}", t / 60, t % 60);
    // format_to_n reports the length the whole text would have had, even when it was cut short, so
    // the result is held to the buffer's size.
    return std::min(r.size, sizeof(buf));
}
}  // namespace

void ZoneManager::ApplyBossTimerText(float seconds) {
    eng::Text* label = bossTimerTMP.get();
    if (label == nullptr) return;
    char buf[32];
    label->text.assign(buf, FormatMMSSInto(seconds, buf));
}

std::string ZoneManager::FormatMMSS(float seconds) {
    char buf[32];
    return std::string(buf, FormatMMSSInto(seconds, buf));
}

eng::Vector3 ZoneManager::RandomPosNear(const eng::Vector3& basePos, float radius) {
    const eng::Vector2 u = Random().insideUnitCircle();
    return {basePos.x + u.x * radius, fixedY, basePos.z + u.y * radius};
}

void ZoneManager::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Template("monsterPrefab", monsterPrefab);
    visitor.Template("bossPrefab", bossPrefab);
    visitor.Ref("bossTimerUI", bossTimerUI);
    visitor.Ref("bossTimerTMP", bossTimerTMP);
    if (spawns.empty()) visitor.Reference("spawns", false);
    for (const SpawnSlot& slot : spawns)
        visitor.Ref("spawns.point", slot.point);
}

}  // namespace game
