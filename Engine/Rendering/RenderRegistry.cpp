/*
 * Keeps one registry per scene in two process-wide lists: one owns the objects, the other holds
 * the raw pointers that Find and all() read. For creates a registry when a scene has none yet and
 * adds it to both lists. The reset entry drops the empty ones.
 */
#include "Engine/Rendering/RenderRegistry.h"

#include <memory>

#include "Engine/Core/StaticReset.h"

namespace eng {
namespace {

std::vector<std::unique_ptr<RenderRegistry>>& Owned() {
    static std::vector<std::unique_ptr<RenderRegistry>> owned;
    return owned;
}

std::vector<RenderRegistry*>& Views() {
    static std::vector<RenderRegistry*> views;
    return views;
}

// A destroyed scene's registry is empty by now; a live scene's is kept.
StaticReset::Entry g_reset{[] {
    auto& owned = Owned();
    std::erase_if(owned, [](const std::unique_ptr<RenderRegistry>& r) { return r->empty(); });
    auto& views = Views();
    // Erasing owners leaves dangling pointers in this list, so it is rebuilt from the survivors,
    // in the same order.
    views.clear();
    for (auto& r : owned)
        views.push_back(r.get());
}};

}  // namespace

RenderRegistry* RenderRegistry::Find(const Scene& scene) {
    for (RenderRegistry* r : Views())
        if (r->_scene == &scene) return r;
    return nullptr;
}

RenderRegistry& RenderRegistry::For(const Scene& scene) {
    if (RenderRegistry* r = Find(scene)) return *r;
    Owned().push_back(std::make_unique<RenderRegistry>(scene));
    Views().push_back(Owned().back().get());
    return *Views().back();
}

const std::vector<RenderRegistry*>& RenderRegistry::all() {
    return Views();
}

bool RenderRegistry::empty() const {
    return _renderers.empty() && _cameras.empty() && _lights.empty() && _particleSystems.empty() &&
           _settings.empty();
}

}  // namespace eng
