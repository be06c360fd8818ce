/*
 * Runs the single announcement card: Show opens the panel, picks the figure and remembers what is
 * announced, and ShowTexts writes the strings from that memory. Keeping the type and id lets a
 * language change rewrite an open card without the caller. The subscription lasts only while the
 * component is enabled.
 */
#include "Scripts/companions/CompanionPopupUI.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/ReferenceVisitor.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/UI/Text.h"
#include "Scripts/texts/GameTexts.h"

namespace game {

CompanionPopupUI* CompanionPopupUI::Instance = nullptr;

namespace {
eng::StaticReset::Entry resetInstance{[] { CompanionPopupUI::Instance = nullptr; }};
}  // namespace

void CompanionPopupUI::Awake() {
    if (Instance != nullptr && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    if (panel) panel->SetActive(false);
}

void CompanionPopupUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CompanionPopupUI::OnEnable() {
    _languageChanged = GameTexts::OnLanguageChanged.Add([this](Language) {
        // A closed card needs no update, since Show writes its texts afresh on opening.
        if (panel && panel->activeSelf()) ShowTexts();
    });
}

void CompanionPopupUI::OnDisable() {
    GameTexts::OnLanguageChanged.Remove(_languageChanged);
}

void CompanionPopupUI::Show(CompanionType type, const std::string& companionId) {
    if (panel) panel->SetActive(true);
    // Walks all figures, not just the wanted one, so the figure of an earlier announcement goes
    // away. A type beyond the list hides them all.
    for (size_t i = 0; i < figures.size(); ++i)
        if (figures[i]) figures[i]->SetActive(i == static_cast<size_t>(type));
    _shownType = type;
    _shownId = companionId;
    ShowTexts();
}

void CompanionPopupUI::ShowTexts() {
    if (titleText) titleText->text = GameTexts::Get(TextKey::CompanionTitle);
    if (descText)
        descText->text =
            GameTexts::Format(TextKey::CompanionDescription, {_shownId, CompanionTypeName(_shownType)});
}

void CompanionPopupUI::Hide() {
    if (panel) panel->SetActive(false);
}

void CompanionPopupUI::VisitReferences(eng::ReferenceVisitor& visitor) const {
    visitor.Ref("panel", panel);
    visitor.Ref("titleText", titleText);
    visitor.Ref("descText", descText);
    for (const auto& figure : figures)
        visitor.Ref("figures", figure);
}

}  // namespace game
