#pragma once
// Stacks the equipment list's rows top to bottom inside their content rectangle, in sibling order,
// whenever the number of rows changes (the rows are created when the panel first opens).
#include "Engine/Core/Behaviour.h"

namespace game {

class EquipmentListLayout : public eng::Behaviour {
public:
    float spacing = 12.0f;  // canvas units between rows

    // Places every child now: centred horizontally, each under the one before.
    void Apply();

protected:
    void LateUpdate() override;  // re-applies when rows were added or removed

private:
    int _laidOut = -1;  // child count of the last Apply
};

}  // namespace game
