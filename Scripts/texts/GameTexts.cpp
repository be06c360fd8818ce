/*
 * Serves texts through static calls that go to the registered manager, or to the built-in Korean
 * table while there is none. Awake settles the language and announces it; SetLanguage stores a
 * later choice and announces it if it differs, and listeners then fetch their texts again. Lookups
 * fall back to Korean key by key, so a partly translated table still works.
 */
#include "Scripts/texts/GameTexts.h"

#include <fmt/format.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Scripts/texts/TextTable.h"

namespace game {

GameTexts* GameTexts::Instance = nullptr;
eng::Event<Language> GameTexts::OnLanguageChanged;

namespace {

eng::StaticReset::Entry resetStatics{[] {
    GameTexts::Instance = nullptr;
    GameTexts::OnLanguageChanged.Clear();
}};

}  // namespace

void GameTexts::Awake() {
    // A second manager leaves before it reads the store or raises the event, so the first one's
    // language stands.
    if (Instance != nullptr && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    _reportedMissing.assign(kTextKeyCount, false);
    Language saved = deviceLanguage;
    // An empty or unknown stored code fails to parse, and the device's language then applies.
    // Nothing is written here, so a forced language does not replace the player's saved choice.
    const bool hasSaved = ParseLanguageCode(Store().GetString(KEY_LANGUAGE, ""), saved);
    _language = forcedLanguage ? *forcedLanguage : hasSaved ? saved : deviceLanguage;
    // Labels that woke before this manager showed Korean: they follow now.
    OnLanguageChanged.Raise(_language);
}

void GameTexts::OnDestroy() {
    // The check keeps a duplicate, destroyed by Awake, from unregistering the manager that is in
    // use.
    if (Instance == this) Instance = nullptr;
}

void GameTexts::SetLanguage(Language language) {
    eng::KeyValueStore& store = Store();
    // Stored before the comparison below: choosing the language already shown, perhaps one taken
    // from the device or forced, must still be recorded as the player's choice.
    store.SetString(KEY_LANGUAGE, LanguageCode(language));
    store.Save();
    if (language == _language) return;
    _language = language;
    eng::Log::Info(fmt::format("[GameTexts] language: {}", LanguageCode(language)));
    OnLanguageChanged.Raise(_language);
}

void GameTexts::ToggleLanguage() {
    SetLanguage(_language == Language::Korean ? Language::English : Language::Korean);
}

const TextTable& GameTexts::Table() const {
    return table ? *table : TextTable::BuiltIn();
}

const std::string& GameTexts::Lookup(TextKey key) {
    const TextTable& t = Table();
    if (const std::string* text = t.Find(_language, key)) return *text;
    const auto i = static_cast<std::size_t>(key);
    // The bounds check keeps a key outside the enumeration from indexing the flags. The flags hold
    // per key, not per language, and spare the log when a label asks for the same text again and
    // again.
    if (i < _reportedMissing.size() && !_reportedMissing[i]) {
        _reportedMissing[i] = true;
        eng::Log::Warning(fmt::format("[GameTexts] {}: no text for \"{}\"; showing the Korean one",
                                      LanguageCode(_language), TextKeyName(key)));
    }
    return t.Get(Language::Korean, key);
}

const std::string& GameTexts::Get(TextKey key) {
    if (Instance != nullptr) return Instance->Lookup(key);
    return TextTable::BuiltIn().Get(Language::Korean, key);
}

std::string GameTexts::Format(TextKey key, std::initializer_list<std::string_view> args) {
    return Fill(Get(key), args);
}

std::string GameTexts::Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    // No reserve: the HUD's short texts stay in the string's own buffer, off the heap.
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Exactly one digit is recognised, so "{0}" to "{9}" can be replaced while "{10}" stays as
        // text. The length test comes first, so both later characters exist when they are read.
        if (c == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const auto n = static_cast<size_t>(pattern[i + 1] - '0');
            if (n < args.size()) {
                out.append(*(args.begin() + n));
                // Together with the loop's own step this passes the three characters of the
                // placeholder. The inserted argument is not scanned, so a "{1}" inside it stays as
                // it is.
                i += 2;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

Language GameTexts::Current() {
    return Instance != nullptr ? Instance->language() : Language::Korean;
}

}  // namespace game
