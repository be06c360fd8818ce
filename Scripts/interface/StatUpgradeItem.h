#pragma once
// One stat row of the upgrade screen: the stat's title, the value its current stage gives, the stage
// fraction, the next stage's meat and gem prices (coloured by what the bank holds), and a buy button
// with a red dot that lights when the stage can be paid for now.
#include <optional>
#include <string>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/Sprite.h"
#include "Scripts/common/StatType.h"
#include "Scripts/texts/TextKey.h"

namespace eng {
class Button;
class GameObject;
class Image;
class ReferenceVisitor;
class Text;
}  // namespace eng

namespace game {

class GameManager;
class UpgradePopup;

class StatUpgradeItem : public eng::Behaviour {
public:
    StatType statType = StatType::Attack;
    std::string displayName = "공격력";
    // When set, the title is this text in the shown language (and follows every change) instead of
    // displayName.
    std::optional<TextKey> displayNameKey;
    eng::Ref<eng::Image> statIcon;
    eng::Sprite statIconSprite;  // put into statIcon before the first frame (when set)
    eng::Ref<eng::Text> statNameText;
    eng::Ref<eng::Text> valueText;  // "+{value}"
    eng::Ref<eng::Text> stageText;  // "{stage}/{max}"
    eng::Ref<eng::GameObject> costRoot;
    eng::Ref<eng::GameObject> meatCostRoot;
    eng::Ref<eng::Text> meatCostText;
    eng::Ref<eng::GameObject> gemCostRoot;
    eng::Ref<eng::Text> gemCostText;
    eng::Ref<eng::Button> upgradeButton;
    eng::Ref<eng::GameObject> redDot;
    eng::Color affordableColor{1.0f, 1.0f, 1.0f, 1.0f};
    eng::Color notEnoughColor{1.0f, 0.0f, 0.0f, 1.0f};
    eng::Color disabledColor{1.0f, 1.0f, 1.0f, 0.4f};
    eng::Ref<UpgradePopup> owner;  // set by Init

    // Stores the owner, writes the title, binds the buy button (once) and refreshes.
    void Init(UpgradePopup* popup);
    // Redraws the row from the progression and the bank; nothing without a progression singleton.
    void Refresh();
    // Buys the next stage; a success redraws the whole screen, a refusal only this row.
    void OnClickUpgrade();
    bool IsStatAvailableThisRank(const GameManager& gm) const;
    // Whole numbers without decimals; otherwise at most two decimals, trailing zeros dropped.
    static std::string Fmt(float v);

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Start() override;  // puts statIconSprite into statIcon
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowName();

    eng::Subscription _languageChanged;
    eng::Ref<eng::Button> _boundButton;
    eng::Subscription _clickSubscription;
};

}  // namespace game
