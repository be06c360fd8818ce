/*
 * Loads an image file through stb_image into a caller's RGBA8 buffer.
 */
#include "Engine/Backends/Frontend/PngReader.h"

#include <stb/stb_image.h>

#include <fmt/format.h>

#include "Engine/Core/Log.h"

namespace eng {

bool PngReader::Read(const std::string& path, std::vector<uint8_t>& rgba, int& w, int& h) {
    int channels = 0;
    // The final 4 forces four channels whatever the file holds, which the size computed below
    // relies on.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        Log::Error(fmt::format("PNG: could not read {}: {}", path, stbi_failure_reason()));
        return false;
    }
    rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace eng
