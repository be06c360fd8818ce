/*
 * Converts languages to their codes and back; a failed parse leaves `out` unchanged, so a caller
 * can preset its fallback there.
 */
#include "Scripts/texts/Language.h"

namespace game {

const char* LanguageCode(Language language) {
    return language == Language::English ? "en" : "ko";
}

bool ParseLanguageCode(std::string_view code, Language& out) {
    if (code == "ko") {
        out = Language::Korean;
        return true;
    }
    if (code == "en") {
        out = Language::English;
        return true;
    }
    return false;
}

}  // namespace game
