#pragma once
// Walks the scene-set references of a behaviour by name (Behaviour::VisitReferences), so that a check
// over an assembled scene can list every reference its recipes left unset. A behaviour names each
// reference field it expects the scene to fill: component and object references, templates, and
// assets such as materials, clips, sprites and meshes. Runtime state (current targets, found players)
// is not named.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"

namespace eng {

class Prefab;

class ReferenceVisitor {
public:
    virtual ~ReferenceVisitor() = default;

    // One reference field: its name and whether it points at something.
    virtual void Reference(const char* field, bool isSet) = 0;

    template <class T>
    void Ref(const char* field, const eng::Ref<T>& ref) {
        Reference(field, static_cast<bool>(ref));
    }
    void Template(const char* field, const Prefab* prefab) { Reference(field, prefab != nullptr); }
    // Shared assets (materials, clips, meshes, controllers) and anything else that tests true when set.
    template <class T>
    void Asset(const char* field, const T& asset) {
        Reference(field, static_cast<bool>(asset));
    }
    // A list the scene fills: unset when empty, set otherwise, and each unset entry is named "field[i]".
    template <class T>
    void List(const char* field, const std::vector<T>& entries) {
        Reference(field, !entries.empty());
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!entries[i]) Reference((std::string(field) + "[" + std::to_string(i) + "]").c_str(), false);
    }
};

}  // namespace eng
