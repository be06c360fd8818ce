/*
 * Picks one of the game's languages from a list of language tags or locale names. FromEnvironment
 * builds such a list from locale variables and hands it to FromPreferences, which compares the
 * leading letters of each tag. The entries are views, so the text behind them must stay valid
 * while they are in use.
 */
#include "Scripts/texts/DeviceLanguage.h"

#include <cctype>

namespace game {
namespace {

// The primary language of a tag or locale name, lower case: "ko" of "ko-KR" and "ko_KR.UTF-8@euro".
std::string_view Primary(std::string_view tag) {
    size_t n = 0;
    while (n < tag.size() && std::isalpha(static_cast<unsigned char>(tag[n])))
        ++n;
    return tag.substr(0, n);
}

bool Is(std::string_view tag, std::string_view code) {
    const std::string_view primary = Primary(tag);
    // Rejects longer codes that merely start alike ("kok" is not "ko") and keeps the loop below
    // inside both views.
    if (primary.size() != code.size()) return false;
    for (size_t i = 0; i < code.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(primary[i])) != code[i]) return false;
    return true;
}

}  // namespace

Language DeviceLanguage::FromPreferences(const std::vector<std::string_view>& preferences) {
    for (const std::string_view tag : preferences) {
        if (Is(tag, "ko")) return Language::Korean;
        if (Is(tag, "en")) return Language::English;
    }
    return Language::English;
}

Language DeviceLanguage::FromEnvironment(const char* (*get)(const char* name)) {
    const auto value = [get](const char* name) -> std::string_view {
        const char* v = get(name);
        return v != nullptr ? std::string_view(v) : std::string_view();
    };
    std::string_view locale = value("LC_ALL");
    if (locale.empty()) locale = value("LC_MESSAGES");
    if (locale.empty()) locale = value("LANG");
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0)
        return Language::English;
    std::vector<std::string_view> preferences = Split(value("LANGUAGE"), ':');
    // The locale goes last: LANGUAGE "fr:ko" with locale "en_US.UTF-8" gives fr, ko, en_US.UTF-8,
    // so French is passed over and Korean wins.
    preferences.push_back(locale);
    return FromPreferences(preferences);
}

std::vector<std::string_view> DeviceLanguage::Split(std::string_view list, char separator) {
    std::vector<std::string_view> entries;
    while (!list.empty()) {
        const size_t at = list.find(separator);
        // For "ko::en" this adds "ko", then nothing for the ":" at position 0, then "en", where
        // npos takes the whole rest.
        if (at != 0) entries.push_back(list.substr(0, at));
        list = at == std::string_view::npos ? std::string_view() : list.substr(at + 1);
    }
    return entries;
}

}  // namespace game
