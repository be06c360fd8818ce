/*
 * Counts the time since activation to drive the scale and then the deactivation; Awake must record
 * the scale first, since OnEnable restores it.
 */
#include "Scripts/world/ShrinkAndVanish.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GameTime.h"
#include "Engine/Core/Transform.h"

namespace game {

void ShrinkAndVanish::Awake() {
    initialScale = transform().localScale();
    timer = 0.0f;
    isActive = true;
}

void ShrinkAndVanish::OnEnable() {
    transform().SetLocalScale(initialScale);
    timer = 0.0f;
    isActive = true;
}

void ShrinkAndVanish::Update() {
    if (!isActive) return;
    timer += Time().deltaTime();
    // At 0.1 s of 0.4 the scale is 0.75 of the initial one; a zero duration never reaches the
    // division.
    if (timer < shrinkDuration) transform().SetLocalScale(initialScale * (1.0f - timer / shrinkDuration));
    if (timer >= lifeTime) {
        isActive = false;
        gameObject().SetActive(false);
    }
}

}  // namespace game
