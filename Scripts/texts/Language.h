#pragma once
// The languages the game speaks. Korean is the game's own; every other player reads English.
#include <string_view>

namespace game {

enum class Language { Korean, English };

inline constexpr int kLanguageCount = 2;

// "ko" or "en", as the text table, the save and the command line name them.
const char* LanguageCode(Language language);
// Reads "ko" or "en" (exactly); false for anything else.
bool ParseLanguageCode(std::string_view code, Language& out);

}  // namespace game
