/*
 * Turns the JSON text tables into a TextTable or a one-line error. Load reads the file and passes
 * its text to Parse, which checks the top object and the version and then has ReadLanguage fill a
 * local table, Korean first and English second. The caller's table is replaced only after both
 * have passed.
 */
#include "Scripts/texts/TextTableLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "Scripts/common/JsonDocument.h"
#include "Scripts/texts/TextTable.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Inverts TextKeyName once, on first use, and shares the map afterwards. Its keys are views of the
// string literals behind TextKeyName, so they stay valid for the whole run. If two keys had the
// same name, emplace would keep the first.
const std::unordered_map<std::string_view, TextKey>& KeysByName() {
    static const std::unordered_map<std::string_view, TextKey> keys = [] {
        std::unordered_map<std::string_view, TextKey> m;
        for (int i = 0; i < kTextKeyCount; ++i)
            m.emplace(TextKeyName(static_cast<TextKey>(i)), static_cast<TextKey>(i));
        return m;
    }();
    return keys;
}

// One language's table into `out`; the first fault into `error`.
bool ReadLanguage(const Json& root, Language language, bool complete, TextTable& out, std::string& error,
                  std::string_view source) {
    const char* code = LanguageCode(language);
    const auto it = root.find(code);
    if (it == root.end()) {
        error = fmt::format("{}: {}: missing", source, code);
        return false;
    }
    if (!it->is_object()) {
        error = fmt::format("{}: {}: expected an object of texts", source, code);
        return false;
    }
    for (const auto& [name, text] : it->items()) {
        // Runs before the name is looked up, so a number or object under a name the game does not
        // know still rejects the whole table.
        if (!text.is_string()) {
            error = fmt::format("{}: {}.{}: expected a text", source, code, name);
            return false;
        }
        // Keys this game does not show (a newer table) are left alone.
        const auto key = KeysByName().find(name);
        if (key != KeysByName().end()) out.Set(language, key->second, text.get<std::string>());
    }
    // An incomplete language passes here; GameTexts shows the Korean text for each key it lacks.
    if (!complete) return true;
    // Asks for each key in turn, as a count of entries would also include the unknown names
    // skipped above. The error names the first missing key in the order of TextKey.
    for (int i = 0; i < kTextKeyCount; ++i) {
        const auto key = static_cast<TextKey>(i);
        if (out.Find(language, key) == nullptr) {
            error = fmt::format("{}: {}.{}: missing", source, code, TextKeyName(key));
            return false;
        }
    }
    return true;
}

}  // namespace

bool TextTableLoader::Parse(std::string_view text, TextTable& out, std::string& error,
                            std::string_view source) {
    Json root;
    if (!JsonDocument::Parse(text, source, root, error)) return false;
    if (!root.is_object()) {
        error = fmt::format("{}: (top): expected an object", source);
        return false;
    }
    const auto version = root.find("version");
    if (version == root.end()) {
        error = fmt::format("{}: version: missing", source);
        return false;
    }
    // The type test must come first, because get would throw on a text such as "1". A fractional
    // number such as 1.0 is refused as well.
    if (!version->is_number_integer() || version->get<long long>() != 1) {
        error = fmt::format("{}: version: expected 1", source);
        return false;
    }
    // Filled apart from `out`: a fault in the English part comes after the Korean texts are
    // already set, and the caller must not see that half.
    TextTable table;
    // Korean is the game's own language and the fallback of every other: it must be whole.
    if (!ReadLanguage(root, Language::Korean, true, table, error, source) ||
        !ReadLanguage(root, Language::English, false, table, error, source))
        return false;
    out = std::move(table);
    // Drops a message left in the caller's string by an earlier failure.
    error.clear();
    return true;
}

bool TextTableLoader::Load(const std::string& path, TextTable& out, std::string& error) {
    std::string text;
    if (!JsonDocument::Read(path, text, error)) return false;
    return Parse(text, out, error, JsonDocument::FileName(path));
}

}  // namespace game
