#pragma once
// Holds the mesh its object's MeshRenderer draws. Swapping the mesh (a tree
// losing a cone) is just SetSharedMesh.
#include <memory>
#include <utility>

#include "Engine/Core/Component.h"

namespace eng {

class Mesh;

class MeshFilter : public Component {
public:
    const std::shared_ptr<const Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<const Mesh> _mesh;
};

}  // namespace eng
