#pragma once
// Floating damage numbers: projects a hit target's head (or a world point) onto a screen-space
// overlay canvas and plays a pooled DamageText there.
#include <deque>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Vector3.h"

namespace eng {
class Camera;
class Canvas;
class Collider;
class Prefab;
class RectTransform;
class ReferenceVisitor;
class Transform;
}  // namespace eng

namespace game {

class DamageText;

class DamageTextManager : public eng::Behaviour {
public:
    eng::Ref<eng::Canvas> canvas;                   // must be a screen-space overlay
    eng::Ref<eng::RectTransform> canvasRect;        // parent of the numbers
    eng::Ref<eng::Camera> worldCam;                 // the main camera when unset
    const eng::Prefab* damageTextPrefab = nullptr;  // its root carries a DamageText
    int preload = 16;
    float headOffset = 0.6f;                // world units above the computed head
    std::deque<eng::Ref<DamageText>> pool;  // idle numbers, first in first out

    // Nothing for a null target; otherwise shows at GetHeadWorldPos(target, extraOffsetY).
    void ShowDamage(eng::Transform* target, int damage, bool isCrit, float extraOffsetY);
    void ShowDamage(const eng::Vector3& worldPos, int damage, bool isCrit);
    eng::Vector3 GetHeadWorldPos(eng::Transform& target, float extraOffsetY) const;
    // Box around the world bounds of every collider on root and its active descendants; false when none.
    bool GetCombinedColliderBounds(eng::Transform& root, eng::Bounds& out) const;

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Awake() override;  // camera default, start-up warnings, preloads the pool

private:
    DamageText* CreateText();
    eng::Camera* ResolveCamera() const;
    void Recycle(DamageText& number);

    mutable std::vector<eng::Collider*> _colliderScratch;  // reused so a hit does not allocate
};

}  // namespace game
