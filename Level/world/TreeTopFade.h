#pragma once
// Keeps the player in sight under the pines: every tree standing between the camera and the player is
// drawn see-through until it no longer is. It looks once per frame, after the camera has moved, at the
// trees within a few metres of the player on the camera's side, the only ones whose tops can cover it
// from the top-down view.
#include <memory>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace eng {
class Collider;
class Material;
class MeshRenderer;
class Transform;
}  // namespace eng

namespace game {

class TreeTopFade : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> player;       // scene-set
    eng::Ref<eng::Transform> cameraRig;    // scene-set: where the view comes from
    std::shared_ptr<eng::Material> faded;  // scene-set: how a covering tree is drawn; null keeps the look
    int treeLayerMask = ~0;                // layers of the trees' colliders
    float reachBehind = 4.5f;   // metres towards the camera in which a tree's top can cover the player
    float canopyRadius = 1.9f;  // metres from a trunk that its cones reach, with a margin

    void VisitReferences(eng::ReferenceVisitor& visitor) const override;
    // How many trees are drawn see-through now.
    int FadedCount() const { return static_cast<int>(_faded.size()); }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Faded {
        eng::Ref<eng::MeshRenderer> renderer;
        std::vector<std::shared_ptr<eng::Material>> look;  // what it was drawn with
        bool covering = false;
    };
    void RestoreAll();

    std::vector<Faded> _faded;
    std::vector<eng::Collider*> _hits;  // reused by every search
};

}  // namespace game
