/*
 * Typed reads that set a default first, pass it to the store's TryGet call as the out value and
 * ignore the returned flag.
 */
#include "Engine/Rendering/MaterialPropertyBlock.h"

namespace eng {

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    float v = 0;
    _values.TryGetFloat(name, v);
    return v;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    Color c = Color::clear();
    _values.TryGetColor(name, c);
    return c;
}

Vector3 MaterialPropertyBlock::GetVector(std::string_view name) const {
    Vector3 v;
    _values.TryGetVector(name, v);
    return v;
}

}  // namespace eng
