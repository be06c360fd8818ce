/*
 * Punches the badge's scale each time the progression raises OnLevelUpEffect. Start keeps both the
 * GameManager and the subscription, because OnDestroy needs the pair to unsubscribe.
 */
#include "Level/hud/LevelBadgePulse.h"

#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/progression/GameManager.h"

namespace game {

void LevelBadgePulse::Start() {
    // Without a GameManager nothing is subscribed, and OnDestroy then skips the removal.
    if (!GameManager::Instance) return;
    _progression = GameManager::Instance;
    _levelUps = _progression->OnLevelUpEffect.Add([this] { Pulse(); });
}

void LevelBadgePulse::OnDestroy() {
    if (_progression) _progression->OnLevelUpEffect.Remove(_levelUps);
}

void LevelBadgePulse::Pulse() {
    eng::Transform& badge = transform();
    // Several levels at once pulse once, from the badge's own size.
    Tweens().Kill(badge, true);
    Tweens().DOPunchScale(badge, eng::Vector3(strength, strength, 0.0f), duration, 6, 0.5f);
}

}  // namespace game
