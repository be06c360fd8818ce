/*
 * Runs one decal from Show to release, driven by its age. Show places it, resets the age and
 * activates it; Update then recomputes the alpha each frame, and at the end of the lifetime
 * deactivates the object and calls the stored callback. Stamps are reused, so Show has to replace
 * what the previous use left behind.
 */
#include "Scripts/world/FootprintStamp.h"

#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace game {

namespace {
// The decal mesh stands upright facing -z; this lays it down facing up.
const eng::Quaternion kFlat = eng::Quaternion::AngleAxis(90.0f, eng::Vector3::right());
}  // namespace

void FootprintStamp::Awake() {
    EnsureParts();
}

void FootprintStamp::EnsureParts() {
    // A set _mr marks the work as done, so Awake and Show can both call this in either order.
    if (_mr) return;
    eng::GameObject& go = gameObject();
    eng::MeshRenderer* mr = go.GetComponent<eng::MeshRenderer>();
    if (mr == nullptr) mr = &go.AddComponent<eng::MeshRenderer>();
    if (go.GetComponent<eng::MeshFilter>() == nullptr) go.AddComponent<eng::MeshFilter>();
    _mr = mr;
    _mpb.Clear();
}

void FootprintStamp::Show(const eng::Vector3& pos, const eng::Vector3& normal, const eng::Quaternion& baseRot,
                          float scale, const std::shared_ptr<eng::Material>& mat, Release ownerRelease,
                          float customOffset) {
    // A template that starts inactive has not woken yet: its parts are needed before activation.
    EnsureParts();
    _onRelease = std::move(ownerRelease);
    _normal = normal;
    normalOffset = customOffset;

    const eng::Quaternion yaw =
        eng::Quaternion::AngleAxis(Random().Range(-randomYawMax, randomYawMax), normal);
    eng::Transform& t = transform();
    t.SetPosition(pos + normal * normalOffset);
    // Applied from right to left: lay the mesh flat, fit it to the slope, then turn it about the
    // normal.
    t.SetRotation(yaw * baseRot * kFlat);
    t.SetLocalScale({scale, scale, scale});
    if (mat && _mr) _mr->SetSharedMaterial(mat);

    _age = 0.0f;
    _active = true;
    gameObject().SetActive(true);
    SetAlpha(1.0f);
}

void FootprintStamp::Update() {
    if (!_active) return;
    _age += Time().deltaTime();
    float alpha = 1.0f;
    // With the defaults, fading starts after 4.8 s, and at 5.4 s alpha is (6 - 5.4) / 1.2 = 0.5. A
    // fadeOut of 0 skips the division.
    if (_age > lifetime - fadeOut)
        alpha = fadeOut > 0.0f ? eng::Mathf::Clamp01((lifetime - _age) / fadeOut) : 0.0f;
    SetAlpha(alpha);
    if (_age >= lifetime) {
        // The stamp is switched off before the callback runs, since that call may put it back
        // among the idle ones.
        _active = false;
        gameObject().SetActive(false);
        if (_onRelease) _onRelease(*this);
    }
}

void FootprintStamp::SetAlpha(float a) {
    eng::MeshRenderer* mr = _mr.get();
    if (mr == nullptr) return;
    // Reading the block first keeps its other properties; below, the material's colour channels
    // are copied and just alpha is replaced.
    mr->GetPropertyBlock(_mpb);
    const std::shared_ptr<eng::Material> shared = mr->sharedMaterial();
    if (shared && shared->HasProperty("_BaseColor")) {
        const eng::Color c = shared->GetColor("_BaseColor");
        _mpb.SetColor("_BaseColor", {c.r, c.g, c.b, a});
    } else {
        _mpb.SetColor("_Color", {1.0f, 1.0f, 1.0f, a});
    }
    mr->SetPropertyBlock(_mpb);
}

}  // namespace game
