/*
 * Keeps the vertex, normal, colour and index arrays, each taken by value and moved in, and derives
 * bounds and normals from them. Array lengths and index ranges are accepted as given, which is why
 * RecalculateNormals tests every index itself. New vertices or indices leave the normals as they
 * were, so call RecalculateNormals once both are in place.
 */
#include "Engine/Rendering/Mesh.h"

#include <utility>

namespace eng {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    RecalculateBounds();
    ++_version;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    ++_version;
}

void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    ++_version;
}

void Mesh::SetIndices(std::vector<uint32_t> indices) {
    _indices = std::move(indices);
    ++_version;
}

void Mesh::Set(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Color> colors,
               std::vector<uint32_t> indices) {
    _vertices = std::move(vertices);
    _normals = std::move(normals);
    _colors = std::move(colors);
    _indices = std::move(indices);
    // Reads _vertices, so it has to follow the move above.
    RecalculateBounds();
    ++_version;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(_vertices.size());
    const size_t n = _vertices.size();
    // The i + 2 bound ignores an incomplete triple at the end.
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const uint32_t a = _indices[i], b = _indices[i + 1], c = _indices[i + 2];
        if (a >= n || b >= n || c >= n) continue;
        // Unnormalised: larger faces weigh more.
        const Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vector3& s : sums)
        s = s.normalized();
    _normals = std::move(sums);
    ++_version;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin out of the box of an off-centre
    // mesh.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds.SetMinMax(lo, hi);
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    _indices.clear();
    _bounds = Bounds();
    ++_version;
}

}  // namespace eng
