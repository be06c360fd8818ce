#pragma once
// Named icons drawn once into a colour texture and copied from there: a
// picture is keyed by its icon, its size in whole screen pixels and its
// colour, and packed into rows of one square atlas. When the atlas is full
// it is emptied at the start of the next frame and refilled as icons are
// drawn. Lookups of pictures already made never allocate.
#include <cstdint>
#include <unordered_map>

namespace eng {

class GlIconCache {
public:
    static constexpr int kSize = 1024;    // atlas side in texels
    static constexpr int kMaxSide = 256;  // larger pictures are not kept
    struct Slot {
        int x = 0;
        int y = 0;
    };

    GlIconCache() = default;
    ~GlIconCache();  // needs the context that made the texture current
    GlIconCache(const GlIconCache&) = delete;
    GlIconCache& operator=(const GlIconCache&) = delete;

    // Makes the texture and its framebuffer in the current context.
    bool Init();
    // Empties the atlas when the last frame found it full.
    void BeginFrame();
    // The picture's place; fresh is set when it still has to be drawn there.
    // False when it does not fit (too large, or the atlas is full this frame).
    bool Acquire(int icon, int width, int height, uint32_t rgb, Slot& slot, bool& fresh);
    unsigned texture() const { return _texture; }
    unsigned framebuffer() const { return _framebuffer; }

private:
    void Clear();

    unsigned _texture = 0;
    unsigned _framebuffer = 0;
    std::unordered_map<uint64_t, Slot> _slots;
    int _rowX = 0;
    int _rowY = 0;
    int _rowHeight = 0;
    bool _full = false;
};

}  // namespace eng
