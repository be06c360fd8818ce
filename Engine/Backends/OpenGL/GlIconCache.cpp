/*
 * Packs icon pictures into rows of one texture and remembers each one's corner under a packed key.
 * Acquire only reserves the place: when it reports fresh, the caller must draw there through the
 * framebuffer before sampling it. Once a picture finds no room, new ones are refused until the
 * next BeginFrame wipes texture and lookup together, so places handed out during a frame stay
 * valid to its end.
 */
#include "Engine/Backends/OpenGL/GlIconCache.h"

#include "Engine/Backends/Frontend/GlApi.h"
#include "Engine/Backends/Frontend/GlCheck.h"

namespace eng {

GlIconCache::~GlIconCache() {
    if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
    if (_texture != 0) glDeleteTextures(1, &_texture);
}

bool GlIconCache::Init() {
    if (_texture != 0) return true;
    _texture = GlCheck::NewNearestTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    _slots.reserve(256);
    if (complete) Clear();
    return complete && glGetError() == GL_NO_ERROR;
}

void GlIconCache::BeginFrame() {
    if (_full) Clear();
}

void GlIconCache::Clear() {
    _slots.clear();
    _rowX = 0;
    _rowY = 0;
    _rowHeight = 0;
    _full = false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // The scissor box limits glClear too, so the test goes off to wipe the whole atlas, and it
    // stays off.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

bool GlIconCache::Acquire(int icon, int width, int height, uint32_t rgb, Slot& slot, bool& fresh) {
    fresh = false;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || icon < 0 || icon >= 4096)
        return false;
    // Colour takes bits 0 to 23, height starts at 26, width at 34 and icon at 42. Sides are stored
    // less one, so 256 becomes 255 and fits in eight bits.
    const uint64_t key = (static_cast<uint64_t>(icon) << 42) | (static_cast<uint64_t>(width - 1) << 34) |
                         (static_cast<uint64_t>(height - 1) << 26) | (rgb & 0xFFFFFFu);
    const auto found = _slots.find(key);
    if (found != _slots.end()) {
        slot = found->second;
        return true;
    }
    if (_full) return false;
    // One texel of space between pictures keeps each one's edge its own.
    if (_rowX + width > kSize) {
        // At _rowX 1000 a picture 48 wide would reach 1048, so a new row opens; under a row 32
        // high it starts 33 lower.
        _rowY += _rowHeight + 1;
        _rowX = 0;
        _rowHeight = 0;
    }
    if (_rowY + height > kSize) {
        _full = true;
        return false;
    }
    slot = {_rowX, _rowY};
    _rowX += width + 1;
    if (height > _rowHeight) _rowHeight = height;
    _slots.emplace(key, slot);
    fresh = true;
    return true;
}

}  // namespace eng
