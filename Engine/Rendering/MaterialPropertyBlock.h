#pragma once
// Per-renderer overrides of material values, so one shared material can show
// many colours or alphas without a copy per renderer. A renderer keeps a copy
// of the block it is given (Renderer::SetPropertyBlock).
#include <string_view>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Rendering/ShaderProperties.h"

namespace eng {

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value) { _values.SetFloat(name, value); }
    void SetColor(std::string_view name, Color value) { _values.SetColor(name, value); }
    void SetVector(std::string_view name, Vector3 value) { _values.SetVector(name, value); }
    // 0, Color::clear() and zero when missing.
    float GetFloat(std::string_view name) const { return _values.GetFloat(name); }
    Color GetColor(std::string_view name) const { return _values.GetColor(name); }
    Vector3 GetVector(std::string_view name) const { return _values.GetVector(name); }
    bool HasProperty(std::string_view name) const { return _values.Has(name); }
    bool HasFloat(std::string_view name) const { return _values.Has(name, ShaderProperties::Kind::Float); }
    bool HasColor(std::string_view name) const { return _values.Has(name, ShaderProperties::Kind::Color); }
    bool TryGetFloat(std::string_view name, float& out) const { return _values.TryGetFloat(name, out); }
    bool TryGetColor(std::string_view name, Color& out) const { return _values.TryGetColor(name, out); }
    void Clear() { _values.Clear(); }
    bool IsEmpty() const { return _values.empty(); }
    const ShaderProperties& values() const { return _values; }

private:
    ShaderProperties _values;
};

}  // namespace eng
