/*
 * Combines the groups found while climbing from an object to the top of its hierarchy. Alphas
 * multiply, so 0.5 inside 0.5 gives 0.25, and one false flag is enough to turn that flag off.
 */
#include "Engine/UI/CanvasGroup.h"

#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"

namespace eng {

void CanvasGroup::SetAlpha(float value) {
    // NaN and infinities become fully opaque, so they cannot spread through the product in
    // Evaluate.
    _alpha = std::isfinite(value) ? Mathf::Clamp01(value) : 1.0f;
}

CanvasGroup::State CanvasGroup::Evaluate(const GameObject& object) {
    State state;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const GameObject& go = t->gameObject();
        bool stop = false;
        for (const auto& c : go.components()) {
            auto* group = ComponentCast<CanvasGroup>(c.get());
            if (group == nullptr || !group->enabled()) continue;
            state.alpha *= group->_alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Tested only after the object's last component, so other groups on the same object still
        // count.
        if (stop) break;
    }
    return state;
}

}  // namespace eng
