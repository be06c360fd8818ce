#pragma once
// Reads a PNG back into RGBA8 rows from top to bottom (screenshot checks).
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class PngReader {
public:
    // False with one error line when the file is missing or not a PNG.
    static bool Read(const std::string& path, std::vector<uint8_t>& rgba, int& w, int& h);
};

}  // namespace eng
