/*
 * Recomputes one uniform scale from the card's unscaled size and its parent's rect each time, so
 * the result never builds on the previous scale.
 */
#include "Level/interface/CardFit.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"

namespace game {

void CardFit::Apply() {
    eng::RectTransform& card = eng::RectTransform::Of(gameObject());
    const eng::RectTransform* parent = card.parentRect();
    if (parent == nullptr) return;
    const eng::Rect room = parent->rect();
    const eng::Vector2 size = card.sizeDelta;
    if (size.x <= 0 || size.y <= 0) return;
    const float fitX = (room.width - 2.0f * sideMargin) / size.x;
    const float fitY = (room.height - 2.0f * margin) / size.y;
    // A 660 x 1160 card in a 720 x 1000 parent with margin 40 gives min(672/660, 920/1160), about
    // 0.79.
    const float scale = std::clamp(std::min(fitX, fitY), 0.1f, 1.0f);
    if (transform().localScale().x != scale) transform().SetLocalScale({scale, scale, 1.0f});
}

void CardFit::OnEnable() {
    Apply();
}

void CardFit::LateUpdate() {
    Apply();
}

}  // namespace game
