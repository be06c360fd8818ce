#pragma once
// The designer's JSON files (Data/level.json, Data/texts.json) parsed into one document, with the one
// message a fault of their syntax gives: "texts.json: line 3, column 5: not valid JSON".
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace game {

class JsonDocument {
public:
    // Parses `text`; `source` names it in the error.
    static bool Parse(std::string_view text, std::string_view source, nlohmann::ordered_json& out,
                      std::string& error);
    // The file's text (TextFile::TryRead); "<path>: <reason>" when it is missing or unreadable.
    static bool Read(const std::string& path, std::string& text, std::string& error);
    // The file name of `path`, as messages name the file.
    static std::string FileName(const std::string& path);
};

}  // namespace game
