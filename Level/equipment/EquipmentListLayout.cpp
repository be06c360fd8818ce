/*
 * Places rows by a running sum of their heights and reruns when LateUpdate sees a new child count.
 */
#include "Level/equipment/EquipmentListLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"

namespace game {

void EquipmentListLayout::Apply() {
    eng::Transform& content = transform();
    float top = 0.0f;
    for (int i = 0; i < content.childCount(); ++i) {
        eng::RectTransform& row = eng::RectTransform::Of(content.GetChild(i)->gameObject());
        const eng::Vector2 size = row.sizeDelta;
        // The anchor is the top centre, so y runs negative: 150-high rows with spacing 12 centre
        // at -75, -237, -399.
        row.Place({0.5f, 1.0f}, {0.0f, -(top + size.y * 0.5f)}, size);
        top += size.y + spacing;
    }
    _laidOut = content.childCount();
}

void EquipmentListLayout::LateUpdate() {
    if (transform().childCount() != _laidOut) Apply();
}

}  // namespace game
