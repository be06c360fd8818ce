#pragma once
// The card that announces a newly gained companion: a title and the companion's id and type, beside the
// figure of that type when the scene gives one. A control on the panel closes it (Hide).
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Scripts/companions/CompanionType.h"

#include <string>
#include <vector>

namespace eng {
class ReferenceVisitor;
class GameObject;
class Text;
}  // namespace eng

namespace game {

class CompanionPopupUI : public eng::Behaviour {
public:
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;
    static CompanionPopupUI* Instance;  // reset by eng::StaticReset

    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::Text> descText;
    // Entry i shows while a companion of CompanionType i is announced; any may be unset.
    std::vector<eng::Ref<eng::GameObject>> figures;

    void Show(CompanionType type, const std::string& companionId);
    void Hide();

protected:
    void Awake() override;  // registers Instance (or destroys its object) and hides the panel
    void OnDestroy() override;
    void OnEnable() override;  // follows the shown language while the card is up
    void OnDisable() override;

private:
    void ShowTexts();

    CompanionType _shownType = CompanionType::Woodcutter;
    std::string _shownId;
    eng::Subscription _languageChanged;
};

}  // namespace game
