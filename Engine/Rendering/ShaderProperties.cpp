/*
 * Stores named shader values in a flat list, one entry per name, each with a kind and four floats.
 * Setters go through Put, which reuses or adds an entry; readers go through Find, a linear search.
 * Reads do not convert: the stored kind must match the one asked for.
 */
#include "Engine/Rendering/ShaderProperties.h"

#include <algorithm>

namespace eng {

const ShaderProperties::Entry* ShaderProperties::Find(std::string_view name) const {
    for (const Entry& e : _entries)
        if (e.name == name) return &e;
    return nullptr;
}

bool ShaderProperties::Has(std::string_view name, Kind kind) const {
    const Entry* e = Find(name);
    return e && e->kind == kind;
}

// Setting an existing name under another kind retypes its entry: after SetFloat and then SetColor
// on one name, TryGetFloat returns false.
ShaderProperties::Entry& ShaderProperties::Put(std::string_view name, Kind kind) {
    Entry* e = const_cast<Entry*>(Find(name));
    if (!e) {
        e = &_entries.emplace_back();
        e->name = std::string(name);
    }
    e->kind = kind;
    return *e;
}

void ShaderProperties::SetFloat(std::string_view name, float value) {
    Entry& e = Put(name, Kind::Float);
    e.value[0] = value;
    // Clears what a colour or vector may have left in a reused entry.
    e.value[1] = e.value[2] = e.value[3] = 0;
}

void ShaderProperties::SetColor(std::string_view name, Color value) {
    Entry& e = Put(name, Kind::Color);
    e.value[0] = value.r;
    e.value[1] = value.g;
    e.value[2] = value.b;
    e.value[3] = value.a;
}

void ShaderProperties::SetVector(std::string_view name, Vector3 value) {
    Entry& e = Put(name, Kind::Vector);
    e.value[0] = value.x;
    e.value[1] = value.y;
    e.value[2] = value.z;
    e.value[3] = 0;
}

bool ShaderProperties::TryGetFloat(std::string_view name, float& out) const {
    const Entry* e = Find(name);
    if (!e || e->kind != Kind::Float) return false;
    out = e->value[0];
    return true;
}

bool ShaderProperties::TryGetColor(std::string_view name, Color& out) const {
    const Entry* e = Find(name);
    if (!e || e->kind != Kind::Color) return false;
    out = {e->value[0], e->value[1], e->value[2], e->value[3]};
    return true;
}

bool ShaderProperties::TryGetVector(std::string_view name, Vector3& out) const {
    const Entry* e = Find(name);
    if (!e || e->kind != Kind::Vector) return false;
    out = {e->value[0], e->value[1], e->value[2]};
    return true;
}

float ShaderProperties::GetFloat(std::string_view name) const {
    // TryGetFloat leaves its output alone on a missing name or another kind, so this 0 is then the
    // result.
    float v = 0;
    TryGetFloat(name, v);
    return v;
}

Color ShaderProperties::GetColor(std::string_view name) const {
    Color c = Color::clear();
    TryGetColor(name, c);
    return c;
}

Vector3 ShaderProperties::GetVector(std::string_view name) const {
    Vector3 v;
    TryGetVector(name, v);
    return v;
}

bool ShaderProperties::Remove(std::string_view name) {
    const auto it =
        std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.name == name; });
    if (it == _entries.end()) return false;
    // Later entries move up and keep their order, so an Entry pointer obtained before this must
    // not be used afterwards.
    _entries.erase(it);
    return true;
}

}  // namespace eng
