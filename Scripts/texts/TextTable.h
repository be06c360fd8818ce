#pragma once
// The texts of every key in every language, as Data/texts.json holds them. A table read by
// TextTableLoader has every Korean text; an English text may be missing.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/texts/Language.h"
#include "Scripts/texts/TextKey.h"

namespace game {

class TextTable {
public:
    TextTable();

    // The key's text in that language, or null when the table has none.
    const std::string* Find(Language language, TextKey key) const;
    // The key's text in that language, else its Korean text, else "".
    const std::string& Get(Language language, TextKey key) const;
    void Set(Language language, TextKey key, std::string text);

    // The table the game was built with (Data/texts.json at build time): the texts of a scene that was
    // given no table of its own. Read once, never changed.
    static const TextTable& BuiltIn();

private:
    std::array<std::vector<std::optional<std::string>>, kLanguageCount> _texts;
};

}  // namespace game
