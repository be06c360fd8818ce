#include "Scripts/world/Wood.h"

#include <unordered_map>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/audio/AudioManager.h"
#include "Scripts/campfire/CampfireManager.h"
#include "Scripts/world/LyingPieces.h"
#include "Scripts/world/ObjectPoolManager.h"

namespace game {

bool Wood::sAnyCampfireBurning = true;

namespace {

// The shared flag's own subscriptions to the campfire notifications (see FollowCampfireNotifications).
eng::Subscription g_followIgnited;
eng::Subscription g_followExtinguished;

// Collider -> piece of the same object, filled as pieces wake.
std::unordered_map<const eng::Collider*, Wood*>& PieceByCollider() {
    static std::unordered_map<const eng::Collider*, Wood*> map;
    return map;
}

eng::StaticReset::Entry g_reset{[] {
    Wood::sAnyCampfireBurning = true;
    // The campfire's own reset clears its notifications; these handles must not outlive them.
    g_followIgnited = {};
    g_followExtinguished = {};
    PieceByCollider().clear();
}};

bool MessageIsTrue(const eng::MessageArg& arg, bool& value) {
    if (const int* i = std::get_if<int>(&arg)) {
        value = *i != 0;
        return true;
    }
    if (const float* f = std::get_if<float>(&arg)) {
        value = *f != 0.0f;
        return true;
    }
    if (const std::string* s = std::get_if<std::string>(&arg)) {
        if (*s == "true" || *s == "True" || *s == "1")
            value = true;
        else if (*s == "false" || *s == "False" || *s == "0")
            value = false;
        else
            return false;
        return true;
    }
    return false;
}

}  // namespace

Wood::Wood() = default;
Wood::~Wood() = default;

void Wood::FollowCampfireNotifications() {
    CampfireManager::OnCampfireIgnitedEvent.Remove(g_followIgnited);
    CampfireManager::OnCampfireExtinguishedEvent.Remove(g_followExtinguished);
    g_followIgnited =
        CampfireManager::OnCampfireIgnitedEvent.Add([](CampfireManager&) { sAnyCampfireBurning = true; });
    g_followExtinguished = CampfireManager::OnCampfireExtinguishedEvent.Add(
        [](CampfireManager&) { sAnyCampfireBurning = false; });
}

bool Wood::CanBeAbsorbed() const {
    return !IsFrozenMeat() && canBeCollected && !isJumping && !isAbsorbing;
}

Wood* Wood::FromCollider(const eng::Collider& collider) {
    auto& map = PieceByCollider();
    auto it = map.find(&collider);
    // The object check guards against a collider destroyed on its own and its address reused.
    if (it != map.end() && &it->second->gameObject() == &collider.gameObject()) return it->second;
    return collider.GetComponent<Wood>();
}

void Wood::Awake() {
    originalScale = transform().localScale();
    _templateAmount = amountPerPiece;
    std::vector<eng::Collider*> colliders;
    gameObject().GetComponents<eng::Collider>(colliders);
    for (eng::Collider* c : colliders)
        PieceByCollider()[c] = this;
    RegisterMethod("EnableCollect", [this] { EnableCollect(); });
    RegisterMethod("StopPhysicsAndSpin", [this] { StopPhysicsAndSpin(); });
    RegisterMethod("SetFrozenMeat", [this](const eng::MessageArg& arg) {
        bool frozen = false;
        if (MessageIsTrue(arg, frozen)) SetFrozenMeat(frozen);
    });
    // Taken back by a full ring: a piece not yet counted by a bag leaves its value to another.
    RegisterMethod(ObjectPoolManager::kReclaimMessage, [this] {
        if (!isAbsorbing) LyingPieces::HandOver(*this);
    });
}

void Wood::OnDestroy() {
    auto& map = PieceByCollider();
    std::erase_if(map, [this](const auto& entry) { return entry.second == this; });
}

void Wood::OnEnable() {
    transform().SetLocalScale(originalScale);
    // A ring's copy may have carried another value in its last use (a dropper's, or pieces that
    // joined it); a dropper that wants its own sets it right after this.
    amountPerPiece = _templateAmount;
    _joining = false;
    canBeCollected = false;
    isJumping = false;
    stopped = false;
    isAbsorbing = false;
    absorbingTarget = eng::Ref<eng::Transform>();
    _flyPartsLeft = 0;
    if (auto* collider = GetComponent<eng::Collider>()) collider->SetEnabled(true);

    _ignitedSub =
        CampfireManager::OnCampfireIgnitedEvent.Add([this](CampfireManager& c) { OnCampIgnited(c); });
    _extinguishedSub = CampfireManager::OnCampfireExtinguishedEvent.Add(
        [this](CampfireManager& c) { OnCampExtinguished(c); });

    if (pieceType == ResourceType::Meat && !sAnyCampfireBurning) SetFrozenMeat(true);

    // Timed here rather than by named delayed calls, which copy the method's name on every activation.
    const double now = Time().timeAsDouble();
    _collectAt = now + attractDelay;
    _settleAt = now + groundStopDelay;
}

void Wood::StopAllAnimations() {
    if (!stopped) {
        Tweens().Kill(&transform());
    } else {
        for (eng::Tween* t : {&_spin, &_tumble, &_hop, &_flyMove, &_flyScale})
            t->Kill();
    }
    _spin = _tumble = _hop = _flyMove = _flyScale = eng::Tween();
}

void Wood::OnDisable() {
    LyingPieces::Leave(*this);
    StopAllAnimations();
    // A settled piece ends only its own animations above; one that someone else started on it since
    // (a carrier, a merge) must not run on while the piece waits in its ring, nor when it is handed out.
    if (stopped) Tweens().Kill(&transform());
    _collectAt = -1.0;
    _settleAt = -1.0;
    CancelInvoke();
    CampfireManager::OnCampfireIgnitedEvent.Remove(_ignitedSub);
    CampfireManager::OnCampfireExtinguishedEvent.Remove(_extinguishedSub);
}

void Wood::Update() {
    if (_collectAt < 0.0 && _settleAt < 0.0) return;
    const double now = Time().timeAsDouble();
    if (_collectAt >= 0.0 && now >= _collectAt) {
        _collectAt = -1.0;
        EnableCollect();
    }
    if (_settleAt >= 0.0 && now >= _settleAt) {
        _settleAt = -1.0;
        StopPhysicsAndSpin();
    }
}

void Wood::EnableCollect() {
    canBeCollected = true;
}

void Wood::StopPhysicsAndSpin() {
    if (stopped) return;
    stopped = true;
    // A piece already flying into the bag has been counted: settling now would stop it for good.
    if (isAbsorbing) return;
    eng::Transform& t = transform();
    eng::Vector3 p = t.position();
    p.y = kRestHeight;
    t.SetPosition(p);
    t.SetLocalRotation(eng::Quaternion::identity());
    Tweens().Kill(&t);  // also for frozen meat, which then stays still
    if (LyingPieces::Settle(*this)) return;
    StartSpinIfAllowed(true);
}

void Wood::JoinInto(Wood& other) {
    if (IsFrozenMeat()) {
        gameObject().SetActive(false);
        return;
    }
    StartAbsorb(other.transform());
    _joining = true;
}

void Wood::StartSpinIfAllowed(bool animationsStopped) {
    if (IsFrozenMeat() || pieceType == ResourceType::None) return;
    eng::Transform& t = transform();
    if (!animationsStopped) StopAllAnimations();
    _spin = Tweens()
                .DOLocalRotate(t, {0.0f, 360.0f, 0.0f}, kSpinSeconds, eng::RotateMode::LocalAxisAdd)
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1, eng::LoopType::Restart);
}

void Wood::SetFrozenMeat(bool frozen) {
    if (pieceType != ResourceType::Meat || frozen == isFrozenMeat) return;
    // A piece flying into the bag is already counted; freezing would strand it mid-air.
    if (frozen && isAbsorbing) return;
    isFrozenMeat = frozen;
    if (frozenVfx) frozenVfx->SetActive(frozen);
    if (frozen) {
        StopAllAnimations();
    } else if (stopped) {
        StartSpinIfAllowed(false);
    }
}

void Wood::OnCampIgnited(CampfireManager& /*campfire*/) {
    sAnyCampfireBurning = true;
    if (IsFrozenMeat()) SetFrozenMeat(false);
}

void Wood::OnCampExtinguished(CampfireManager& /*campfire*/) {
    sAnyCampfireBurning = false;
    if (pieceType == ResourceType::Meat) SetFrozenMeat(true);
}

void Wood::StartAbsorb(eng::Transform& target) {
    if (IsFrozenMeat() || isAbsorbing) return;
    LyingPieces::Leave(*this);
    isAbsorbing = true;
    absorbingTarget = eng::Ref<eng::Transform>(&target);
    _collectAt = -1.0;
    _settleAt = -1.0;

    eng::Transform& t = transform();
    eng::TweenManager& tweens = Tweens();
    StopAllAnimations();  // the spin gives way to the tumble
    const eng::Vector3 axis = Random().onUnitSphere();
    _tumble = tweens.DORotate(t, t.eulerAngles() + axis * 360.0f, 1.0f, eng::RotateMode::FastBeyond360)
                  .SetEase(eng::Ease::Linear)
                  .SetLoops(-1, eng::LoopType::Restart);
    _hop = tweens.DOJump(t, t.position() + eng::Vector3(0.0f, 1.5f, 0.0f), 1.5f, 1, 0.4f)
               .SetEase(eng::Ease::OutQuad)
               .OnComplete([this] { FlyToTarget(); });
}

void Wood::FlyToTarget() {
    _tumble.Kill();
    _tumble = {};
    eng::Transform* target = absorbingTarget.get();
    if (target == nullptr) {  // the bag is gone: vanish where the hop ended
        FinishAbsorb();
        return;
    }
    eng::Transform& t = transform();
    // Where the target is now; a target that moves during the flight is not followed.
    const eng::Vector3 to = target->position();
    const float duration = eng::Vector3::Distance(t.position(), to) / kFlySpeed;
    _flyPartsLeft = 2;
    eng::TweenManager& tweens = Tweens();
    _flyMove =
        tweens.DOMove(t, to, duration).SetEase(eng::Ease::InQuad).OnComplete([this] { OnFlyPartDone(); });
    _flyScale =
        tweens.DOScale(t, 0.2f, duration).SetEase(eng::Ease::InQuad).OnComplete([this] { OnFlyPartDone(); });
}

void Wood::OnFlyPartDone() {
    if (--_flyPartsLeft == 0) FinishAbsorb();
}

void Wood::FinishAbsorb() {
    if (!_joining) PlayAbsorbSound();
    gameObject().SetActive(false);
}

void Wood::PlayAbsorbSound() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlaySFX(kAbsorbSfx);
}

void Wood::VisitReferences(eng::ReferenceVisitor& visitor) const {
    // Only meat ever freezes.
    if (pieceType == ResourceType::Meat) visitor.Ref("frozenVfx", frozenVfx);
}

}  // namespace game
