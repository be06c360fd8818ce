/*
 * Writes a key's text into a label on enabling and again at each language change, with the
 * subscription held from OnEnable to OnDisable.
 */
#include "Scripts/texts/LocalizedText.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/UI/Text.h"
#include "Scripts/texts/GameTexts.h"

namespace game {

void LocalizedText::Awake() {
    if (!label) label = GetComponent<eng::Text>();
}

void LocalizedText::OnEnable() {
    _languageChanged = GameTexts::OnLanguageChanged.Add([this](Language) { Refresh(); });
    // Catches up with a language change that happened while the label was disabled and not
    // subscribed.
    Refresh();
}

void LocalizedText::OnDisable() {
    GameTexts::OnLanguageChanged.Remove(_languageChanged);
}

void LocalizedText::Refresh() {
    if (eng::Text* text = label.get()) {
        const std::string& shown = GameTexts::Get(key);
        if (text->text != shown) text->text = shown;
    }
}

void LocalizedText::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("label", label);
}

}  // namespace game
