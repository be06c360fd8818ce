// The language a device asks for: a browser's list of languages, a desktop's locale settings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/texts/DeviceLanguage.h"

namespace {

using game::DeviceLanguage;
using game::Language;

// Only the language part counts, in any case, and it must match whole: "kok-IN" starts with "ko"
// but is another language. The list is walked in order, so French is passed over for the "ko"
// behind it, while "en-US" in front ends the search. Split drops the empty piece between two
// commas.
TEST(DeviceLanguage, TheFirstPreferredLanguageTheGameHasWinsAndEnglishServesEveryOther) {
    const struct {
        std::vector<std::string_view> preferences;
        Language expected;
    } cases[] = {
        {{"ko-KR", "en-US"}, Language::Korean},
        {{"ko"}, Language::Korean},
        {{"KO-kr"}, Language::Korean},
        {{"en-US", "ko-KR"}, Language::English},
        {{"fr-FR", "ko", "en"}, Language::Korean},
        {{"fr-FR", "de"}, Language::English},
        {{"kok-IN"}, Language::English},  // Konkani is not Korean
        {{}, Language::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceLanguage::FromPreferences(c.preferences), c.expected)
            << (c.preferences.empty() ? "(none)" : c.preferences.front());
    // A browser's list as the page hands it over.
    EXPECT_EQ(DeviceLanguage::Split("fr-FR,,ko-KR,en", ','),
              (std::vector<std::string_view>{"fr-FR", "ko-KR", "en"}));
}

// The environment a case reads through FromEnvironment.
const std::map<std::string, std::string>* g_environment = nullptr;

// Answers like std::getenv, with null for a name that is not set. A plain function captures
// nothing, so the map has to be set in g_environment before the call; the returned pointer lasts
// as long as that map.
const char* Get(const char* name) {
    const auto it = g_environment->find(name);
    return it == g_environment->end() ? nullptr : it->second.c_str();
}

// LC_ALL beats LC_MESSAGES, which beats LANG. LANGUAGE is a list split at colons that goes before
// the locale so found: "en:ko" gives English on a Korean LANG, and "fr:ko_KR" gives Korean because
// the game has no French.
TEST(DeviceLanguage, TheDesktopsLocaleOfMessagesDecides) {
    const struct {
        std::map<std::string, std::string> environment;
        Language expected;
    } cases[] = {
        {{{"LANG", "ko_KR.UTF-8"}}, Language::Korean},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "de_DE.UTF-8"}}, Language::English},
        {{}, Language::English},
        {{{"LANG", "C"}}, Language::English},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ko"}}, Language::English},  // the C locale reads no list
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ko_KR.UTF-8"}}, Language::Korean},
        {{{"LANG", "ko_KR.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, Language::English},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "ko_KR.UTF-8"}}, Language::English},
        {{{"LC_ALL", "ko_KR.eucKR"}, {"LANG", "en_US.UTF-8"}}, Language::Korean},
        {{{"LANG", "ko_KR.UTF-8"}, {"LANGUAGE", "en:ko"}}, Language::English},
        {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr:ko_KR"}}, Language::Korean},
        {{{"LANG", ""}, {"LC_MESSAGES", "ko_KR"}}, Language::Korean},
    };
    for (const auto& c : cases) {
        // c refers to the array's own element, so the pointer holds for the whole call below.
        g_environment = &c.environment;
        std::string shown;
        for (const auto& [name, value] : c.environment)
            shown += name + "=" + value + " ";
        EXPECT_EQ(DeviceLanguage::FromEnvironment(Get), c.expected) << shown;
    }
    // The cases end with this test, and the pointer must not outlive them.
    g_environment = nullptr;
}

}  // namespace
