/*
 * Checks that the pixel buffer covers the stated size, then hands it to stb_image_write, turning a
 * failure into one log line and a false result.
 */
#include "Engine/Backends/Frontend/PngWriter.h"

#include <stb/stb_image_write.h>

#include <fmt/format.h>

#include "Engine/Core/Log.h"

namespace eng {

bool PngWriter::Write(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
    // Widening to size_t before multiplying keeps a large w * h from overflowing int.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        Log::Error(fmt::format("PNG: cannot write {}: {}x{} does not match {} bytes of pixels", path, w, h,
                               rgba.size()));
        return false;
    }
    if (stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) == 0) {
        Log::Error(fmt::format("PNG: could not write {} (is the folder there and writable?)", path));
        return false;
    }
    return true;
}

}  // namespace eng
