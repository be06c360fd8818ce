// The text tables: the shipped Data/texts.json holds every text in both languages, and a broken table
// is one message naming the entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "Scripts/texts/TextTable.h"
#include "Scripts/texts/TextTableLoader.h"
#include "Tests/Scripts/Texts/TextTableFixture.h"

namespace {

using game::Language;
using game::TextKey;

// Without WC_SOURCE_DIR the path starts at the working directory, so the tests then have to run
// from the source root.
std::string ShippedPath() {
    const char* root = std::getenv("WC_SOURCE_DIR");
    return (root ? std::string(root) : std::string(".")) + "/Data/texts.json";
}

// The raw file, read beside the loader, because a TextTable is asked by TextKey and cannot show
// keys the game does not know. A missing or broken file makes parse throw, which fails the test.
nlohmann::ordered_json ShippedJson() {
    std::ifstream in(ShippedPath());
    return nlohmann::ordered_json::parse(in);
}

// Collects the distinct placeholders, so neither their order nor repeats matter: "ID: {0}\n타입:
// {1}" gives {0} and {1}. Only a single digit between braces counts; {10} would not be found.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.insert(it->str());
    return found;
}

TEST(ShippedTexts, EveryKeyHasATextInBothLanguagesAndEveryTextIsShown) {
    game::TextTable table;
    std::string error;
    // Loading alone does not prove the English side complete, since the loader lets an English
    // text be missing; the loop below checks both languages.
    ASSERT_TRUE(game::TextTableLoader::Load(ShippedPath(), table, error)) << error;
    for (int i = 0; i < game::kTextKeyCount; ++i) {
        const auto key = static_cast<TextKey>(i);
        for (const Language language : {Language::Korean, Language::English}) {
            const std::string* text = table.Find(language, key);
            // Has to stop the test here, because the next line reads through the pointer.
            ASSERT_NE(text, nullptr) << game::LanguageCode(language) << "." << game::TextKeyName(key);
            EXPECT_FALSE(text->empty()) << game::LanguageCode(language) << "." << game::TextKeyName(key);
        }
    }
    // The page's own texts sit beside the game's: both tables hold the same keys, each one shown by the
    // game or by the page.
    std::set<std::string> gameKeys;
    for (int i = 0; i < game::kTextKeyCount; ++i)
        gameKeys.insert(game::TextKeyName(static_cast<TextKey>(i)));
    const nlohmann::ordered_json json = ShippedJson();
    // Runs both ways, so a key that only one of the two tables has is found whichever one it is.
    for (const auto& [one, other] : {std::pair{"ko", "en"}, std::pair{"en", "ko"}})
        for (const auto& [name, text] : json[one].items()) {
            EXPECT_TRUE(json[other].contains(name)) << one << "." << name << " has no " << other << " text";
            // rfind with position 0 only tests the start of the name, so "page." further inside it
            // does not count.
            EXPECT_TRUE(gameKeys.count(name) || name.rfind("page.", 0) == 0)
                << one << "." << name << " is shown by neither the game nor the page";
            // The type is checked first, as get would throw on a value that is not a string.
            EXPECT_TRUE(text.is_string() && !text.get<std::string>().empty()) << one << "." << name;
        }
}

// Checked in one direction only: a placeholder that only the English text has is not reported
// here.
TEST(ShippedTexts, EveryPlaceholderOfAKoreanTextIsInItsEnglishText) {
    const nlohmann::ordered_json json = ShippedJson();
    for (const auto& [name, korean] : json["ko"].items()) {
        // For a name the English table lacks, value gives the default instead of throwing, and
        // each Korean placeholder is then reported by name.
        const std::set<std::string> english = Placeholders(json["en"].value(name, ""));
        for (const std::string& placeholder : Placeholders(korean.get<std::string>()))
            EXPECT_TRUE(english.count(placeholder)) << name << " lacks " << placeholder;
    }
}

// The game's own Korean texts, and the labels it shows in English in both languages.
TEST(ShippedTexts, KoreanTextsAreTheGamesOwnAndItsEnglishLabelsStayInBoth) {
    // These texts are compared word for word, so rewording one in Data/texts.json means changing
    // it here too.
    const struct {
        TextKey key;
        const char* korean;
    } designed[] = {
        {TextKey::GuideFeedFire, "모닥불에 나무를 넣으세요"},
        {TextKey::GuideChopForFire, "모닥불에 쓸 나무를 베세요"},
        {TextKey::GuideUnloadBag, "가방이 꽉 찼어요! 캠프로 가세요"},
        {TextKey::GuideCarryIce, "얼어붙은 동료를 캠프로 옮기세요"},
        {TextKey::GuideOpenThawedIce, "동료가 녹았어요! 데리러 가세요"},
        {TextKey::GuidePickUpIce, "얼음 속 동료를 구해 주세요"},
        {TextKey::GuidePayGems, "보석 발판에서 모닥불을 키우세요"},
        {TextKey::GuideBuyUpgrade, "업그레이드를 살 수 있어요!"},
        {TextKey::GuideVisitNewZone, "새 구역이 열렸어요! 가 보세요"},
        {TextKey::GuideChopTrees, "나무를 베어 캠프로 가져오세요"},
        {TextKey::GuideHuntMonsters, "구역에서 몬스터를 사냥하세요"},
        {TextKey::CompanionTitle, "동료 획득!"},
        {TextKey::CompanionDescription, "ID: {0}\n타입: {1}"},
        {TextKey::StatAttack, "공격력"},
    };
    const TextKey english[] = {TextKey::UpgradeRank,     TextKey::UpgradeRankUpTitle,
                               TextKey::EquipmentLocked, TextKey::EquipmentFree,
                               TextKey::HudBag,          TextKey::HudTime};
    game::TextTable table;
    std::string error;
    ASSERT_TRUE(game::TextTableLoader::Load(ShippedPath(), table, error)) << error;
    // Find cannot return null here: the loader refuses a table that lacks a Korean text.
    for (const auto& d : designed)
        EXPECT_EQ(*table.Find(Language::Korean, d.key), d.korean) << game::TextKeyName(d.key);
    for (const TextKey key : english)
        EXPECT_EQ(*table.Find(Language::Korean, key), *table.Find(Language::English, key))
            << game::TextKeyName(key);
    // The loop above only shows that both languages agree; this fixes the wording itself, with its
    // two arguments.
    EXPECT_EQ(*table.Find(Language::English, TextKey::HudTime), "Time: {0}:{1}");
}

TEST(TextTableLoader, ABrokenTableIsOneMessageNamingTheEntryAndChangesNothing) {
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"{\"version\": 1,\n \"ko\": {,}}", "texts.json: line 2, column 9: not valid JSON"},
        {"[]", "texts.json: (top): expected an object"},
        {test::TableJson([](auto& j) { j.erase("version"); }), "texts.json: version: missing"},
        {test::TableJson([](auto& j) { j["version"] = 2; }), "texts.json: version: expected 1"},
        {test::TableJson([](auto& j) { j.erase("en"); }), "texts.json: en: missing"},
        {test::TableJson([](auto& j) { j["ko"] = "모닥불"; }), "texts.json: ko: expected an object of texts"},
        {test::TableJson([](auto& j) { j["ko"].erase("death.title"); }),
         "texts.json: ko.death.title: missing"},
        {test::TableJson([](auto& j) { j["en"]["hud.bag"] = 3; }), "texts.json: en.hud.bag: expected a text"},
        {test::TableJson([](auto& j) { j["en"]["old.key"] = nullptr; }),
         "texts.json: en.old.key: expected a text"},
    };
    for (const auto& c : cases) {
        game::TextTable table;
        // Marks the table before the attempt. The cases that fail in the English part come after a
        // complete Korean one, so a parser that stored texts as it went would have replaced "kept"
        // with "ko:death.title".
        table.Set(Language::Korean, TextKey::DeathTitle, "kept");
        std::string error;
        EXPECT_FALSE(game::TextTableLoader::Parse(c.text, table, error)) << c.message;
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(*table.Find(Language::Korean, TextKey::DeathTitle), "kept") << c.message;
    }
    std::string error;
    game::TextTable table;
    // From a file, the message starts with the path that was given, not with the plain
    // "texts.json" of Parse. Only that start is compared, so the reason after it may vary.
    EXPECT_FALSE(game::TextTableLoader::Load("/nonexistent/texts.json", table, error));
    EXPECT_EQ(error.rfind("/nonexistent/texts.json: cannot be read", 0), 0u) << error;
}

TEST(TextTableLoader, AnEnglishTextMayBeMissingAndKeysTheGameDoesNotShowAreLeftAlone) {
    // Three departures that are no errors: an English text left out, an unknown key that holds a
    // text, and a language the game does not have.
    const std::string text = test::TableJson([](auto& j) {
        j["en"].erase("death.title");
        j["en"]["some.later.text"] = "Later";
        j["fr"] = {{"death.title", "Vous êtes tombé"}};
    });
    game::TextTable table;
    std::string error;
    ASSERT_TRUE(game::TextTableLoader::Parse(text, table, error)) << error;
    // The table reports the gap as null and does not pass off the Korean text as English; falling
    // back to it is left to GameTexts.
    EXPECT_EQ(table.Find(Language::English, TextKey::DeathTitle), nullptr);
    EXPECT_EQ(*table.Find(Language::English, TextKey::DeathRevive), "en:death.revive");
    EXPECT_EQ(*table.Find(Language::Korean, TextKey::DeathTitle), "ko:death.title");
}

}  // namespace
