/*
 * Manages a renderer's material slots, property overrides and registration with its scene. The
 * shared setters write the slots directly, while material() and materials() go through Instance,
 * which swaps a shared material for a private copy and records that copy in _instances.
 */
#include "Engine/Rendering/Renderer.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/RenderRegistry.h"

namespace eng {

void Renderer::SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    _materials = materials;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>>&& materials) {
    _materials = std::move(materials);
}

void Renderer::FillSharedMaterials(const std::shared_ptr<Material>& material) {
    for (auto& slot : _materials)
        slot = material;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (_materials.empty())
        _materials.push_back(std::move(value));
    else
        _materials.front() = std::move(value);
}

// The index must lie inside the array; both callers see to that. A null slot stays null.
std::shared_ptr<Material> Renderer::Instance(int index) {
    std::shared_ptr<Material>& slot = _materials[static_cast<size_t>(index)];
    if (!slot) return nullptr;
    // A recorded copy is returned as it is, so repeated calls do not copy again. Two slots sharing
    // one material still get a copy each, because the first copy replaces only its own slot.
    if (std::find(_instances.begin(), _instances.end(), slot) != _instances.end()) return slot;
    auto copy = std::make_shared<Material>(*slot);
    copy->name += " (Instance)";
    // Forget copies no longer in the array, so the list stays as short as the array.
    std::erase_if(_instances, [&](const std::shared_ptr<Material>& m) {
        return std::find(_materials.begin(), _materials.end(), m) == _materials.end();
    });
    // Added after the pruning, since the copy is not in its slot yet and would be erased with the
    // stale ones.
    _instances.push_back(copy);
    slot = copy;
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    return _materials.empty() ? nullptr : Instance(0);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (int i = 0; i < materialCount(); ++i)
        Instance(i);
    return _materials;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    _block = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    out = _block;
}

Bounds Renderer::bounds() const {
    return Bounds(transform().position(), Vector3::zero());
}

void Renderer::OnEnable() {
    RenderRegistry::For(scene())._renderers.push_back(this);
}

void Renderer::OnDisable() {
    if (RenderRegistry* r = RenderRegistry::Find(scene()))
        detail::RegistryRemove(r->_renderers, static_cast<Renderer*>(this));
}

}  // namespace eng
