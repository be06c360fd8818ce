#include "Scripts/common/JsonDocument.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Scripts/common/TextFile.h"

namespace game {

bool JsonDocument::Parse(std::string_view text, std::string_view source, nlohmann::ordered_json& out,
                         std::string& error) {
    // The JSON library reports syntax errors only by exception; this is the loaders' edge, where it
    // becomes the one message.
    try {
        out = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::parse_error& e) {
        int line = 1;
        int column = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error = fmt::format("{}: line {}, column {}: not valid JSON", source, line, column);
        return false;
    } catch (const nlohmann::ordered_json::exception&) {
        // The rest of what parsing can throw: a number too large for a double ("1e400").
        error = fmt::format("{}: a number is out of range: not valid JSON", source);
        return false;
    }
    return true;
}

bool JsonDocument::Read(const std::string& path, std::string& text, std::string& error) {
    if (TextFile::TryRead(path, text, error)) return true;
    error = fmt::format("{}: {}", path, error);
    return false;
}

std::string JsonDocument::FileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace game
