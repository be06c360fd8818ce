#pragma once
// The upgrade screen: the rank with its stars and bonus, the banked meat and gems, one row per stat
// available this rank, and, once every stat of the rank is maxed, the rank-up section with its price.
// Rules and prices come from the progression singleton, balances from the bank. It redraws when it
// opens and after every purchase attempt, never on its own while open.
#include <array>
#include <functional>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace eng {
class Button;
class GameObject;
class Image;
class ReferenceVisitor;
class Text;
}  // namespace eng

namespace game {

class StatUpgradeItem;

class UpgradePopup : public eng::Behaviour {
public:
    // Effects played on purchases (AudioManager's list).
    static constexpr int kStatUpgradeSfx = 8;
    static constexpr int kRankUpSfx = 9;

    eng::Ref<eng::Button> openButton;
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Button> closeButton;
    eng::Ref<eng::Text> rankText;                 // "RANK {rank}"
    std::vector<eng::Ref<eng::Image>> rankStars;  // star i shows while i < rank
    eng::Ref<eng::Text> rankBonusAtkText;         // "+{bonus}%"
    eng::Ref<eng::Text> rankBonusHpText;
    eng::Ref<StatUpgradeItem> attackItem;
    eng::Ref<StatUpgradeItem> hpItem;
    eng::Ref<StatUpgradeItem> capacityItem;
    eng::Ref<StatUpgradeItem> moveItem;
    eng::Ref<StatUpgradeItem> regenItem;
    eng::Ref<StatUpgradeItem> critItem;
    eng::Ref<StatUpgradeItem> attackSpeedItem;
    eng::Ref<eng::GameObject> rankUpSection;
    eng::Ref<eng::Text> rankUpCostMeatText;
    eng::Ref<eng::Text> rankUpCostGemText;
    eng::Ref<eng::Button> rankUpButton;
    eng::Ref<eng::GameObject> rankUpRedDot;
    eng::Ref<eng::Text> meatOwnText;
    eng::Ref<eng::Text> gemOwnText;

    // Shows or hides the panel; showing also redraws everything.
    void Show(bool on);
    void RefreshAll();
    // false hides all seven rows; true leaves each row as its own refresh left it.
    void SetStatRowsVisible(bool on);
    // Buys the next rank; redraws and recomputes the HUD's stat dot whether it succeeded or not.
    void OnClickRankUp();
    // Every stat of the rank is maxed and a next rank exists (a rank-up price or a table for it).
    static bool IsRankUpReady();

    // Names the references the scene sets (see eng::ReferenceVisitor).
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Awake() override;  // binds the buttons, initialises the rows, hides the screen
    void OnDestroy() override;

private:
    struct Binding {
        eng::Ref<eng::Button> button;
        eng::Subscription subscription;
    };
    void Bind(const eng::Ref<eng::Button>& button, std::function<void()> handler);
    // The seven rows in stat order; unset ones are null.
    std::array<StatUpgradeItem*, 7> Rows() const;

    std::vector<Binding> _bindings;
};

}  // namespace game
