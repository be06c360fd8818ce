#pragma once
// Keeps a card inside the screen: scales it down, about its pivot, until it fits its parent (the
// dimmed panel over the screen's safe area) with a margin, and back up to its designed size when the
// screen has room. Applied when the card shows and after every frame's layout.
#include "Engine/Core/Behaviour.h"

namespace game {

class CardFit : public eng::Behaviour {
public:
    // Canvas units kept free between the card and the parent's top and bottom edges (a card hung
    // from the parent's top edge sits this far below it), and at its sides.
    float margin = 40.0f;
    float sideMargin = 24.0f;

    void Apply();

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace game
