/*
 * Decodes UTF-8, breaks it into lines by glyph advance and picks a font size for a rectangle.
 * Arrange calls BreakLines once for a fixed size, or once per trial size for best fit, and
 * BreakLines reads the text through NextCodepoint. Lines are byte ranges into the text, not
 * copies, so they hold only while that text is unchanged. The caller's line vector is refilled on
 * each trial and ends up matching the returned block.
 */
#include "Engine/UI/TextLayout.h"

#include <algorithm>

#include "Engine/UI/Text.h"

namespace eng {
namespace {

bool IsBreak(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

}  // namespace

// Needs `i` below the text's size, since the first byte is read unchecked. Each call moves `i`
// forward, even on broken input, so a loop over the text ends.
uint32_t TextLayout::NextCodepoint(std::string_view s, uint32_t& i) {
    const auto byte = [&](uint32_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text yields one replacement character and finishes the
    // text.
    if (i + static_cast<uint32_t>(extra) >= s.size()) {
        i = static_cast<uint32_t>(s.size());
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const uint8_t b = byte(i + static_cast<uint32_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Stops on the offending byte, so it is decoded afresh as a possible start.
            i += static_cast<uint32_t>(k);
            return 0xFFFD;
        }
        // Each following byte adds six bits: EA B0 80 goes from 0xA to 0x2B0 to 0xAC00.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<uint32_t>(extra) + 1;
    return cp;
}

float TextLayout::BreakLines(std::string_view text, float size, bool wrap, float maxWidth, FontMetrics& font,
                             std::vector<TextLine>& lines) {
    lines.clear();
    float widest = 0.0f;
    uint32_t lineBegin = 0;
    float width = 0.0f;
    uint32_t lastBreak = UINT32_MAX;  // byte index of the last space on the line
    float widthAtBreak = 0.0f;
    const auto endLine = [&](uint32_t end, float w, uint32_t next) {
        lines.push_back({lineBegin, end, w});
        widest = std::max(widest, w);
        lineBegin = next;
        lastBreak = UINT32_MAX;
    };
    uint32_t i = 0;
    const auto n = static_cast<uint32_t>(text.size());
    while (i < n) {
        const uint32_t at = i;
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            endLine(at, width, i);
            width = 0.0f;
            continue;
        }
        // Adds no width, but its byte stays inside the line's range.
        if (cp == '\r') continue;
        const float advance = font.Advance(cp) * size;
        if (IsBreak(cp)) {
            lastBreak = at;
            widthAtBreak = width;
        }
        // A line takes at least one glyph however narrow the rectangle is, and spaces may hang
        // past the edge instead of starting a new line.
        if (wrap && width + advance > maxWidth && at > lineBegin && !IsBreak(cp)) {
            if (lastBreak != UINT32_MAX && lastBreak > lineBegin) {
                // Break at the last space: the space is dropped, the word moves down.
                uint32_t next = lastBreak;
                NextCodepoint(text, next);
                // With glyphs 10 wide and maxWidth 50, "abc def" overflows at 'e' with width 50.
                // The first line ends at 30, and 50 - 30 - 10 = 10 is carried over for 'd'.
                const float carried = width - widthAtBreak - font.Advance(' ') * size;
                endLine(lastBreak, widthAtBreak, next);
                width = carried;
            } else {
                endLine(at, width, at);
                width = 0.0f;
            }
        }
        width += advance;
    }
    // Runs for empty text too, so there is at least one line and Arrange's lines.size() - 1 cannot
    // wrap around.
    endLine(n, width, n);
    return widest;
}

bool TextLayout::Block::FitsIn(const Rect& rect) const {
    // The small tolerance absorbs float rounding.
    return width <= rect.width + 0.01f && height <= rect.height + 0.01f && !brokeWord;
}

TextLayout::Block TextLayout::Arrange(const Text& text, const Rect& rect, FontMetrics& font,
                                      std::vector<TextLine>& lines) {
    const float unitLine = font.Ascent() - font.Descent() + font.LineGap();
    const float unitBlock = font.Ascent() - font.Descent();
    const float spacing = text.lineSpacing > 0 ? text.lineSpacing : 1.0f;
    Block block;
    const auto layOut = [&](float size) {
        block.size = size;
        block.width = BreakLines(text.text, size, text.wrap, rect.width, font, lines);
        // The line gap counts between lines, not after the last. With ascent 0.8, descent -0.2,
        // gap 0.1 and spacing 1, three lines at size 20 are 20 * (1 + 2 * 1.1) = 64 high.
        block.height = size * (unitBlock + unitLine * spacing * static_cast<float>(lines.size() - 1));
    };
    if (text.bestFit) {
        const float lo = std::max(1.0f, std::min(text.minSize, text.maxSize));
        for (float size = std::max(lo, text.maxSize);; size -= 1.0f) {
            layOut(size);
            // Also stops when the next step would pass below the lower bound, so the smallest
            // trial is kept even if it does not fit. From 64.5 down to a minimum of 10, that is
            // 10.5.
            if ((block.height <= rect.height && block.width <= rect.width + 0.01f) || size - 1.0f < lo) break;
        }
    } else {
        layOut(text.fontSize);
    }
    // A line that ends where the next begins, without a space or line break between, split a word.
    for (size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k].end == lines[k + 1].begin) block.brokeWord = true;
    return block;
}

}  // namespace eng
