#pragma once
// Reads and checks Data/texts.json: {"version": 1, "ko": {key: text, ...}, "en": {...}}. The Korean
// table must hold every key the game shows; an English text may be missing (the game then shows the
// Korean one). Either the whole table is accepted or nothing is: the first fault is one line naming
// the file and the entry ("texts.json: ko.guide.feed_fire: missing").
#include <string>
#include <string_view>

namespace game {

class TextTable;

class TextTableLoader {
public:
    // Parses `text`; `source` names it in the error. On failure `out` is left untouched.
    static bool Parse(std::string_view text, TextTable& out, std::string& error,
                      std::string_view source = "texts.json");
    // Reads the file at `path` and parses it; a missing or unreadable file is an error too.
    static bool Load(const std::string& path, TextTable& out, std::string& error);
};

}  // namespace game
