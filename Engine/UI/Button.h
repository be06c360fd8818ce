#pragma once
// A tappable widget: a release over the button that was pressed raises onClick
// (during input processing, before Update), unless it is not interactable.
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace eng {

class Button : public Selectable {
public:
    ButtonClickedEvent onClick;

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace eng
