#pragma once
// How the default level is assembled beyond its data: where the designer tables live, whether the
// bot steers, and the language the game speaks.
#include <memory>
#include <optional>
#include <string>

#include "Scripts/texts/Language.h"

namespace game {

class TextTable;

struct LevelOptions {
    std::string dataDir = "Data";  // holds stats.csv, rankup.csv, level.json and texts.json
    bool autoplay = false;
    // The text table already read and checked by the caller; null = read <dataDir>/texts.json.
    std::shared_ptr<const TextTable> texts;
    // The run's own language (--language): wins over the player's saved choice.
    std::optional<Language> language;
    // The device's language, taken when the player has chosen none. Headless runs and tests keep Korean.
    Language deviceLanguage = Language::Korean;
};

}  // namespace game
