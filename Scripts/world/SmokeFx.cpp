/*
 * Plays a puff of particle effects for a computed time, then deactivates it and calls the owner's
 * release function. Play sets the pose, restarts the effects and fixes _returnTime from the
 * longest of them; Update compares the clock with it and calls Finish. A repeated Play overwrites
 * both the time and the release function, so only the latest callback runs.
 */
#include "Scripts/world/SmokeFx.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/ParticleSystem.h"

namespace game {

void SmokeFx::Awake() {
    CollectEffects();
}

void SmokeFx::CollectEffects() {
    if (_collected) return;
    _collected = true;
    std::vector<eng::ParticleSystem*> found;
    // The flag includes inactive children, as the puff may not be active yet.
    gameObject().GetComponentsInChildren<eng::ParticleSystem>(found, true);
    _ps.assign(found.begin(), found.end());
}

void SmokeFx::Play(const eng::Vector3& pos, const eng::Vector3& normal, const eng::Quaternion& baseRot,
                   float scale, float normalOffset, Release ownerRelease) {
    // A template that starts inactive has not woken yet: its effects are needed before activation.
    CollectEffects();
    _onRelease = std::move(ownerRelease);
    eng::Transform& t = transform();
    t.SetPosition(pos + normal * normalOffset);
    t.SetRotation(baseRot * eng::Quaternion::Euler(rotationOffsetEuler));
    t.SetLocalScale({scale, scale, scale});

    float lifetime = fallbackLifetime;
    bool anyEffect = false;
    float longest = 0.0f;
    for (const eng::Ref<eng::ParticleSystem>& ref : _ps) {
        eng::ParticleSystem* ps = ref.get();
        if (ps == nullptr) continue;
        anyEffect = true;
        ps->Stop(true, eng::ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->Play(true);
        const eng::MinMaxCurve& life = ps->main.startLifetime;
        // With a random range the longest-lived particle counts.
        const float startLife =
            life.mode == eng::ParticleSystemCurveMode::TwoConstants ? life.constantMax : life.constant;
        longest = std::max(longest, ps->main.duration + startLife);
    }
    if (anyEffect) {
        // A duration of 1 s and a start lifetime of 1.5 s give 2.7 s.
        lifetime = longest + 0.2f;
        if (lifetime <= 0.0f) lifetime = fallbackLifetime;
    }

    gameObject().SetActive(true);
    // Replaying a puff that is still playing starts its countdown over.
    _active = true;
    ReturnAfter(lifetime);
}

void SmokeFx::ReturnAfter(float t) {
    _lifetime = t;
    _returnTime = Time().time() + t;
}

void SmokeFx::Update() {
    if (_active && Time().time() >= _returnTime) Finish();
}

void SmokeFx::Finish() {
    _active = false;
    gameObject().SetActive(false);
    // The owner hears of it last, when isPlaying() is already false and the object inactive.
    if (_onRelease) _onRelease(*this);
}

}  // namespace game
