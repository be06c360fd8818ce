#pragma once
// The campfire at the camp. It burns the wood banked in PlayerInventory: once a minute it takes its
// level's count, goes out when the stock is gone and relights by itself as soon as one minute's count is
// banked again. It also owns its level (1..maxLevel), the gem payments for activation and upgrades at the
// deposit zone, and the opening of the map's zones. Lighting and going out are announced through two
// static notifications that freeze and thaw the world.
#include <string>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace eng {
class GameObject;
class ParticleSystem;
class ReferenceVisitor;
class Transform;
}  // namespace eng

namespace game {

class CameraFollow;
class CampfireUpgradeZone;

// Wood burnt per minute at one campfire level (scene data).
struct CampfireLevelData {
    int level = 1;
    int woodConsumePerMinute = 1;
};

class CampfireManager : public eng::Behaviour {
public:
    // The saved record under KEY_STATE_PREFIX + saveId, read and written as a whole. A zone flag is set
    // from the moment the zone is earned. The last two members keep gems already paid into an
    // unfinished purchase across restarts; records written without them load as "no deposit".
    struct CampfireSaveState {
        int version = 1;
        int currentLevel = 0;
        bool level1ActivatedOnce = false;
        bool firstIgniteDone = false;
        bool isBurning = false;
        bool zone1Opened = false;
        bool zone2Opened = false;
        bool zone3Opened = false;
        int pendingTargetLevel = 0;
        int pendingDeposited = 0;
    };

    eng::Ref<eng::ParticleSystem> fireEffect;  // the flames; may be replaced on a level switch
    bool startUnlockedNoGem = true;            // a fresh game starts with level 1 activated
    bool openZone1WhenFirstIgnited = true;
    bool firstIgniteDone = false;
    int maxLevel = 3;
    int currentLevel = 1;
    bool level1ActivatedOnce = false;  // before that the campfire is locked
    int costActivateLevel1 = 10;
    int costUpgradeTo2 = 10;
    int costUpgradeTo3 = 30;
    int requirePlayerLevelFor2 = 4;
    int requirePlayerLevelFor3 = 12;
    eng::Ref<eng::GameObject> zone1Blocker;  // barriers: active while their zone is closed
    eng::Ref<eng::GameObject> zone2Blocker;
    eng::Ref<eng::GameObject> zone3Blocker;
    bool zone1Opened = false;
    bool zone2Opened = false;
    bool zone3Opened = false;
    eng::Ref<eng::GameObject> upgradeZoneGO;       // the gem deposit zone
    eng::Ref<CampfireUpgradeZone> upgradeZone;     // found on upgradeZoneGO before the first frame
    std::vector<CampfireLevelData> levelSettings;  // wood per minute by level
    eng::Coroutine burnCoroutine;
    bool isBurning = false;
    int pendingTargetLevel = 0;  // the purchase under way; 0 when none
    int pendingRequired = 0;
    int pendingDeposited = 0;
    bool autoOpenUpgradeZoneWhenLocked = true;
    eng::Event<int, int, int> OnUpgradeProgressEvent;     // targetLevel, deposited, required
    eng::Event<bool, int, int> OnUpgradeZoneToggleEvent;  // isOn, targetLevel, required
    eng::Ref<CameraFollow> cameraFollow;                  // found before the first frame when unset
    eng::Ref<eng::Transform> zone1Focus;
    eng::Ref<eng::Transform> zone2Focus;
    eng::Ref<eng::Transform> zone3Focus;
    float camMoveDuration = 1.2f;
    float camReturnDuration = 1.0f;
    eng::Ref<eng::ParticleSystem> zone1OpenFX;
    eng::Ref<eng::ParticleSystem> zone2OpenFX;
    eng::Ref<eng::ParticleSystem> zone3OpenFX;
    float extraHoldAfterFX = 0.3f;
    float fallbackFXDuration = 1.0f;
    std::vector<eng::Ref<eng::GameObject>> campfireLevelObjects;  // the look per level, index = level - 1
    bool autoFindFireEffectOnSwitch = true;
    std::string saveId = "campfire_1";
    static inline const std::string KEY_STATE_PREFIX = "HWL_CampfireState_";
    static eng::Event<CampfireManager&> OnCampfireIgnitedEvent;       // reset by eng::StaticReset
    static eng::Event<CampfireManager&> OnCampfireExtinguishedEvent;  // reset by eng::StaticReset
    bool camShakeOnZoneOpen = true;
    float camShakeDuration = 1.0f;
    float camShakePosStrength = 0.35f;
    float camShakeRotStrength = 0.5f;
    int camShakeVibrato = 18;
    float camShakeRandomness = 90.0f;

    // Burning and fuel.
    // Wood burnt per minute at level: the first matching entry of levelSettings, at least 1; 1 without one.
    int GetConsumeCountForLevel(int level) const;
    int woodConsumePerMinute() const { return GetConsumeCountForLevel(currentLevel); }
    int GetRequiredWoodToRelight() const { return GetConsumeCountForLevel(currentLevel); }
    bool IsBurning() const { return isBurning; }
    // Level 1 not yet activated: the fire cannot burn.
    bool IsLockedBeforeActivation() const;
    // Lights the fire when not locked, not burning and one minute's count is banked. Consumes nothing.
    void TryStartBurning();
    void StopBurning();
    // StopBurning, then clears the flames at once (raises the extinction notification a second time).
    void ForceStopFireEffect();
    void IgniteCampfire();      // raises OnCampfireIgnitedEvent
    void ExtinguishCampfire();  // raises OnCampfireExtinguishedEvent
    // Shows only the level object of currentLevel; may take fireEffect from it.
    void RefreshCampfireLevelObjects();
    // The woodcutter calls this after banking wood; the per-frame check already relights the fire.
    void OnDepositWood() {}
    void SaveState();
    void LoadStateIfAny();
    std::string StateKey() const { return KEY_STATE_PREFIX + saveId; }

    // Levels, payment and zones.
    bool IsUpgradeZoneActive() const;
    int PendingTargetLevel() const { return pendingTargetLevel; }
    int PendingRequiredGems() const { return pendingRequired; }
    int PendingDepositedGems() const { return pendingDeposited; }
    int GetRemainingGemsToPay() const;
    bool CanStartUpgradeProcess() const;
    // Shows the deposit zone for the next allowed purchase; false when none is allowed.
    bool StartUpgradeProcess();
    void ShowUpgradeZone(int targetLv, int need, int initialDeposited);
    void HideUpgradeZone();
    // Reports of the deposit zone; ignored for another target than the pending one.
    void OnUpgradeDepositProgress(int targetLevel, int deposited, int required);
    void OnUpgradePaid(int targetLevel);
    void OnLevelChanged(int newLevel);
    // Opens zone 1..3 once: sound, flag, barrier off, saved.
    void OpenZone(int level);
    // Camera flies to the zone, effect, shake, OpenZone, camera flies back.
    eng::Routine Co_RevealZoneSequence(int zoneLevel);
    // Barriers follow the zone flags; no sound, no save.
    void ApplyZoneBlockersSilent();
    // The zone's opening is due: zone 1 by the first ignition (or the paid activation), zones 2 and 3 by
    // the campfire's level. Its reveal may still be under way.
    bool IsZoneEarned(int level) const;
    // Gems asked for the purchase of targetLevel (1 = activation); 0 for any other level.
    int PriceOfLevel(int targetLevel) const;

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine BurnRoutine();
    CampfireSaveState CaptureState() const;
    // A fresh game: level 1 (within maxLevel), activated when startUnlockedNoGem, nothing opened.
    CampfireSaveState FreshState() const;
    // Takes a loaded record, with every number kept to what the campfire can use.
    void ApplyState(const CampfireSaveState& state);
    int BankedWood() const;
    int CurrentPlayerLevel() const;
    void StartUpgradeZoneAtLaunch();
    void StartZoneReveal(int zoneLevel);
    eng::Ref<eng::GameObject>& BlockerFor(int level);
    // Partner calls kept in one place each.
    void PlaySfx(int index);
    void FindCameraFollow();
    bool HasCamera() const;
    void CameraFocusHold(eng::Transform& focus, float duration);
    void CameraShake(float duration);
    void CameraReleaseFocus(float duration);
};

}  // namespace game
