#pragma once
// Reads designer text files (the CSV tables and the level under Data/) into memory.
#include <string>

namespace game {

class TextFile {
public:
    // The whole file as UTF-8 text, without a leading byte-order mark. False with the reason in error
    // ("is a folder, not a file", "cannot be read (<system reason>)"); text is then empty.
    static bool TryRead(const std::string& path, std::string& text, std::string& error);
    // TryRead, or "" and one warning line naming the path and the reason.
    static std::string Read(const std::string& path);
};

}  // namespace game
