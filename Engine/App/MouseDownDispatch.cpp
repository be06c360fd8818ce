#include "Engine/App/MouseDownDispatch.h"

#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Rendering/Camera.h"

namespace eng {

void DispatchMouseDown(Scene& scene, Vector2 screenPosition) {
    Camera* camera = Camera::main(scene);
    if (camera == nullptr) return;
    Ray ray = camera->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0));
    RaycastHit hit;
    // Taps hit trigger volumes too: an ice block is often only a trigger.
    if (!scene.physics().Raycast(ray, &hit, camera->farClipPlane, AllLayers,
                                 QueryTriggerInteraction::Collide))
        return;
    if (hit.collider == nullptr) return;
    std::vector<Ref<Behaviour>> listeners;
    for (const auto& c : hit.collider->gameObject().components())
        if (auto* b = c->AsBehaviour()) listeners.emplace_back(b);
    // A handler may disable or destroy the others; each is checked before it hears the tap.
    for (auto& ref : listeners)
        if (Behaviour* b = ref.get(); b != nullptr && b->isActiveAndEnabled()) b->OnMouseDown();
}

}  // namespace eng
