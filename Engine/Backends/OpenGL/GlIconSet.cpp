/*
 * Builds a name table over the finished drawings and copies their shape data into a float texture.
 * The constructor fills and sorts the table; Upload then needs a current context and does its work
 * once. The table holds views into the builder's entries, so those must not change afterwards.
 */
#include "Engine/Backends/OpenGL/GlIconSet.h"

#include "Engine/Backends/Frontend/GlApi.h"
#include "Engine/Backends/Frontend/GlCheck.h"

#include <algorithm>

#include "Engine/Backends/OpenGL/GlIconDrawings.h"

namespace eng {

GlIconSet::GlIconSet() {
    AddIconDrawings(_icons);
    for (const GlIconBuilder::Entry& e : _icons.entries())
        _sorted.push_back({e.name, {e.first, e.count}});
    // Find searches by halves and relies on this order.
    std::sort(_sorted.begin(), _sorted.end(), [](const Named& a, const Named& b) { return a.name < b.name; });
}

GlIconSet::~GlIconSet() {
    if (_texture != 0) glDeleteTextures(1, &_texture);
}

bool GlIconSet::Upload() {
    if (_texture != 0) return true;
    const int texels = _icons.shapeCount() * GlIconBuilder::kTexelsPerShape;
    // Rounds up to whole rows: 300 texels give (300 + 255) / 256 = 2. The minimum of 1 avoids a
    // texture without height.
    const int rows = std::max(1, (texels + kTextureWidth - 1) / kTextureWidth);
    // The upload reads full rows, so the last one is filled out with zeros.
    std::vector<float> padded(static_cast<size_t>(rows) * kTextureWidth * 4, 0.0f);
    std::copy(_icons.data().begin(), _icons.data().end(), padded.begin());
    _texture = GlCheck::NewNearestTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kTextureWidth, rows, 0, GL_RGBA, GL_FLOAT, padded.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return glGetError() == GL_NO_ERROR;
}

const GlIconSet::Range* GlIconSet::Find(std::string_view name) const {
    const auto it = std::lower_bound(_sorted.begin(), _sorted.end(), name,
                                     [](const Named& a, std::string_view n) { return a.name < n; });
    // The search stops at the first name not below the wanted one, which may be a different name.
    if (it == _sorted.end() || it->name != name) return nullptr;
    return &it->range;
}

std::vector<std::string_view> GlIconSet::names() const {
    std::vector<std::string_view> out;
    for (const Named& n : _sorted)
        out.push_back(n.name);
    return out;
}

}  // namespace eng
