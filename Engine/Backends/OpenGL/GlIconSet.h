#pragma once
// The named icons on the GPU: every drawing of GlIconDrawings packed into one
// float texture the interface shader reads, and a lookup from an icon's name
// to its shapes. Made once; lookups never allocate.
#include <string_view>
#include <vector>

#include "Engine/Backends/OpenGL/GlIconBuilder.h"

namespace eng {

class GlIconSet {
public:
    // Texels per row of the texture (the shader's IconTexel agrees).
    static constexpr int kTextureWidth = 256;
    struct Range {
        int first = 0;
        int count = 0;
    };

    GlIconSet();
    ~GlIconSet();  // needs the context that uploaded the texture current
    GlIconSet(const GlIconSet&) = delete;
    GlIconSet& operator=(const GlIconSet&) = delete;

    // Makes the texture in the current context.
    bool Upload();
    // The icon's shapes, or null for a name without a drawing.
    const Range* Find(std::string_view name) const;
    unsigned texture() const { return _texture; }
    // Names with a drawing, in name order.
    std::vector<std::string_view> names() const;

private:
    struct Named {
        std::string_view name;
        Range range;
    };
    GlIconBuilder _icons;
    std::vector<Named> _sorted;  // views into _icons' entries
    unsigned _texture = 0;
};

}  // namespace eng
