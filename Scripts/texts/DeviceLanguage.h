#pragma once
// The language a device asks for. A device lists the languages its user reads, most preferred first
// (a browser's languages, a desktop's locale); the game speaks the first of them it has, and English
// when it has none of them.
#include <string_view>
#include <vector>

#include "Scripts/texts/Language.h"

namespace game {

class DeviceLanguage {
public:
    // From language tags or locale names, most preferred first: "ko-KR", "en", "ko_KR.UTF-8", "C".
    static Language FromPreferences(const std::vector<std::string_view>& preferences);
    // From a desktop's environment, read through `get` (getenv, or a test's table): the locale of
    // messages is LC_ALL, else LC_MESSAGES, else LANG; when it is set and not "C" or "POSIX", the list
    // in LANGUAGE ("ko:en") comes before it.
    static Language FromEnvironment(const char* (*get)(const char* name));
    // The entries of a list such as "ko-KR,en" or "ko:en", empty ones dropped.
    static std::vector<std::string_view> Split(std::string_view list, char separator);
};

}  // namespace game
