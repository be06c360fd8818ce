/*
 * Each frame this marks the recorded trees as not covering, searches for trees between player and
 * camera, and marks or records those it finds. Entries left unmarked then get their saved
 * materials back and are dropped. The list _faded holds the only copy of a tree's own look, so an
 * entry must be restored before it goes.
 */
#include "Level/world/TreeTopFade.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace game {

void TreeTopFade::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("player", player);
    visitor.Ref("cameraRig", cameraRig);
}

void TreeTopFade::LateUpdate() {
    if (!player || !cameraRig || !faded) return;
    const eng::Vector3 at = player->position();
    eng::Vector3 toCamera = cameraRig->position() - at;
    toCamera.y = 0.0f;
    const float length = toCamera.magnitude();
    if (length < 1e-3f) return;
    toCamera = toCamera * (1.0f / length);

    for (Faded& f : _faded)
        f.covering = false;
    // One search round the stretch of ground towards the camera; the line itself decides.
    const float half = 0.5f * reachBehind;
    // With the default reach of 4.5 the centre lies 2.25 m towards the camera and the radius is
    // 2.25 + 1.9 = 4.15 m.
    Physics().OverlapSphereNonAlloc(at + toCamera * half, half + canopyRadius, _hits, treeLayerMask,
                                    eng::QueryTriggerInteraction::Ignore);
    for (eng::Collider* hit : _hits) {
        eng::GameObject& tree = hit->gameObject();
        if (!tree.CompareTag("Tree")) continue;
        eng::Vector3 offset = tree.transform().position() - at;
        offset.y = 0.0f;
        const float along = eng::Vector3::Dot(offset, toCamera);
        // The flat cross product gives the distance from the sight line: for direction (0, 1) in x
        // and z and offset (1.5, 3), along is 3 and aside is 1.5, which is within 1.9.
        const float aside = std::fabs(offset.x * toCamera.z - offset.z * toCamera.x);
        const float reach = canopyRadius * std::max(1.0f, tree.transform().lossyScale().x);
        if (along < 0.0f || along > reachBehind || aside > reach) continue;
        auto* renderer = tree.GetComponent<eng::MeshRenderer>();
        if (!renderer) continue;
        auto known = std::find_if(_faded.begin(), _faded.end(),
                                  [renderer](const Faded& f) { return f.renderer.get() == renderer; });
        if (known == _faded.end()) {
            // The look is saved before the swap; a second collider on the same tree finds this
            // entry and cannot save the faded material as its look.
            _faded.push_back({renderer, renderer->sharedMaterials(), true});
            renderer->SetSharedMaterials(std::vector<std::shared_ptr<eng::Material>>(
                std::max<size_t>(1, renderer->sharedMaterials().size()), faded));
        } else {
            known->covering = true;
        }
    }
    // Trees that no longer cover the player get their own look back.
    for (size_t i = 0; i < _faded.size();) {
        Faded& f = _faded[i];
        if (f.covering && f.renderer) {
            ++i;
            continue;
        }
        if (f.renderer) f.renderer->SetSharedMaterials(std::move(f.look));
        // The last entry fills the gap, so i stays put to check it next.
        _faded[i] = std::move(_faded.back());
        _faded.pop_back();
    }
}

void TreeTopFade::OnDisable() {
    // No LateUpdate runs while disabled, so nothing else would restore these trees.
    RestoreAll();
}

void TreeTopFade::RestoreAll() {
    for (Faded& f : _faded)
        if (f.renderer) f.renderer->SetSharedMaterials(std::move(f.look));
    _faded.clear();
}

}  // namespace game
