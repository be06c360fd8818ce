#pragma once
// The language the game speaks and the texts it shows in it. One per scene (a singleton): it takes
// the language at creation (the one the run forces, else the player's saved choice, else the
// device's), keeps the player's later choice in the store, and tells every label when it changes.
// Without one, or before it wakes, every text is the built-in Korean one.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Scripts/texts/Language.h"
#include "Scripts/texts/TextKey.h"

namespace game {

class TextTable;

class GameTexts : public eng::Behaviour {
public:
    static GameTexts* Instance;  // reset by eng::StaticReset
    static inline const std::string KEY_LANGUAGE = "HWL_Language";
    // Raised with the new language whenever the shown language changes (also when the manager first
    // takes its language). Reset by eng::StaticReset.
    static eng::Event<Language> OnLanguageChanged;

    std::shared_ptr<const TextTable> table;      // scene-set; null = the built-in table
    Language deviceLanguage = Language::Korean;  // what the device prefers
    std::optional<Language> forcedLanguage;      // set by the run (--language): wins over the saved choice

    Language language() const { return _language; }
    // Shows `language` from now on and saves it as the player's choice (written and flushed).
    void SetLanguage(Language language);
    // Korean <-> English.
    void ToggleLanguage();

    // The key's text in the shown language; a text the table lacks in it is the Korean one (logged once
    // per key). Korean without a manager.
    static const std::string& Get(TextKey key);
    // Get with "{0}", "{1}", ... replaced by the arguments in order; a placeholder without an argument
    // stays as it is.
    static std::string Format(TextKey key, std::initializer_list<std::string_view> args);
    // The same for any pattern.
    static std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);
    // The language the shown texts are in (Korean without a manager).
    static Language Current();

protected:
    void Awake() override;  // registers Instance (or destroys its object) and takes the language
    void OnDestroy() override;

private:
    const TextTable& Table() const;
    const std::string& Lookup(TextKey key);

    Language _language = Language::Korean;
    std::vector<bool> _reportedMissing;
};

}  // namespace game
