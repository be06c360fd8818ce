#pragma once
// Reads designer text files (the CSV tables under Data/) into memory.
#include <string>

namespace game {

class TextFile {
public:
    // The whole file as UTF-8 text, without a leading byte-order mark. A file that is missing or
    // unreadable gives "" and one warning line.
    static std::string Read(const std::string& path);
};

}  // namespace game
