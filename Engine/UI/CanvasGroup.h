#pragma once
// Fades and locks a whole branch of interface: its alpha multiplies into every
// graphic below it, and a group that is not interactable (or does not block
// raycasts) turns off the widgets (or the hit-testing) below it. Groups nest
// unless ignoreParentGroups is set.
#include "Engine/Core/Behaviour.h"

namespace eng {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return _alpha; }
    void SetAlpha(float value);  // clamped to 0..1

    // The combined effect of every enabled group on `object` and above it.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Evaluate(const GameObject& object);

private:
    float _alpha = 1.0f;
};

}  // namespace eng
