#pragma once
// Glyphs of one TrueType font baked on demand, as signed distance fields,
// into a single-channel atlas texture: one bake serves every size, bold and
// outlines. A full atlas starts over (glyphs are baked again as they are
// drawn). Needs the renderer's current context.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/UI/TextLayout.h"

namespace eng {

struct GlGlyph {
    // Quad relative to the pen on the baseline, in baked pixels, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Atlas coordinates (0..1), v from the top row.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;   // baked pixels
    bool found = false;  // the font has a glyph for the code point
    bool empty = true;   // nothing to draw (space)
};

class GlFontAtlas final : public FontMetrics {
public:
    static constexpr float kBakeSize = 48.0f;  // pixel height glyphs are baked at
    static constexpr int kPadding = 6;         // distance field reach, baked pixels
    // Field value change per baked pixel, on the 0..1 scale the shader sees.
    static constexpr float kFieldPerPixel = 128.0f / kPadding / 255.0f;

    GlFontAtlas();
    ~GlFontAtlas() override;
    GlFontAtlas(const GlFontAtlas&) = delete;
    GlFontAtlas& operator=(const GlFontAtlas&) = delete;

    // Reads the font and makes the texture; false with one warning line when
    // the font cannot be read (text is then not drawn).
    bool Load(const std::string& path, int atlasSize = 1024);
    bool loaded() const { return _loaded; }

    // The glyph for a code point, baked now when new (null when not loaded).
    const GlGlyph* Get(uint32_t codepoint);
    // Whether the font has a real glyph (not the missing-glyph box) for it.
    bool HasGlyph(uint32_t codepoint) const;
    // Baked pixels, y up from the baseline.
    float ascent() const { return _ascent; }
    float descent() const { return _descent; }
    float lineGap() const { return _lineGap; }
    // The same per unit of font size, for laying text out (a glyph's advance bakes it now when new).
    float Advance(uint32_t codepoint) override;
    float Ascent() const override { return _ascent / kBakeSize; }
    float Descent() const override { return _descent / kBakeSize; }
    float LineGap() const override { return _lineGap / kBakeSize; }
    unsigned texture() const { return _texture; }
    int bakedGlyphs() const { return static_cast<int>(_glyphs.size()); }
    // Times the atlas filled up and started over.
    int resets() const { return _resets; }

private:
    bool Bake(uint32_t codepoint, GlGlyph& glyph);
    void Reset();

    struct Font;
    std::unique_ptr<Font> _font;
    std::vector<unsigned char> _data;
    std::unordered_map<uint32_t, GlGlyph> _glyphs;
    unsigned _texture = 0;
    int _size = 0;
    int _penX = 0, _penY = 0, _rowHeight = 0;
    float _scale = 0;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    int _resets = 0;
    bool _loaded = false;
};

}  // namespace eng
