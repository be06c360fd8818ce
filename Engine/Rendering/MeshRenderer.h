#pragma once
// Draws the mesh of its object's MeshFilter with its materials (one material
// per mesh; extra materials are drawn over the same mesh, as overlays).
#include "Engine/Rendering/Renderer.h"

namespace eng {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    // The MeshFilter's mesh, or null (no filter, or no mesh).
    std::shared_ptr<const Mesh> mesh() const override;
    // The mesh's box carried through the transform (every corner), in world space.
    Bounds bounds() const override;
    MeshFilter* meshFilter() const;
};

}  // namespace eng
