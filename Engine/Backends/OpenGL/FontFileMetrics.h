#pragma once
// The glyph sizes of a TrueType font file, read on the CPU alone (no GL context): the same sizes the
// glyph atlas lays text out with, so a test can lay out the interface exactly as it is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/UI/TextLayout.h"

namespace eng {

class FontFileMetrics final : public FontMetrics {
public:
    FontFileMetrics();
    ~FontFileMetrics() override;
    FontFileMetrics(const FontFileMetrics&) = delete;
    FontFileMetrics& operator=(const FontFileMetrics&) = delete;

    // False when the file cannot be read or is no TrueType font.
    bool Load(const std::string& path);

    float Advance(uint32_t codepoint) override;
    float Ascent() const override { return _ascent; }
    float Descent() const override { return _descent; }
    float LineGap() const override { return _lineGap; }

private:
    struct Font;
    std::unique_ptr<Font> _font;
    std::vector<unsigned char> _data;
    float _scale = 0, _ascent = 0, _descent = 0, _lineGap = 0;
};

}  // namespace eng
