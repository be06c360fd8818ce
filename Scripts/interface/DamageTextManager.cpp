/*
 * Turns a hit into a number on the overlay canvas. A target is first reduced to a world point
 * above its head, then that point is projected to the screen and into canvasRect's local space,
 * where an idle or newly made number plays. A number leaves the pool before it plays and returns
 * through its completion callback. preload sets only the starting stock, not a limit.
 */
#include "Scripts/interface/DamageTextManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/CharacterController.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Scripts/interface/DamageAnchor.h"
#include "Scripts/interface/DamageText.h"

namespace game {

void DamageTextManager::Awake() {
    if (!worldCam) worldCam = eng::Camera::main(scene());
    // Missing references are only logged here; ShowDamage and CreateText test them again and give
    // up without drawing.
    if (!canvas || !canvasRect)
        eng::Log::Warning("[DamageTextManager] Canvas/Rect 참조가 필요합니다.");
    else if (canvas->renderMode != eng::RenderMode::ScreenSpaceOverlay)
        eng::Log::Warning("[DamageTextManager] Canvas는 Screen Space - Overlay 여야 합니다.");
    if (!damageTextPrefab) eng::Log::Warning("[DamageTextManager] damageTextPrefab이 비어 있습니다.");

    for (int i = 0; i < preload; ++i) {
        DamageText* number = CreateText();
        // CreateText fails for setup reasons such as a missing template, which another try would
        // not change.
        if (!number) break;
        number->gameObject().SetActive(false);
        pool.emplace_back(number);
    }
}

void DamageTextManager::ShowDamage(eng::Transform* target, int damage, bool isCrit, float extraOffsetY) {
    if (!target) return;
    ShowDamage(GetHeadWorldPos(*target, extraOffsetY), damage, isCrit);
}

void DamageTextManager::ShowDamage(const eng::Vector3& worldPos, int damage, bool isCrit) {
    if (!canvas || !canvasRect || !damageTextPrefab) return;
    eng::Camera* cam = ResolveCamera();
    if (!cam) return;
    const eng::Vector3 screen = cam->WorldToScreenPoint(worldPos);
    if (screen.z < 0.0f) return;  // behind the camera
    eng::Vector2 local;
    // The camera argument is null because an overlay canvas lies directly in screen space. This is
    // why Awake warns about the other render modes.
    if (!eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, {screen.x, screen.y},
                                                                       nullptr, local))
        return;

    DamageText* number = nullptr;
    // Each entry is popped whether or not its number still exists, so dead entries are cleared on
    // the way. When the pool runs dry a new number is made: with 16 idle, 20 overlapping hits
    // create 4 more, and all 20 come back afterwards.
    while (!number && !pool.empty()) {
        number = pool.front().get();  // a number destroyed by someone else is simply skipped
        pool.pop_front();
    }
    if (!number) number = CreateText();
    if (!number) return;
    number->gameObject().SetActive(true);
    eng::Ref<DamageTextManager> self(this);
    // The manager is held by Ref, so a number that finishes after the manager is gone does not
    // touch it.
    number->Play(damage, isCrit, local, [self](DamageText& finished) {
        if (self) self->Recycle(finished);
    });
}

// Must run once per play. A number queued twice could be handed to two hits, and the second would
// cut off the first.
void DamageTextManager::Recycle(DamageText& number) {
    number.gameObject().SetActive(false);
    pool.emplace_back(&number);
}

// Tries the sources from most to least exact: a DamageAnchor, the combined collider box, the
// CharacterController, then the target's own position. headOffset applies to all but the anchor. A
// negative extraOffsetY lowers the point in those cases and is ignored for an anchor.
eng::Vector3 DamageTextManager::GetHeadWorldPos(eng::Transform& target, float extraOffsetY) const {
    const eng::Vector3 up(0.0f, 1.0f, 0.0f);
    if (const DamageAnchor* anchor = target.gameObject().GetComponentInChildren<DamageAnchor>(false)) {
        // The anchor is the designed point: only a lift asked for by the caller moves it.
        return anchor->transform().position() + up * (extraOffsetY > 0.0f ? extraOffsetY : 0.0f);
    }
    eng::Bounds bounds;
    // The centre plus the half height is the top of the box: centre y 1.0, extents y 1.0,
    // headOffset 0.6 and an extra 0.2 give y 2.8.
    if (GetCombinedColliderBounds(target, bounds))
        return bounds.center + up * (bounds.extents.y + headOffset + extraOffsetY);
    // The controller's centre is local to the target, so it is taken to world space before half
    // the height is added.
    if (const eng::CharacterController* cc = target.gameObject().GetComponent<eng::CharacterController>())
        return target.TransformPoint(cc->center) + up * (cc->height * 0.5f + headOffset + extraOffsetY);
    return target.position() + up * (headOffset + extraOffsetY);
}

bool DamageTextManager::GetCombinedColliderBounds(eng::Transform& root, eng::Bounds& out) const {
    _colliderScratch.clear();
    root.gameObject().GetComponentsInChildren<eng::Collider>(_colliderScratch, false);
    if (_colliderScratch.empty()) return false;
    // The first box seeds the result; starting from a default Bounds could stretch the union to a
    // place where there is no collider. When false is returned, out is left unchanged.
    out = _colliderScratch.front()->bounds();
    for (size_t i = 1; i < _colliderScratch.size(); ++i)
        out.Encapsulate(_colliderScratch[i]->bounds());
    // Emptied again so that no raw collider pointers stay behind between hits, while the vector
    // keeps its capacity.
    _colliderScratch.clear();
    return true;
}

// Makes one number under canvasRect, looking for the DamageText on the copy's root first and then
// among its children. Returns null on failure, which both callers check.
DamageText* DamageTextManager::CreateText() {
    if (!canvasRect || !damageTextPrefab) return nullptr;
    eng::GameObject* object = scene().Instantiate(damageTextPrefab, &canvasRect->transform());
    if (!object) return nullptr;
    DamageText* number = object->GetComponent<DamageText>();
    if (!number) number = object->GetComponentInChildren<DamageText>(true);
    if (!number) {
        // A template without a DamageText cannot play; drop the copy rather than keep a dead object.
        scene().Destroy(*object);
        return nullptr;
    }
    return number;
}

// The fallback is looked up on each call and not stored, so a main camera that appears or is
// replaced after Awake is still found.
eng::Camera* DamageTextManager::ResolveCamera() const {
    if (worldCam) return worldCam.get();
    return eng::Camera::main(scene());
}

void DamageTextManager::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("canvas", canvas);
    visitor.Ref("canvasRect", canvasRect);
    visitor.Ref("worldCam", worldCam);
    visitor.Template("damageTextPrefab", damageTextPrefab);
}

}  // namespace game
