#pragma once
// One monster zone of the map: a list of spawn slots, each a point with a capacity. Fills the slots
// at start, gives every monster its home, and refills a slot after a delay when one of its
// monsters dies. Normal slots refill after a few seconds of game time. Boss slots refill after a
// long delay kept as a UTC moment in the store ("HWL_BossState_" + bossSaveId), so a boss killed
// before the game closed is still away, or already back, at the next start; a countdown label
// shows the time left. The first kill of each boss slot pays a one-time gem bonus, remembered
// under "HWL_BossFirstKill_" + bossSaveId + "_" + slot.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Vector3.h"

namespace eng {
class GameObject;
class Prefab;
class ReferenceVisitor;
class Text;
class Transform;
}  // namespace eng

namespace game {

class ZoneManager : public eng::Behaviour {
public:
    struct SpawnSlot {
        eng::Ref<eng::Transform> point;  // centre of the slot and the monsters' wander centre
        int capacity = 1;
        float radius = 2.0f;  // monsters appear within this radius of point
        int current = 0;      // monsters of this slot now alive
        bool isBoss = false;
        const eng::Prefab* prefabOverride = nullptr;
        float respawnDelayOverride = -1.0f;  // when >= 0, replaces the zone's delay for this slot
        std::string poolTagOverride;
    };

    struct OwnerInfo {
        int slotIndex = -1;
        bool isBoss = false;
    };

    // The stored boss record, one entry per boss slot in slot order.
    struct BossEntry {
        int slotIndex = 0;
        bool alive = false;  // written for information only
        bool hasCooldown = false;
        double nextSpawnUtc = 0.0;
    };
    struct BossSave {
        int version = 1;
        std::vector<BossEntry> bosses;
    };

    const eng::Prefab* monsterPrefab = nullptr;  // template of the normal slots
    const eng::Prefab* bossPrefab = nullptr;     // template of the boss slots
    std::vector<SpawnSlot> spawns;
    float normalRespawnDelay = 3.0f;  // seconds of game time
    float bossRespawnDelay = 60.0f;   // seconds of wall-clock time
    float fixedY = 0.0f;
    eng::Ref<eng::GameObject> bossTimerUI;  // optional: the countdown label's root
    eng::Ref<eng::Text> bossTimerTMP;       // optional: the countdown text
    std::string normalPoolTag = "Monster_Normal";
    std::string bossPoolTag = "Monster_Boss";
    // Living monster objects (by instance id) and the slot each came from.
    std::unordered_map<int, OwnerInfo> ownerSlot;
    std::map<int, eng::Coroutine> bossCountdowns;  // at most one per boss slot
    std::string bossSaveId = "zone_1";             // zones with the same identity share their stored records
    static inline const std::string KEY_BOSS_STATE_PREFIX = "HWL_BossState_";
    static inline const std::string KEY_BOSS_FIRSTKILL_PREFIX = "HWL_BossFirstKill_";
    // Boss slots that are away: the UTC moment (seconds since 1970) at which each may spawn again.
    std::map<int, double> bossNextSpawnUtc;
    float lastShownSeconds = -1.0f;  // -1: nothing written to the label yet

    // By a dying monster, with its own object, after its loot and experience.
    void OnMonsterDied(eng::GameObject& monsterGo);
    // One monster into the slot; false when the index is bad, the slot full or no template exists.
    bool SpawnInSlot(int slotIndex);

    std::string FirstKillKey(int slotIndex) const;
    bool WasFirstKillRewardGiven(int slotIndex) const;
    void MarkFirstKillRewardGiven(int slotIndex);  // stores 1 and flushes
    double UtcNowSec() const;
    std::string BossKey() const { return KEY_BOSS_STATE_PREFIX + bossSaveId; }
    void SaveBossState();
    void LoadBossStateIfAny();
    void SetBossTimerUIActive(bool active);
    void UpdateBossTimerText(float seconds);  // clamps at 0, remembers and shows
    void ApplyBossTimerText(float seconds);
    // Seconds rounded up, as "mm:ss" (minutes not capped: 6000 s is "100:00").
    static std::string FormatMMSS(float seconds);
    // A random point within radius of basePos on the ground plane, at height fixedY.
    eng::Vector3 RandomPosNear(const eng::Vector3& basePos, float radius);

    // A normal refill after delay seconds of game time: into preferredSlot, or the first normal slot
    // with room when that one is full (or -1). Kept as a due time that Update checks, so a death
    // starts no routine; like a routine, it waits for at least the next frame and is dropped when
    // the zone's object goes inactive.
    void QueueNormalRespawn(int preferredSlot, float delay);
    int pendingRespawnCount() const { return static_cast<int>(_pendingRespawns.size()); }
    // The first pass runs at once; the remaining time is read from the UTC clock on every pass.
    eng::Routine CoRespawnBoss(int slotIndex, float delayOrRemain);

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void StartBossCountdown(int slotIndex, float delayOrRemain);
    void StopBossCountdown(int slotIndex);
    void FillSlot(int slotIndex);
    bool ValidSlot(int slotIndex) const;
    void RespawnNormal(int preferredSlot);

    struct PendingRespawn {
        double due = 0;  // game time
        int frame = 0;   // queued in this frame: not due before the next
        int preferredSlot = -1;
    };
    std::vector<PendingRespawn> _pendingRespawns;
    // ownerSlot's nodes of dead monsters, kept for the next spawn so a refill allocates nothing.
    std::vector<std::unordered_map<int, OwnerInfo>::node_type> _spareOwnerNodes;
};

}  // namespace game
