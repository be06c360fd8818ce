/*
 * Bakes glyphs of one font into a single texture as they are asked for, and serves their metrics
 * for text layout. Load reads the font and makes an empty texture; Get then looks in the glyph map
 * and calls Bake for a new code point, which packs it into rows from a moving pen. When a glyph no
 * longer fits, Reset empties the map and rewinds the pen, and the bake is tried once more. Load
 * and the baking calls, Advance among them, need the GL context current.
 */
#include "Engine/Backends/OpenGL/GlFontAtlas.h"

#include <stb/stb_truetype.h>
#include "Engine/Backends/Frontend/GlApi.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

#include "Engine/Core/Log.h"

namespace eng {

// Points into _data, which must stay unchanged as long as the font is used.
struct GlFontAtlas::Font {
    stbtt_fontinfo info;
};

GlFontAtlas::GlFontAtlas() = default;

GlFontAtlas::~GlFontAtlas() {
    if (_texture != 0) glDeleteTextures(1, &_texture);
}

bool GlFontAtlas::Load(const std::string& path, int atlasSize) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning(fmt::format("Font: cannot read {}; text is not drawn", path));
        return false;
    }
    _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    _font = std::make_unique<Font>();
    const int offset = stbtt_GetFontOffsetForIndex(_data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&_font->info, _data.data(), offset) == 0) {
        Log::Warning(fmt::format("Font: {} is not a TrueType font; text is not drawn", path));
        _font.reset();
        return false;
    }
    _scale = stbtt_ScaleForPixelHeight(&_font->info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_font->info, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * _scale;
    _descent = static_cast<float>(descent) * _scale;
    _lineGap = static_cast<float>(gap) * _scale;

    _size = atlasSize;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _size, _size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    _glyphs.reserve(512);
    Reset();
    // Reset has just counted itself; the first fill of the atlas should not show as a rebuild.
    _resets = 0;
    _loaded = true;
    return true;
}

// Forgets the glyphs but leaves the old texels in the texture until new bakes overwrite them.
// Pointers handed out by Get are dead after this.
void GlFontAtlas::Reset() {
    _glyphs.clear();
    _penX = 1;
    _penY = 1;
    _rowHeight = 0;
    ++_resets;
}

// Goes through Get, so measuring text can bake glyphs and even restart the atlas.
float GlFontAtlas::Advance(uint32_t codepoint) {
    const GlGlyph* glyph = Get(codepoint);
    return glyph != nullptr ? glyph->advance / kBakeSize : 0.0f;
}

bool GlFontAtlas::HasGlyph(uint32_t codepoint) const {
    return _font && stbtt_FindGlyphIndex(&_font->info, static_cast<int>(codepoint)) != 0;
}

// The pointer stays valid while more glyphs are added, but not past a Reset. Null after the retry
// means the glyph does not fit even in an empty atlas.
const GlGlyph* GlFontAtlas::Get(uint32_t codepoint) {
    if (!_loaded) return nullptr;
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return &it->second;
    GlGlyph glyph;
    if (!Bake(codepoint, glyph)) {
        // The atlas is full: start over. Glyphs already laid out this frame
        // may show stale texels for one frame; later frames bake them again.
        Reset();
        Log::Warning("Font: glyph atlas full, rebuilding it");
        if (!Bake(codepoint, glyph)) return nullptr;
    }
    return &_glyphs.emplace(codepoint, glyph).first->second;
}

// Returns false only when there is no room; a glyph without an outline succeeds as empty, with its
// advance set. Leaves the atlas texture bound.
bool GlFontAtlas::Bake(uint32_t codepoint, GlGlyph& glyph) {
    const int index = stbtt_FindGlyphIndex(&_font->info, static_cast<int>(codepoint));
    glyph.found = index != 0;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_font->info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * _scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline edge is stored as 128 and the value changes by 128 / 6, about 21.3, per pixel,
    // so it reaches 0 six pixels outside the edge.
    unsigned char* sdf = stbtt_GetGlyphSDF(&_font->info, _scale, index, kPadding, 128,
                                           128.0f / static_cast<float>(kPadding), &w, &h, &xoff, &yoff);
    if (sdf == nullptr || w <= 0 || h <= 0) {
        if (sdf != nullptr) stbtt_FreeSDF(sdf, nullptr);
        glyph.empty = true;
        return true;
    }
    // Keeps one free texel between glyphs so linear filtering does not mix neighbours. In a 1024
    // atlas a 40 wide glyph fits at pen 983, but at 984 it starts a new row.
    if (_penX + w + 1 > _size) {
        _penX = 1;
        _penY += _rowHeight + 1;
        _rowHeight = 0;
    }
    if (_penY + h + 1 > _size || w + 2 > _size) {
        stbtt_FreeSDF(sdf, nullptr);
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Rows are w single bytes with no padding; the default alignment of 4 would skew widths that
    // are not multiples of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, _penX, _penY, w, h, GL_RED, GL_UNSIGNED_BYTE, sdf);
    stbtt_FreeSDF(sdf, nullptr);
    const float inv = 1.0f / static_cast<float>(_size);
    glyph.u0 = static_cast<float>(_penX) * inv;
    glyph.v0 = static_cast<float>(_penY) * inv;
    glyph.u1 = static_cast<float>(_penX + w) * inv;
    glyph.v1 = static_cast<float>(_penY + h) * inv;
    // stb gives the top-left offset with y down; the layout works y up.
    glyph.x0 = static_cast<float>(xoff);
    glyph.x1 = static_cast<float>(xoff + w);
    // With yoff -40 and h 50 the quad runs from y1 = 40 down to y0 = -10, below the baseline.
    glyph.y1 = static_cast<float>(-yoff);
    glyph.y0 = static_cast<float>(-yoff - h);
    glyph.empty = false;
    _penX += w + 1;
    if (h > _rowHeight) _rowHeight = h;
    return true;
}

}  // namespace eng
