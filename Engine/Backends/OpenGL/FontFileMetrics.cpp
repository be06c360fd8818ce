/*
 * Reads a font file into memory and takes its line and glyph sizes through stb_truetype, scaled to
 * a font size of 1. Load must succeed before Advance gives anything but 0; callers multiply the
 * results by the size they want.
 */
#include "Engine/Backends/OpenGL/FontFileMetrics.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

namespace eng {

// stbtt_fontinfo points into _data rather than copying it, so the bytes must stay unchanged while
// the font is in use.
struct FontFileMetrics::Font {
    stbtt_fontinfo info;
};

FontFileMetrics::FontFileMetrics() = default;
FontFileMetrics::~FontFileMetrics() = default;

bool FontFileMetrics::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    _font = std::make_unique<Font>();
    const int offset = stbtt_GetFontOffsetForIndex(_data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&_font->info, _data.data(), offset) == 0) {
        _font.reset();
        return false;
    }
    // Per unit of size, as the atlas scales its glyphs to a pixel height.
    _scale = stbtt_ScaleForPixelHeight(&_font->info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_font->info, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * _scale;
    _descent = static_cast<float>(descent) * _scale;
    _lineGap = static_cast<float>(gap) * _scale;
    return true;
}

// A code point the font lacks gets the advance of its missing-glyph box.
float FontFileMetrics::Advance(uint32_t codepoint) {
    if (!_font) return 0.0f;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&_font->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * _scale;
}

}  // namespace eng
