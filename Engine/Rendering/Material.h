#pragma once
// How a surface is drawn: a shader kind, a main colour and named values.
// Materials are shared between renderers as std::shared_ptr<Material>; a
// renderer's material() makes its own copy first (see Renderer.h).
//
// Always present: "_Color" (the main colour) and "_EmissionColor" (black).
// Others exist once set ("_BaseColor", "_Glossiness", ...). color() reads
// "_BaseColor" when the material has it, else "_Color".
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/ShaderProperties.h"

namespace eng {

class MaterialPropertyBlock;

enum class ShaderKind {
    Lit,          // opaque, directional + point lights, ambient, fog, vertex colours
    Unlit,        // opaque flat colour (hit flash, markers)
    Transparent,  // lit, alpha blended, no depth write (ice, decals)
    Additive,     // unlit, added to what is behind (glows, fire)
    Particle,     // unlit, alpha blended, vertex colour times colour (smoke, snow)
};

class Material {
public:
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueTransparent = 3000;

    explicit Material(ShaderKind shader = ShaderKind::Lit, Color color = Color::white(),
                      std::string materialName = {});
    // Copies every value (the copy is independent of the original).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    static std::shared_ptr<Material> Create(ShaderKind shader, Color color, std::string materialName = {});

    std::string name;
    // Draw both sides (flat decals, quads).
    bool doubleSided = false;

    ShaderKind shader() const { return _shader; }
    void SetShader(ShaderKind shader) { _shader = shader; }
    // Draw order: lower first; the shader's default (2000 opaque, 3000 blended) unless set.
    int renderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    // Blended (drawn after opaque geometry, back to front, no depth write).
    bool isTransparent() const { return renderQueue() >= 2500; }

    Color color() const;
    // Writes "_Color", and "_BaseColor" too when the material has it.
    void SetColor(Color value);
    Color emissionColor() const { return GetColor("_EmissionColor"); }
    void SetEmissionColor(Color value) { SetColor("_EmissionColor", value); }

    bool HasProperty(std::string_view property) const { return _properties.Has(property); }
    void SetFloat(std::string_view property, float value) { _properties.SetFloat(property, value); }
    // 0 when missing.
    float GetFloat(std::string_view property) const { return _properties.GetFloat(property); }
    void SetColor(std::string_view property, Color value) { _properties.SetColor(property, value); }
    // Color::clear() when missing.
    Color GetColor(std::string_view property) const { return _properties.GetColor(property); }
    void SetVector(std::string_view property, Vector3 value) { _properties.SetVector(property, value); }
    Vector3 GetVector(std::string_view property) const { return _properties.GetVector(property); }
    const ShaderProperties& properties() const { return _properties; }

    // What to draw with, given a renderer's overrides (null or empty block: the material's own):
    // the block's "_BaseColor" or "_Color", else color().
    Color ResolveColor(const MaterialPropertyBlock* block) const;
    Color ResolveColor(std::string_view property, const MaterialPropertyBlock* block) const;
    float ResolveFloat(std::string_view property, const MaterialPropertyBlock* block) const;

private:
    ShaderKind _shader;
    int _renderQueue = -1;
    ShaderProperties _properties;
};

}  // namespace eng
