/*
 * Burns banked wood by the minute, sells the fire's activation and its upgrades for gems, and
 * opens a barred zone with each step. Start loads the record, puts the upgrade zone and barriers
 * in their saved state and resumes a burning fire; after that Update offers the next purchase and
 * relights the fire once there is enough wood. Deposits arrive through OnUpgradeDepositProgress
 * and OnUpgradePaid, which move the level on, start a zone reveal and save. Listeners learn of the
 * fire through two static events.
 */
#include "Scripts/campfire/CampfireManager.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Storage/Json.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/camera/CameraFollow.h"
#include "Scripts/campfire/CampfireUpgradeZone.h"
#include "Scripts/inventory/PlayerInventory.h"
#include "Scripts/progression/GameManager.h"

namespace game {

eng::Event<CampfireManager&> CampfireManager::OnCampfireIgnitedEvent;
eng::Event<CampfireManager&> CampfireManager::OnCampfireExtinguishedEvent;

namespace {
// Static events outlive the managers that raise them, so a static reset has to drop their
// listeners.
eng::StaticReset::Entry resetEvents{[] {
    CampfireManager::OnCampfireIgnitedEvent.Clear();
    CampfireManager::OnCampfireExtinguishedEvent.Clear();
}};

// One tick is one minute, which is why woodConsumePerMinute is taken whole at each tick.
constexpr float kBurnTickSeconds = 60.0f;
}  // namespace

// ---- burning and fuel ----

int CampfireManager::GetConsumeCountForLevel(int level) const {
    // The first matching entry wins. A level without an entry burns 1 wood a minute, and an entry
    // of 0 or less is raised to 1.
    for (const CampfireLevelData& entry : levelSettings)
        if (entry.level == level) return std::max(1, entry.woodConsumePerMinute);
    return 1;
}

bool CampfireManager::IsLockedBeforeActivation() const {
    // Only level 1 can be locked; from level 2 on the activation flag no longer matters here.
    return currentLevel == 1 && !level1ActivatedOnce;
}

int CampfireManager::BankedWood() const {
    // A missing inventory reads as an empty one. As a tick costs at least 1 wood, no fire can be
    // lit without an inventory.
    return PlayerInventory::Instance ? PlayerInventory::Instance->GetAmount(ResourceType::Wood) : 0;
}

void CampfireManager::Start() {
    if (!HasCamera()) FindCameraFollow();
    LoadStateIfAny();
    // Comes after the load, because the activation flag and any saved deposit decide whether the
    // zone shows and how much is already paid.
    StartUpgradeZoneAtLaunch();
    currentLevel = std::clamp(currentLevel, 1, std::max(1, maxLevel));
    // Runs before the fire is handled below, since it may point fireEffect at the flames inside
    // the look now shown.
    RefreshCampfireLevelObjects();

    if (IsLockedBeforeActivation()) {
        StopBurning();
        ForceStopFireEffect();
    } else if (!isBurning || !PlayerInventory::Instance) {
        StopBurning();
        isBurning = false;
        SaveState();
    } else {
        // The record says it burnt when the game closed: it carries on, and the first wood goes a minute from
        // now.
        burnCoroutine = StartCoroutine(BurnRoutine());
        // isBurning is already true from the record, so TryStartBurning would return at once; its
        // flame part is done here instead.
        if (fireEffect && !fireEffect->isEmitting()) {
            fireEffect->Play(true);
            IgniteCampfire();
        }
    }
    RefreshCampfireLevelObjects();
}

void CampfireManager::Update() {
    if (!IsUpgradeZoneActive() && CanStartUpgradeProcess()) StartUpgradeProcess();

    // Relights once the bank covers a full tick: at 3 wood a minute, 2 banked wood do nothing and
    // 3 light the fire.
    if (!IsLockedBeforeActivation() && !isBurning && PlayerInventory::Instance &&
        BankedWood() >= GetConsumeCountForLevel(currentLevel))
        TryStartBurning();
}

void CampfireManager::TryStartBurning() {
    if (IsLockedBeforeActivation() || isBurning) return;
    if (BankedWood() < GetConsumeCountForLevel(currentLevel)) return;

    // Lighting takes no wood by itself. The routine waits first, so the first wood goes a minute
    // later.
    burnCoroutine = StartCoroutine(BurnRoutine());
    isBurning = true;
    // Flames that were put out still show their last particles for a moment; what counts is whether they
    // burn, or a fire relit in that moment would leave the world frozen.
    if (fireEffect && !fireEffect->isEmitting()) {
        fireEffect->Play(true);
        IgniteCampfire();
    }
    if (!firstIgniteDone) {
        firstIgniteDone = true;
        if (openZone1WhenFirstIgnited && !zone1Opened) StartZoneReveal(1);
    }
    // firstIgniteDone is set by now, so with openZone1WhenFirstIgnited the record already counts
    // zone 1 as open while its reveal is still running.
    SaveState();
}

eng::Routine CampfireManager::BurnRoutine() {
    for (;;) {
        // At 2 wood a minute, 6 banked wood become 4, 2 and 0 over three ticks, and the fire goes
        // out at the third.
        co_await eng::WaitForSeconds(kBurnTickSeconds);
        // Wood can also be spent elsewhere during the minute. A missing inventory reads as 0 and
        // ends the loop here, so Instance is not null in the call below.
        if (BankedWood() <= 0) break;
        // Read now, so a level change applies from the next minute.
        PlayerInventory::Instance->TryConsumeWood(ResourceType::Wood, GetConsumeCountForLevel(currentLevel));
        // Checked again so that the fire dies at the tick that empties the bank, not a minute
        // later.
        if (BankedWood() <= 0) break;
    }
    // This routine is ending by itself: clear the handle so StopBurning does not stop it mid-step.
    burnCoroutine = {};
    StopBurning();
}

void CampfireManager::StopBurning() {
    if (burnCoroutine) StopCoroutine(burnCoroutine);
    burnCoroutine = {};
    isBurning = false;
    // With a fireEffect set, the extinguish event is raised on every call, even if nothing was
    // burning, so listeners must cope with repeats.
    if (fireEffect) {
        fireEffect->Stop(true, eng::ParticleSystemStopBehavior::StopEmitting);
        ExtinguishCampfire();
    }
    SaveState();
}

void CampfireManager::ForceStopFireEffect() {
    StopBurning();
    if (fireEffect) {
        // StopBurning lets living particles fade out; clearing them as well makes the flames
        // vanish at once.
        fireEffect->Stop(true, eng::ParticleSystemStopBehavior::StopEmittingAndClear);
        ExtinguishCampfire();
    }
}

void CampfireManager::IgniteCampfire() {
    OnCampfireIgnitedEvent.Raise(*this);
}

void CampfireManager::ExtinguishCampfire() {
    OnCampfireExtinguishedEvent.Raise(*this);
}

void CampfireManager::RefreshCampfireLevelObjects() {
    if (campfireLevelObjects.empty()) return;
    const int count = static_cast<int>(campfireLevelObjects.size());
    // Level 1 shows entry 0. A level past the end keeps the last look: level 3 with two looks
    // gives index 1.
    const int shown = std::clamp(currentLevel - 1, 0, count - 1);
    // Hiding the old look kills its flames; a fire that burns on must show in the new look too.
    eng::ParticleSystem* oldFlames = fireEffect.get();
    const bool flamesWereShowing = oldFlames && oldFlames->isPlaying();
    for (int i = 0; i < count; ++i) {
        eng::GameObject* look = campfireLevelObjects[static_cast<size_t>(i)].get();
        if (!look) continue;
        const bool want = i == shown;
        if (look->activeSelf() != want) look->SetActive(want);
    }
    eng::GameObject* current = campfireLevelObjects[static_cast<size_t>(shown)].get();
    if (autoFindFireEffectOnSwitch && current) {
        // A look without a particle system leaves fireEffect pointing at the previous one.
        if (eng::ParticleSystem* flames = current->GetComponentInChildren<eng::ParticleSystem>(true))
            fireEffect = flames;
    }
    // The isBurning test keeps the fading flames of a dead fire from starting afresh in the new
    // look. No ignite event is raised, because the fire never went out.
    if (flamesWereShowing && isBurning && fireEffect && fireEffect.get() != oldFlames &&
        !fireEffect->isPlaying())
        fireEffect->Play(true);
}

namespace {

// Every member of the record in declaration order, for writing and reading alike.
template <class State, class Visit>
void VisitRecord(State& state, Visit&& visit) {
    // These strings are the keys of the stored record. A renamed key no longer finds the value
    // that players saved under the old one.
    visit("version", state.version);
    visit("currentLevel", state.currentLevel);
    visit("level1ActivatedOnce", state.level1ActivatedOnce);
    visit("firstIgniteDone", state.firstIgniteDone);
    visit("isBurning", state.isBurning);
    visit("zone1Opened", state.zone1Opened);
    visit("zone2Opened", state.zone2Opened);
    visit("zone3Opened", state.zone3Opened);
    visit("pendingTargetLevel", state.pendingTargetLevel);
    visit("pendingDeposited", state.pendingDeposited);
}

}  // namespace

bool CampfireManager::IsZoneEarned(int level) const {
    switch (level) {
        case 1:
            // Zone 1 is earned by the first ignition, if that option is on, or by activating level
            // 1. startUnlockedNoGem rules out the second way, because FreshState then sets the
            // activation flag without a purchase.
            return (firstIgniteDone && openZone1WhenFirstIgnited) ||
                   (level1ActivatedOnce && !startUnlockedNoGem);
        case 2:
            return currentLevel >= 2;
        case 3:
            return currentLevel >= 3;
        default:
            return false;
    }
}

int CampfireManager::PriceOfLevel(int targetLevel) const {
    switch (targetLevel) {
        case 1:
            return costActivateLevel1;
        case 2:
            return costUpgradeTo2;
        case 3:
            return costUpgradeTo3;
        default:
            // A price of 0 makes ApplyState clamp a deposit for an unknown level to nothing.
            return 0;
    }
}

CampfireManager::CampfireSaveState CampfireManager::CaptureState() const {
    CampfireSaveState state;
    state.currentLevel = currentLevel;
    state.level1ActivatedOnce = level1ActivatedOnce;
    state.firstIgniteDone = firstIgniteDone;
    state.isBurning = isBurning;
    // A zone counts as open from the moment it is earned: quitting while the camera still flies to it
    // must not leave its barrier standing for good.
    state.zone1Opened = zone1Opened || IsZoneEarned(1);
    state.zone2Opened = zone2Opened || IsZoneEarned(2);
    state.zone3Opened = zone3Opened || IsZoneEarned(3);
    // pendingRequired is not saved, since ShowUpgradeZone sets it again from the current price.
    state.pendingTargetLevel = pendingTargetLevel;
    state.pendingDeposited = pendingDeposited;
    return state;
}

CampfireManager::CampfireSaveState CampfireManager::FreshState() const {
    CampfireSaveState state;
    // The inner max keeps the upper bound from dropping below 1, as std::clamp needs its bounds in
    // order.
    state.currentLevel = std::clamp(currentLevel, 1, std::max(1, maxLevel));
    state.level1ActivatedOnce = level1ActivatedOnce || startUnlockedNoGem;
    return state;
}

void CampfireManager::ApplyState(const CampfireSaveState& state) {
    // The level and flags are assigned first because IsZoneEarned, called below, reads the members
    // and not the state passed in.
    currentLevel = std::clamp(state.currentLevel, 1, std::max(1, maxLevel));
    level1ActivatedOnce = state.level1ActivatedOnce;
    firstIgniteDone = state.firstIgniteDone;
    isBurning = state.isBurning;
    // What the level and the first ignition imply is open too, silently: records saved before a zone's
    // flag was written still open it.
    zone1Opened = state.zone1Opened || IsZoneEarned(1);
    zone2Opened = state.zone2Opened || IsZoneEarned(2);
    zone3Opened = state.zone3Opened || IsZoneEarned(3);
    // Gems paid towards an unfinished purchase stay paid, up to its price; a deposit that cannot belong
    // to a purchase still ahead is dropped.
    const int target = state.pendingTargetLevel;
    // Activation is ahead until it has been done once, and an upgrade only from the level just
    // below. At level 1 a deposit for level 3 is therefore dropped.
    const bool ahead = target >= 1 && target <= maxLevel &&
                       (target == 1 ? !level1ActivatedOnce : target == currentLevel + 1);
    const int deposited =
        ahead ? std::clamp(state.pendingDeposited, 0, std::max(0, PriceOfLevel(target))) : 0;
    // With a price of 50, a saved deposit of 80 is cut to 50. A deposit of 0 clears the target
    // too, so no empty purchase stays pending.
    pendingTargetLevel = deposited > 0 ? target : 0;
    pendingDeposited = deposited;
    pendingRequired = 0;
}

void CampfireManager::SaveState() {
    // Works on a copy: earned zones are marked open in the record while the members stay as they
    // are. Otherwise OpenZone would find its flag set and leave the barrier standing after the
    // reveal.
    CampfireSaveState state = CaptureState();
    eng::json::Json record;
    VisitRecord(state, [&record](const char* member, const auto& value) { record[member] = value; });
    eng::json::SaveRecord(Store(), StateKey(), record, true);
}

void CampfireManager::LoadStateIfAny() {
    // No record, or one that cannot be read: what a fresh game starts with.
    CampfireSaveState state = FreshState();
    eng::json::Json record;
    if (Store().HasKey(StateKey()) && eng::json::LoadRecord(Store(), StateKey(), record)) {
        // Goes back to the struct's own defaults, so the scene's starting values do not mix into a
        // stored record.
        state = CampfireSaveState{};
        VisitRecord(state,
                    [&record](const char* member, auto& value) { eng::json::Read(record, member, value); });
    }
    ApplyState(state);
    // Sets the barriers without the sound, save and camera flight of a zone opening during play.
    ApplyZoneBlockersSilent();
}

// ---- levels, payment and zones ----

bool CampfireManager::IsUpgradeZoneActive() const {
    return upgradeZoneGO && upgradeZoneGO->activeSelf();
}

int CampfireManager::GetRemainingGemsToPay() const {
    // Gives 0 after a load until the zone is shown, because ApplyState resets pendingRequired.
    return std::max(0, pendingRequired - pendingDeposited);
}

int CampfireManager::CurrentPlayerLevel() const {
    return GameManager::Instance ? GameManager::Instance->playerLevel : 1;
}

void CampfireManager::StartUpgradeZoneAtLaunch() {
    if (upgradeZoneGO) upgradeZone = upgradeZoneGO->GetComponent<CampfireUpgradeZone>();
    if (!startUnlockedNoGem && currentLevel == 1 && !level1ActivatedOnce && autoOpenUpgradeZoneWhenLocked) {
        ShowUpgradeZone(1, costActivateLevel1, pendingTargetLevel == 1 ? pendingDeposited : 0);
    } else if (upgradeZoneGO && upgradeZoneGO->activeSelf()) {
        upgradeZoneGO->SetActive(false);
    }
}

bool CampfireManager::CanStartUpgradeProcess() const {
    if (IsUpgradeZoneActive()) return false;
    // The activation asks for no player level; the two upgrades do.
    if (!level1ActivatedOnce) return true;
    const int playerLevel = CurrentPlayerLevel();
    if (currentLevel == 1) return playerLevel >= requirePlayerLevelFor2;
    if (currentLevel == 2) return playerLevel >= requirePlayerLevelFor3;
    return false;
}

bool CampfireManager::StartUpgradeProcess() {
    const int playerLevel = CurrentPlayerLevel();
    int target = 0;
    int price = 0;
    if (!level1ActivatedOnce) {
        target = 1;
        price = costActivateLevel1;
    } else if (currentLevel == 2 && playerLevel >= requirePlayerLevelFor3) {
        target = 3;
        price = costUpgradeTo3;
    } else if (currentLevel == 1 && playerLevel >= requirePlayerLevelFor2) {
        target = 2;
        price = costUpgradeTo2;
    } else {
        return false;
    }
    // Gems already paid carry over only to the same target: 20 gems put towards level 2 count when
    // level 2 is offered again, and as 0 for any other.
    ShowUpgradeZone(target, price, pendingTargetLevel == target ? pendingDeposited : 0);
    return true;
}

void CampfireManager::ShowUpgradeZone(int targetLv, int need, int initialDeposited) {
    if (!upgradeZoneGO || !upgradeZone) return;
    // The pending fields are set before Setup and the event, so whatever those call back into
    // already sees the new purchase.
    pendingTargetLevel = targetLv;
    pendingRequired = need;
    pendingDeposited = initialDeposited;
    upgradeZone->Setup(this, targetLv, need, initialDeposited);
    if (!upgradeZoneGO->activeSelf()) upgradeZoneGO->SetActive(true);
    OnUpgradeZoneToggleEvent.Raise(true, pendingTargetLevel, pendingRequired);
}

void CampfireManager::HideUpgradeZone() {
    if (upgradeZoneGO && upgradeZoneGO->activeSelf()) upgradeZoneGO->SetActive(false);
    OnUpgradeZoneToggleEvent.Raise(false, pendingTargetLevel, pendingRequired);
}

void CampfireManager::OnUpgradeDepositProgress(int targetLevel, int deposited, int required) {
    // Progress for a purchase other than the one on offer is ignored.
    if (targetLevel != pendingTargetLevel) return;
    pendingRequired = required;
    pendingDeposited = deposited;
    // The gem has already left the saved inventory, so the deposit is saved with it.
    SaveState();
    OnUpgradeProgressEvent.Raise(targetLevel, deposited, required);
}

void CampfireManager::OnUpgradePaid(int targetLevel) {
    // Once a purchase is settled the pending target is 0, so a second report of the same payment
    // grants nothing.
    if (targetLevel != pendingTargetLevel) return;
    if (targetLevel == 3 || targetLevel == 2) {
        // Set first, because the look, the burn rate and the earned zones all follow from
        // currentLevel.
        currentLevel = targetLevel;
        OnLevelChanged(targetLevel);
        TryStartBurning();
        StartZoneReveal(targetLevel);
    } else if (targetLevel == 1) {
        level1ActivatedOnce = true;
        if (!startUnlockedNoGem) StartZoneReveal(1);
        TryStartBurning();
    }
    // Has to come before the pending fields are cleared, since the hide event carries the target
    // and price.
    HideUpgradeZone();
    pendingRequired = 0;
    pendingDeposited = 0;
    pendingTargetLevel = 0;
    // Saves made earlier in this method may still hold the paid deposit. If the game closed on one
    // of those, ApplyState would drop it, as its target is no longer ahead.
    SaveState();
}

void CampfireManager::OnLevelChanged(int /*newLevel*/) {
    PlaySfx(10);
    RefreshCampfireLevelObjects();
    SaveState();
}

eng::Ref<eng::GameObject>& CampfireManager::BlockerFor(int level) {
    // Any level other than 1 or 2 gives zone 3, so callers must keep to 1 to 3. OpenZone checks
    // the range and ApplyZoneBlockersSilent loops over it.
    return level == 1 ? zone1Blocker : level == 2 ? zone2Blocker : zone3Blocker;
}

void CampfireManager::OpenZone(int level) {
    if (level < 1 || level > 3) return;
    bool& opened = level == 1 ? zone1Opened : level == 2 ? zone2Opened : zone3Opened;
    // A zone opens once; a repeated reveal plays no second sound and writes no record.
    if (opened) return;
    PlaySfx(16);
    opened = true;
    eng::Ref<eng::GameObject>& blocker = BlockerFor(level);
    if (blocker && blocker->activeSelf()) blocker->SetActive(false);
    SaveState();
}

void CampfireManager::ApplyZoneBlockersSilent() {
    const bool opened[3] = {zone1Opened, zone2Opened, zone3Opened};
    for (int level = 1; level <= 3; ++level) {
        eng::Ref<eng::GameObject>& blocker = BlockerFor(level);
        // A barrier should be active exactly while its zone is closed. Equal values mean it is
        // wrong, so an active barrier of an open zone is switched off, and the reverse.
        if (blocker && blocker->activeSelf() == opened[level - 1]) blocker->SetActive(!opened[level - 1]);
    }
}

void CampfireManager::StartZoneReveal(int zoneLevel) {
    StartCoroutine(Co_RevealZoneSequence(zoneLevel));
}

eng::Routine CampfireManager::Co_RevealZoneSequence(int zoneLevel) {
    if (!HasCamera()) FindCameraFollow();
    const eng::Ref<eng::Transform> focus = zoneLevel == 1   ? zone1Focus
                                           : zoneLevel == 2 ? zone2Focus
                                                            : zone3Focus;
    const bool camera = HasCamera();
    if (camera && focus) CameraFocusHold(*focus, camMoveDuration);

    const eng::Ref<eng::ParticleSystem> fx = zoneLevel == 1   ? zone1OpenFX
                                             : zoneLevel == 2 ? zone2OpenFX
                                                              : zone3OpenFX;
    float fxDur = fallbackFXDuration;
    if (fx) {
        // The effect's own length sets the wait, and the fallback serves when there is no effect
        // or its duration is not positive.
        if (fx->main.duration > 0) fxDur = fx->main.duration;
        // Clearing before Play makes the effect start from the beginning, even if it was already
        // running.
        fx->Stop(true, eng::ParticleSystemStopBehavior::StopEmittingAndClear);
        fx->Play(true);
    }

    if (!camera || !camShakeOnZoneOpen) {
        OpenZone(zoneLevel);
        co_await eng::WaitForSeconds(fxDur);
    } else {
        // The barrier waits for the camera. With a 1 s flight and a 2 s effect, the shake and
        // opening come at 1 s and the release at 3 s.
        if (camMoveDuration > 0) co_await eng::WaitForSeconds(camMoveDuration);
        // Without its own duration the shake covers the effect plus the extra hold: 2 s and 0.5 s
        // give 2.5 s. A negative hold counts as 0.
        const float shake =
            camShakeDuration > 0 ? camShakeDuration : fxDur + std::max(0.0f, extraHoldAfterFX);
        CameraShake(shake);
        OpenZone(zoneLevel);
        co_await eng::WaitForSeconds(fxDur);
    }

    // Ends an effect that loops, while particles already out live on to their end.
    if (fx) fx->Stop(true, eng::ParticleSystemStopBehavior::StopEmitting);
    // Tested afresh, because the camera rig may have been destroyed during the waits.
    if (HasCamera()) CameraReleaseFocus(camReturnDuration);
}

// ---- partner calls ----

void CampfireManager::PlaySfx(int index) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(index);
}

bool CampfireManager::HasCamera() const {
    return static_cast<bool>(cameraFollow);
}

void CampfireManager::FindCameraFollow() {
    cameraFollow = scene().FindObjectOfType<CameraFollow>();
}

void CampfireManager::CameraFocusHold(eng::Transform& focus, float duration) {
    // The three camera calls each test the reference, so without a CameraFollow zones still open,
    // just with no flight or shake.
    if (cameraFollow) cameraFollow->FocusHold(&focus, duration);
}

void CampfireManager::CameraShake(float duration) {
    if (cameraFollow)
        cameraFollow->ShakeCam(duration, camShakePosStrength, camShakeRotStrength, camShakeVibrato,
                               camShakeRandomness);
}

void CampfireManager::CameraReleaseFocus(float duration) {
    if (cameraFollow) cameraFollow->ReleaseFocus(duration);
}

void CampfireManager::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("fireEffect", fireEffect);
    visitor.Ref("zone1Blocker", zone1Blocker);
    visitor.Ref("zone2Blocker", zone2Blocker);
    visitor.Ref("zone3Blocker", zone3Blocker);
    visitor.Ref("upgradeZoneGO", upgradeZoneGO);
    visitor.Ref("upgradeZone", upgradeZone);
    visitor.Ref("cameraFollow", cameraFollow);
    visitor.Ref("zone1Focus", zone1Focus);
    visitor.Ref("zone2Focus", zone2Focus);
    visitor.Ref("zone3Focus", zone3Focus);
    visitor.Ref("zone1OpenFX", zone1OpenFX);
    visitor.Ref("zone2OpenFX", zone2OpenFX);
    visitor.Ref("zone3OpenFX", zone3OpenFX);
    visitor.List("campfireLevelObjects", campfireLevelObjects);
}

}  // namespace game
