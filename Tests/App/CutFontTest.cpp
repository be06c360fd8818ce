// The browser build ships the interface font cut down to the game's own characters. Every text the
// game shows must keep its glyphs: the labels of the played level with every screen opened, and every
// text of the data files.
#include <gtest/gtest.h>

#include <stb/stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/UI/Text.h"
#include "Scripts/interface/EquipmentSelectionUI.h"
#include "Scripts/interface/UpgradePopup.h"
#include "Tests/App/LevelDriver.h"

namespace {

#ifdef WC_CUT_FONT

// Gathers the code points the game can show and looks each one up in the cut font, so a dropped
// character fails a test by its U+ number. AddCodePoints decodes raw UTF-8 into a set,
// AddJsonTexts feeds it the strings of a JSON tree, and Missing loads the font and lists what has
// no glyph. One test fills the set from a played level, the other from the data folder.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The code points of UTF-8 text (the sources and data are valid UTF-8).
void AddCodePoints(const std::string& text, std::set<char32_t>& out) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The lead byte keeps its low 5, 4 or 3 bits for lengths 2, 3 and 4. For EA B0 80 the
        // length is 3 and the mask 0x0F, so cp goes 0xA, 0x2B0, 0xAC00.
        char32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
        // The size check keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // Line breaks, tabs and other control characters are not drawn, so the font need not hold
        // them.
        if (cp >= 0x20) out.insert(cp);
        i += static_cast<size_t>(length);
    }
}

void AddJsonTexts(const nlohmann::json& j, std::set<char32_t>& out) {
    if (j.is_string()) AddCodePoints(j.get<std::string>(), out);
    if (!j.is_structured()) return;
    for (const auto& [key, value] : j.items()) {
        // For an array, items() gives the indices as keys, which are no text of the data; only an
        // object's own keys count.
        if (j.is_object()) AddCodePoints(key, out);
        AddJsonTexts(value, out);
    }
}

// What the font lacks of `needed`, as text for the failure message.
std::string Missing(const std::set<char32_t>& needed) {
    const std::string font = ReadAll(WC_CUT_FONT);
    const auto* data = reinterpret_cast<const unsigned char*>(font.data());
    stbtt_fontinfo info;
    // The empty check has to come first, because the offset lookup already reads the header bytes.
    // `info` keeps pointing into `font`, so `font` must live until the last glyph lookup.
    if (font.empty() || stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0)) == 0)
        return "the cut font " WC_CUT_FONT " cannot be read";
    std::ostringstream missing;
    // Glyph index 0 means the font has no mapping. The space and the ideographic space draw
    // nothing, so they are let off.
    for (char32_t cp : needed)
        if (cp != 0x20 && cp != 0x3000 && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0)
            missing << " U+" << std::hex << std::uppercase << static_cast<unsigned>(cp);
    return missing.str();
}

TEST(CutFont, HoldsEveryCharacterOfThePlayedLevelsLabelsWithEveryScreenOpen) {
    app_test::LevelDriver level;
    level.Start(true);
    level.Seconds(240.0f);
    if (auto* upgrade = level.scene().FindObjectOfType<game::UpgradePopup>(true)) upgrade->Show(true);
    level.Frames(3);
    if (auto* equipment = level.scene().FindObjectOfType<game::EquipmentSelectionUI>(true))
        equipment->OpenPanel();
    level.Frames(3);

    std::set<char32_t> shown;
    int labels = 0;
    for (const eng::Text* text : level.scene().FindObjectsOfType<eng::Text>(true)) {
        AddCodePoints(text->text, shown);
        ++labels;
    }
    // With no labels the set would be empty and the check below would pass without testing a
    // single character.
    ASSERT_GT(labels, 50);
    EXPECT_EQ(Missing(shown), "");
}

TEST(CutFont, HoldsEveryTextOfTheDataFiles) {
    std::set<char32_t> texts;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(app_test::LevelDriver::DataDir())) {
        if (!entry.is_regular_file()) continue;
        const std::string contents = ReadAll(entry.path());
        if (entry.path().extension() == ".json") {
            // With exceptions turned off, broken JSON comes back as a discarded value, so the next
            // line can name the file.
            const nlohmann::json j = nlohmann::json::parse(contents, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << entry.path();
            AddJsonTexts(j, texts);
        } else {
            AddCodePoints(contents, texts);
        }
    }
    EXPECT_GT(texts.size(), 20u);
    EXPECT_EQ(Missing(texts), "");
}

#else

TEST(CutFont, NeedsTheCutFont) {
    GTEST_SKIP()
        << "hb-subset or node is missing, so the build made no cut font (scripts/setup installs them)";
}

#endif

}  // namespace
