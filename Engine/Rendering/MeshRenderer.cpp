/*
 * Finds the MeshFilter again on every call and caches nothing, so a mesh swapped on the filter
 * shows up in the next call.
 */
#include "Engine/Rendering/MeshRenderer.h"

#include "Engine/Core/Transform.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshFilter.h"

namespace eng {

MeshFilter* MeshRenderer::meshFilter() const {
    return GetComponent<MeshFilter>();
}

std::shared_ptr<const Mesh> MeshRenderer::mesh() const {
    const MeshFilter* filter = meshFilter();
    return filter ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = meshFilter();
    if (!filter || !filter->sharedMesh()) return Renderer::bounds();
    const Bounds local = filter->sharedMesh()->bounds();
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Vector3 lo = local.min(), hi = local.max();
    // Starts as a zero-size box on corner 0, hence the loop from 1. Bits 0, 1 and 2 of i pick hi
    // or lo per axis: 5 is (hi.x, lo.y, hi.z).
    Bounds world(m.MultiplyPoint3x4(lo), Vector3::zero());
    for (int i = 1; i < 8; ++i)
        world.Encapsulate(
            m.MultiplyPoint3x4({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return world;
}

}  // namespace eng
