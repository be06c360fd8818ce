#pragma once
// Names of the 32 layers and masks built from them. The table is process-wide and goes back
// to the built-in names whenever a scene is destroyed; a level names its layers as it loads.
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

struct LayerMask {
    int value = 0;

    // Bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    // The layer with that name, or -1.
    static int NameToLayer(std::string_view layerName);
    // The name of layer 0..31, or "" when it has none.
    static std::string LayerToName(int layer);
    // Names layer 8..31 (user layers); the built-in ones and bad indices are refused with a warning.
    static bool SetLayerName(int layer, std::string_view name);

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1) != 0; }
};

}  // namespace eng
