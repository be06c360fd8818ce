#include "Engine/Backends/Frontend/GlContext.h"

#include "Engine/Backends/Frontend/GlApi.h"

#include <cstring>
#include <string>

#include "Engine/Core/Log.h"

namespace eng {

bool GlContext::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    w = framebufferWidth();
    h = framebufferHeight();
    if (w <= 0 || h <= 0) {
        Log::Error("ReadPixels: the framebuffer is empty");
        return false;
    }
    // Earlier errors belong to someone else; drop them so the check below is ours.
    while (glGetError() != GL_NO_ERROR) {
    }
    const unsigned fbo = defaultFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(fbo == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const size_t row = static_cast<size_t>(w) * 4;
    rgba.resize(row * static_cast<size_t>(h));
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("ReadPixels: glReadPixels failed on " + std::string(name()));
        return false;
    }
    // GL returns the bottom row first; images are stored top row first.
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = rgba.data() + static_cast<size_t>(h - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return true;
}

}  // namespace eng
