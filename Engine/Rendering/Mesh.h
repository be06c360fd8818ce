#pragma once
// Triangle mesh data for the renderer: positions, normals, vertex colours and
// indices. Meshes are shared as std::shared_ptr<const Mesh>; whoever builds or
// edits one bumps version() through the setters so the renderer knows to
// upload it again (compare version() with the one it uploaded).
//
// Winding: seen from outside a front face is clockwise, and
// normalize(cross(b - a, c - a)) points outward (left-handed world). With the
// engine's projection that means glFrontFace(GL_CW) for back-face culling.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<Vector3>& normals() const { return _normals; }
    // One per vertex; empty means white.
    const std::vector<Color>& colors() const { return _colors; }
    // Three per triangle.
    const std::vector<uint32_t>& indices() const { return _indices; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    int triangleCount() const { return static_cast<int>(_indices.size() / 3); }
    // Local-space box around every vertex (zero box for an empty mesh).
    const Bounds& bounds() const { return _bounds; }
    // Grows on every change.
    uint32_t version() const { return _version; }

    // Each setter bumps the version; SetVertices also refits the bounds.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetColors(std::vector<Color> colors);
    void SetIndices(std::vector<uint32_t> indices);
    // Replaces everything at once (one version bump).
    void Set(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Color> colors,
             std::vector<uint32_t> indices);
    // Per-vertex normals averaged from the faces that use each vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();

private:
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<uint32_t> _indices;
    Bounds _bounds;
    uint32_t _version = 1;
};

}  // namespace eng
