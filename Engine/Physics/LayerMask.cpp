/*
 * Keeps one table of 32 layer names for the process and translates between names, layer numbers
 * and bit masks. The table is filled on first use, and the registered reset entry refills it.
 * Lookups compare whole names exactly, from layer 0 up, so the lowest layer wins when two share a
 * name.
 */
#include "Engine/Physics/LayerMask.h"

#include <array>

#include "Engine/Core/Log.h"
#include "Engine/Core/StaticReset.h"

namespace eng {

namespace {

std::array<std::string, 32> BuiltIn() {
    std::array<std::string, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = BuiltIn();
    return names;
}

StaticReset::Entry g_reset{[] { Names() = BuiltIn(); }};

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        // "Water" is layer 4 and adds 16; together with "UI" at layer 5 the mask is 48.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view layerName) {
    // Unnamed layers hold empty strings, so without this test an empty name would match layer 3.
    if (layerName.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[i] == layerName) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[layer];
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 8 || layer >= 32) {
        Log::Warning("[LayerMask] only layers 8 to 31 can be named: " + std::to_string(layer));
        return false;
    }
    Names()[layer] = std::string(name);
    return true;
}

}  // namespace eng
