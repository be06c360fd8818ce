#pragma once
// The heads-up display: level and experience, the health bar, the flashing "+n" delivery labels, the
// equipment and stat red dots and the death popup with its revive button. It keeps no game state;
// other components push values in, and it polls the progression and weapon singletons for the dots.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Scripts/common/ResourceType.h"
#include "Scripts/common/StatType.h"

namespace eng {
class Button;
class GameObject;
class ReferenceVisitor;
class Slider;
class Text;
}  // namespace eng

namespace game {

class GameManager;

class UIManager : public eng::Behaviour {
public:
    static UIManager* Instance;  // the last manager created; reset by eng::StaticReset

    eng::Ref<eng::Text> woodCountText;
    eng::Ref<eng::Text> meatCountText;
    eng::Ref<eng::Text> gemCountText;
    eng::Ref<eng::Text> levelText;
    eng::Ref<eng::Slider> expSlider;
    eng::Ref<eng::Text> expText;
    eng::Ref<eng::Slider> hpSlider;
    eng::Ref<eng::Text> hpText;
    float hpTweenDuration = 0.15f;
    eng::Ref<eng::GameObject> deathPopup;
    eng::Ref<eng::Button> reviveButton;
    eng::Ref<eng::GameObject> weaponRedDot;
    eng::Ref<eng::GameObject> statRedDot;

    // The order in which stats are tried for an affordable stage.
    static constexpr StatType kStatOrder[] = {StatType::Attack,      StatType::HP,        StatType::Capacity,
                                              StatType::AttackSpeed, StatType::MoveSpeed, StatType::Regen,
                                              StatType::Crit};

    // "{level}", the bar at currentExp of maxExp, "{currentExp} / {maxExp}" (maxExp 0 at the top level).
    void UpdateLevelExpUI(int level, int currentExp, int maxExp);
    // Clamps to 0..max(1, maxHp); the bar animates to the value over hpTweenDuration; "{hp}/{max}".
    void UpdateHPUI(int currentHp, int maxHp);
    // Flashes "+{count}" on the label of that type; it clears 1.2 s after the last delivery.
    void ShowDeliveredCount(ResourceType type, int count);
    void ShowDeathPopup(bool on);
    void OnClickRevive();  // asks the progression singleton to revive the player

    void RefreshMainRedDots();
    void RefreshEquipmentRedDot();
    void RefreshStatRedDot();
    bool IsAnyStatUpgradableNow() const;
    static bool IsStatAvailableThisRank(const GameManager& gm, StatType stat);

    eng::Text* GetTextByType(ResourceType type) const;  // null for None
    void ClearMessageWood();
    void ClearMessageMeat();
    void ClearMessageGem();

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Awake() override;   // becomes Instance, hides the popup, binds revive, computes the dots
    void Update() override;  // recomputes both dots
    void OnDestroy() override;

private:
    void ClearMessage(ResourceType type);

    eng::Ref<eng::Button> _boundReviveButton;
    eng::Subscription _reviveSubscription;
};

}  // namespace game
