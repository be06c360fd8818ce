#pragma once
// A small list of named shader values (floats, colours, vectors), shared by
// Material and MaterialPropertyBlock. Few entries, so a flat list beats a map;
// rewriting an existing name never allocates.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class ShaderProperties {
public:
    enum class Kind { Float, Color, Vector };
    struct Entry {
        std::string name;
        Kind kind = Kind::Float;
        float value[4] = {0, 0, 0, 0};
    };

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    bool Has(std::string_view name, Kind kind) const;
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    void SetVector(std::string_view name, Vector3 value);
    // False (out untouched) when the name is missing or holds another kind.
    bool TryGetFloat(std::string_view name, float& out) const;
    bool TryGetColor(std::string_view name, Color& out) const;
    bool TryGetVector(std::string_view name, Vector3& out) const;
    // 0, Color::clear() and zero when the name is missing or holds another kind.
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vector3 GetVector(std::string_view name) const;
    bool Remove(std::string_view name);
    void Clear() { _entries.clear(); }
    bool empty() const { return _entries.empty(); }
    const std::vector<Entry>& entries() const { return _entries; }

private:
    const Entry* Find(std::string_view name) const;
    Entry& Put(std::string_view name, Kind kind);
    std::vector<Entry> _entries;
};

}  // namespace eng
