#pragma once
// A fixed label (a title, a button's word) that shows its key's text in the shown language and
// follows every change of language while it is enabled.
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Scripts/texts/TextKey.h"

namespace eng {
class ReferenceVisitor;
class Text;
}  // namespace eng

namespace game {

class LocalizedText : public eng::Behaviour {
public:
    LocalizedText() = default;
    // Given at once, so a label added to an awake object shows its own text from the start.
    explicit LocalizedText(TextKey text) : key(text) {}

    TextKey key = TextKey::DeathTitle;
    eng::Ref<eng::Text> label;  // found on this object at creation when unset

    void Refresh();
    void VisitReferences(eng::ReferenceVisitor& visitor) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Subscription _languageChanged;
};

}  // namespace game
