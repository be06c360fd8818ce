#pragma once
// Writes RGBA8 images (rows top to bottom) as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class PngWriter {
public:
    // False, with one error line, when the size does not match the pixels or
    // the file cannot be written (missing folder, no permission).
    static bool Write(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h);
};

}  // namespace eng
