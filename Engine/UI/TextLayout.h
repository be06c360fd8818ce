#pragma once
// How a Text lays out in its rectangle, without drawing it: the lines it breaks into and the size it
// draws at. The renderer draws from this layout, and tests use it to find labels whose text does not
// fit. Glyph widths come from a FontMetrics (the renderer's glyph atlas, or a font file read alone).
#include <cstdint>
#include <string_view>
#include <vector>

#include "Engine/UI/Rect.h"

namespace eng {

class Text;

// Sizes of a font's glyphs, in canvas units per unit of font size.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(uint32_t codepoint) = 0;
    virtual float Ascent() const = 0;   // above the baseline, positive
    virtual float Descent() const = 0;  // below the baseline, negative
    virtual float LineGap() const = 0;
};

struct TextLine {
    uint32_t begin = 0;  // byte range of the line's text
    uint32_t end = 0;
    float width = 0.0f;  // canvas units
};

class TextLayout {
public:
    // The next code point of UTF-8 text at byte `i`, which moves past it; U+FFFD for a broken sequence.
    static uint32_t NextCodepoint(std::string_view text, uint32_t& i);

    // Breaks `text` at `size` into `lines` (cleared first): at every '\n', and with `wrap` before a
    // glyph that would pass `maxWidth`, at the line's last space (the space is dropped), or inside the
    // word when the line has none. Returns the widest line.
    static float BreakLines(std::string_view text, float size, bool wrap, float maxWidth, FontMetrics& font,
                            std::vector<TextLine>& lines);

    struct Block {
        float size = 0.0f;       // the font size the text draws at
        float width = 0.0f;      // its widest line
        float height = 0.0f;     // from the first line's top to the last line's bottom
        bool brokeWord = false;  // a wrapped line ended inside a word
        // Whether the block lies within a rectangle of that size, every word whole.
        bool FitsIn(const Rect& rect) const;
    };
    // Lays out `text` in `rect` (its own rectangle, canvas units) into `lines`: at its font size, or
    // with best fit at the largest size from maxSize down to minSize, in steps of one, that fits.
    static Block Arrange(const Text& text, const Rect& rect, FontMetrics& font, std::vector<TextLine>& lines);
};

}  // namespace eng
