/*
 * Casts a ray down from a foot or from the spawner and places a pooled effect where it meets the
 * ground, turned to fit the slope. The footstep methods lay decals; Update measures travel and
 * lays puffs. Both effects follow one cycle: GetStamp or GetSmoke takes an idle object or creates
 * one and moves it under worldRoot, and Show or Play receives a callback that returns it through
 * ReleaseStamp or ReleaseSmoke. Idle objects wait inactive under poolRoot.
 */
#include "Scripts/world/FootprintSpawner.h"

#include <limits>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Scripts/world/FootprintStamp.h"
#include "Scripts/world/SmokeFx.h"

namespace game {

template <class T>
void FootprintSpawner::IdleQueue<T>::PushBack(T& item) {
    // An empty vector also lands here, since 0 equals 0, so the modulo below is not reached with
    // size 0. Example: three full slots with front 2 are copied in the order 2, 0, 1, the new item
    // takes slot 3 and front returns to 0.
    if (count == slots.size()) {
        // Full: lay the queue out from slot 0 again and make room at the back.
        std::vector<eng::Ref<T>> ordered;
        ordered.reserve(slots.size() + 1);
        for (size_t i = 0; i < count; ++i)
            ordered.push_back(slots[(front + i) % slots.size()]);
        ordered.emplace_back(item);
        slots.swap(ordered);
        front = 0;
        ++count;
        return;
    }
    slots[(front + count) % slots.size()] = &item;
    ++count;
}

template <class T>
T* FootprintSpawner::IdleQueue<T>::PopFront() {
    while (count > 0) {
        // A destroyed effect reads as null here; its slot is still cleared and counted off, and
        // the loop moves on to the next.
        T* item = slots[front].get();
        slots[front] = nullptr;
        front = (front + 1) % slots.size();
        --count;
        if (item != nullptr) return item;
    }
    return nullptr;
}

void FootprintSpawner::Awake() {
    RegisterMethod("OnFootstepL", [this] { OnFootstepL(); });
    RegisterMethod("OnFootstepR", [this] { OnFootstepR(); });
    // Both roots must exist before Prewarm, which parents the new objects to poolRoot. Recording
    // the current position afterwards delays the first puff until metersPerMelt has been covered.
    if (!poolRoot) poolRoot = &scene().CreateGameObject("FootprintPoolRoot").transform();
    if (!worldRoot) worldRoot = &scene().CreateGameObject("FootprintWorldRoot").transform();
    Prewarm();
    _lastMeltPos = transform().position();
}

// The counters cover objects in use as well as idle ones, so a repeated call makes just the
// shortfall: with poolSize 48 and 10 made, 38 more. A failed creation leaves the counter alone,
// and without the break the loop would not end.
void FootprintSpawner::Prewarm() {
    while (stampPrefab != nullptr && _stampsMade < poolSize) {
        FootprintStamp* s = CreateStamp();
        if (s == nullptr) break;
        _stampPool.PushBack(*s);
    }
    while (smokePrefab != nullptr && _smokesMade < smokePoolSize) {
        SmokeFx* fx = CreateSmoke();
        if (fx == nullptr) break;
        _smokePool.PushBack(*fx);
    }
}

void FootprintSpawner::OnFootstepL() {
    SpawnFootprint(true);
}

void FootprintSpawner::OnFootstepR() {
    SpawnFootprint(false);
}

void FootprintSpawner::SpawnFootprint(bool isLeft) {
    const eng::Transform* foot = isLeft ? footL.get() : footR.get();
    const std::shared_ptr<eng::Material>& mat = isLeft ? matFootL : matFootR;
    if (foot == nullptr) {
        TrySpawnStamp(transform(), mat, footprintScale, footNormalOffset);
        return;
    }
    eng::RaycastHit hit;
    if (CastGround(foot->position(), hit)) SpawnAtHit(hit, mat, footprintScale, footNormalOffset);
}

void FootprintSpawner::TrySpawnStamp(const eng::Transform& center, const std::shared_ptr<eng::Material>& mat,
                                     float scale, float normalOffset) {
    eng::RaycastHit hit;
    if (CastGround(center.position(), hit)) SpawnAtHit(hit, mat, scale, normalOffset);
}

bool FootprintSpawner::CastGround(const eng::Vector3& from, eng::RaycastHit& hit) {
    // The raised start lets a foot slightly below the surface still find it. With the defaults the
    // ray reaches 1.2 - 0.25 = 0.95 below the given point.
    return Physics().Raycast(from + eng::Vector3(0.0f, rayStartUp, 0.0f), eng::Vector3::down(), &hit,
                             rayLength, groundMask, eng::QueryTriggerInteraction::Ignore);
}

eng::Quaternion FootprintSpawner::GroundFittedRotation(const eng::Vector3& normal) const {
    eng::Vector3 f = transform().forward();
    const float nn = normal.sqrMagnitude();
    // Removes the part of the heading that runs along the normal: normal (0, 1, 0) and heading
    // (0.6, -0.8, 0) leave (0.6, 0, 0), which becomes (1, 0, 0) once normalised. Dividing by nn
    // allows for a normal that is not of unit length, and the test avoids dividing by zero.
    if (nn >= std::numeric_limits<float>::min()) f = f - normal * (eng::Vector3::Dot(f, normal) / nn);
    const float length = f.magnitude();
    f = length > 1e-5f ? f / length : eng::Vector3::zero();
    // Walking straight into the surface leaves no direction on it.
    if (f.sqrMagnitude() < 1e-4f) f = eng::Vector3::forward();
    return eng::Quaternion::LookRotation(f, normal);
}

void FootprintSpawner::SpawnAtHit(const eng::RaycastHit& hit, const std::shared_ptr<eng::Material>& mat,
                                  float scale, float normalOffset) {
    const eng::Quaternion r = GroundFittedRotation(hit.normal);
    FootprintStamp* s = GetStamp();
    if (s == nullptr) return;
    // The callback holds a Ref instead of this, so a release after the spawner has been destroyed
    // finds null and does nothing.
    const eng::Ref<FootprintSpawner> owner(this);
    s->Show(
        hit.point, hit.normal, r, scale, mat,
        [owner](FootprintStamp& released) {
            if (FootprintSpawner* spawner = owner.get()) spawner->ReleaseStamp(released);
        },
        normalOffset);
}

void FootprintSpawner::SpawnSmokeAtHit(const eng::RaycastHit& hit) {
    const eng::Quaternion r = GroundFittedRotation(hit.normal);
    SmokeFx* fx = GetSmoke();
    if (fx == nullptr) return;
    const eng::Ref<FootprintSpawner> owner(this);
    fx->Play(hit.point, hit.normal, r, smokeScale, smokeNormalOffset, [owner](SmokeFx& released) {
        if (FootprintSpawner* spawner = owner.get()) spawner->ReleaseSmoke(released);
    });
}

void FootprintSpawner::Update() {
    if (!autoMeltTrail || !matMelt) return;
    const eng::Vector3 here = transform().position();
    // This is the straight-line distance from the last spot, not the path length, and a frame lays
    // at most one puff: a jump of 1.0 with a step of 0.25 still gives one.
    if (eng::Vector3::Distance(_lastMeltPos, here) < metersPerMelt) return;
    eng::RaycastHit hit;
    // No ground: the last position stays, so the test repeats next frame.
    if (!CastGround(here, hit)) return;
    if (spawnSmokeForMelt && smokePrefab != nullptr) SpawnSmokeAtHit(hit);
    _lastMeltPos = here;
}

FootprintStamp* FootprintSpawner::CreateStamp() {
    if (stampPrefab == nullptr) return nullptr;
    eng::GameObject* copy = scene().Instantiate(stampPrefab, poolRoot.get());
    if (copy == nullptr) return nullptr;
    copy->SetActive(false);
    FootprintStamp* s = copy->GetComponent<FootprintStamp>();
    // A plain mesh template still makes a decal.
    if (s == nullptr) s = &copy->AddComponent<FootprintStamp>();
    ++_stampsMade;
    return s;
}

FootprintStamp* FootprintSpawner::GetStamp() {
    if (_stampPool.count == 0) {
        FootprintStamp* made = CreateStamp();
        if (made == nullptr) return nullptr;
        _stampPool.PushBack(*made);
    }
    FootprintStamp* s = _stampPool.PopFront();
    if (s != nullptr) s->transform().SetParent(worldRoot.get(), true);
    return s;
}

// Call this once per Show: the queue does not look for duplicates, and a stamp queued twice could
// be handed out while still in use. Going to the back means that the stamp idle for longest is
// reused first.
void FootprintSpawner::ReleaseStamp(FootprintStamp& s) {
    s.gameObject().SetActive(false);
    s.transform().SetParent(poolRoot.get(), false);
    _stampPool.PushBack(s);
}

SmokeFx* FootprintSpawner::CreateSmoke() {
    if (smokePrefab == nullptr) return nullptr;
    eng::GameObject* copy = scene().Instantiate(smokePrefab, poolRoot.get());
    if (copy == nullptr) return nullptr;
    copy->SetActive(false);
    SmokeFx* fx = copy->GetComponent<SmokeFx>();
    if (fx == nullptr) fx = &copy->AddComponent<SmokeFx>();
    ++_smokesMade;
    return fx;
}

SmokeFx* FootprintSpawner::GetSmoke() {
    if (_smokePool.count == 0) {
        SmokeFx* made = CreateSmoke();
        if (made == nullptr) return nullptr;
        _smokePool.PushBack(*made);
    }
    SmokeFx* fx = _smokePool.PopFront();
    if (fx != nullptr) fx->transform().SetParent(worldRoot.get(), true);
    return fx;
}

// The rule of one release per use holds here as it does for stamps.
void FootprintSpawner::ReleaseSmoke(SmokeFx& fx) {
    fx.gameObject().SetActive(false);
    fx.transform().SetParent(poolRoot.get(), false);
    _smokePool.PushBack(fx);
}

void FootprintSpawner::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("footL", footL);
    visitor.Ref("footR", footR);
    visitor.Template("stampPrefab", stampPrefab);
    visitor.Asset("matFootL", matFootL);
    visitor.Asset("matFootR", matFootR);
    visitor.Asset("matMelt", matMelt);
    visitor.Ref("poolRoot", poolRoot);
    visitor.Ref("worldRoot", worldRoot);
    visitor.Template("smokePrefab", smokePrefab);
}

}  // namespace game
