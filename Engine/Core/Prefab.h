#pragma once
// A named recipe that builds a hierarchy (components, children, field values),
// with its default placement and active flag. Scene::Instantiate runs it.
#include <functional>
#include <string>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class GameObject;

class Prefab {
public:
    // Builds the copy under `root`, which is inactive while the recipe runs so
    // that nothing wakes half-built. The recipe must not activate the root.
    using Recipe = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string prefabName, Recipe buildRecipe)
        : name(std::move(prefabName)), recipe(std::move(buildRecipe)) {}

    std::string name;
    Recipe recipe;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    // Default placement, used as the local placement by Instantiate(prefab, parent).
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};

}  // namespace eng
