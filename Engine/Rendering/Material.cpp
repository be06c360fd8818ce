/*
 * Stores a material's named values and settles which colour, number or draw order applies. The
 * Resolve methods try a renderer's property block first and fall back to the material's own
 * values.
 */
#include "Engine/Rendering/Material.h"

#include <utility>

#include "Engine/Rendering/MaterialPropertyBlock.h"

namespace eng {

Material::Material(ShaderKind shader, Color color, std::string name_)
    : name(std::move(name_)), _shader(shader) {
    _properties.SetColor("_Color", color);
    _properties.SetColor("_EmissionColor", Color::black());
}

std::shared_ptr<Material> Material::Create(ShaderKind shader, Color color, std::string materialName) {
    return std::make_shared<Material>(shader, color, std::move(materialName));
}

int Material::renderQueue() const {
    // Any negative queue means unset, so SetRenderQueue(-1) brings back the shader's default.
    if (_renderQueue >= 0) return _renderQueue;
    switch (_shader) {
        case ShaderKind::Lit:
        case ShaderKind::Unlit:
            return kQueueGeometry;
        case ShaderKind::Transparent:
        case ShaderKind::Additive:
        case ShaderKind::Particle:
            return kQueueTransparent;
    }
    return kQueueGeometry;
}

Color Material::color() const {
    Color c = Color::white();
    // White remains if neither property is found.
    if (!_properties.TryGetColor("_BaseColor", c)) _properties.TryGetColor("_Color", c);
    return c;
}

void Material::SetColor(Color value) {
    _properties.SetColor("_Color", value);
    // color() prefers "_BaseColor", so leaving it unchanged would hide the new colour.
    if (_properties.Has("_BaseColor")) _properties.SetColor("_BaseColor", value);
}

Color Material::ResolveColor(const MaterialPropertyBlock* block) const {
    Color c;
    // The block's "_Color" wins even over the material's own "_BaseColor", because the block is
    // searched for both names first.
    if (block && (block->TryGetColor("_BaseColor", c) || block->TryGetColor("_Color", c))) return c;
    return color();
}

Color Material::ResolveColor(std::string_view property, const MaterialPropertyBlock* block) const {
    Color c;
    if (block && block->TryGetColor(property, c)) return c;
    return GetColor(property);
}

float Material::ResolveFloat(std::string_view property, const MaterialPropertyBlock* block) const {
    float v;
    if (block && block->TryGetFloat(property, v)) return v;
    return GetFloat(property);
}

}  // namespace eng
