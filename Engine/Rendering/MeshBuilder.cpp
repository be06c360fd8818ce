/*
 * Generates shapes as triangles in their own space and appends them to four parallel growing
 * arrays, which Build copies into a Mesh. Round shapes reduce to a profile handed to AddLathe, or
 * to explicit points; either way each triangle passes through AddTriangleOutward or
 * AddTriangleFacing, which fix its winding in shape space, and then AddTriangle, which places it
 * and adds its flat normal. AddMesh goes round that path and writes the arrays directly, keeping
 * shared vertices and their normals.
 */
#include "Engine/Rendering/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Math/Mathf.h"
#include "Engine/Rendering/Mesh.h"

namespace eng {
namespace {

// Scales along the shape's own axes before turning. With scale (2, 1, 1), a quarter turn about y
// and offset (0, 3, 0), the point (1, 0, 0) is stretched to length 2, turned into the xz plane and
// lifted to y = 3.
Vector3 Place(const MeshPlacement& at, Vector3 p) {
    return at.offset + at.rotation * Vector3::Scale(p, at.scale);
}

// An odd number of negative scale factors turns the shape inside out and reverses its winding.
// (-1, 1, 1) has product -1 and mirrors; (-1, -1, 1) has product 1 and is only a half turn.
bool Mirrors(const MeshPlacement& at) {
    return at.scale.x * at.scale.y * at.scale.z < 0.0f;
}

// Point number `segment` on a circle about y, going from +x towards +z: segment 1 of 4 is (0, y,
// radius). Passing segment == segments comes back to the start, up to float rounding, and that
// closes the last slice.
Vector3 Ring(float radius, float y, int segment, int segments) {
    const float angle = 2.0f * Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Serves as a length for profile radii and, squared, as the limit for a squared cross product.
constexpr float kTiny = 1e-6f;

}  // namespace

void MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color, const Placement& at) {
    Vector3 pa = Place(at, a), pb = Place(at, b), pc = Place(at, c);
    // The callers chose the winding in shape space, so a mirroring placement has to be undone
    // here, before the normal is taken.
    if (Mirrors(at)) std::swap(pb, pc);
    const Vector3 face = Vector3::Cross(pb - pa, pc - pa);
    // The cross product's length is twice the area, measured after placement, so scale counts. A
    // right triangle with legs of 0.0005 gives 2.5e-7, below 1e-6, and is dropped.
    if (face.sqrMagnitude() < kTiny * kTiny) return;  // degenerate (a pole or a flat band)
    const Vector3 n = face.normalized();
    // Taken before the pushes, so it is the index of the first new vertex.
    const auto base = static_cast<uint32_t>(_vertices.size());
    for (const Vector3& p : {pa, pb, pc}) {
        _vertices.push_back(p);
        _normals.push_back(n);
        _colors.push_back(color);
    }
    _indices.insert(_indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::AddTriangleOutward(Vector3 a, Vector3 b, Vector3 c, Vector3 inside, Color color,
                                     const Placement& at) {
    const Vector3 centroid = (a + b + c) / 3.0f;
    // Compares the normal with the direction from `inside` to the triangle's centroid and swaps
    // two corners if they oppose. Callers can then list corners in either order, provided `inside`
    // is not in the triangle's plane, where the product is 0 and says nothing.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), centroid - inside) < 0.0f) std::swap(b, c);
    AddTriangle(a, b, c, color, at);
}

void MeshBuilder::AddTriangleFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 facing, Color color,
                                    const Placement& at) {
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), facing) < 0.0f) std::swap(b, c);
    AddTriangle(a, b, c, color, at);
}

// Joins each pair of neighbouring profile points with a band of `segments` quads, each cut along
// q00-q11. A point of radius 0 is a pole where the quad shrinks to one triangle. The cylinder
// profile with 6 segments gives 6 triangles for the bottom, 12 for the side and 6 for the top: 24
// triangles with 72 vertices.
void MeshBuilder::AddLathe(const std::vector<ProfilePoint>& profile, int segments, Color color,
                           const Placement& at) {
    segments = std::max(3, segments);
    const Vector3 centre = Vector3::zero();  // every lathed shape here is convex around its origin
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const ProfilePoint p0 = profile[i], p1 = profile[i + 1];
        for (int j = 0; j < segments; ++j) {
            const Vector3 q00 = Ring(p0.radius, p0.y, j, segments),
                          q01 = Ring(p0.radius, p0.y, j + 1, segments);
            const Vector3 q10 = Ring(p1.radius, p1.y, j, segments),
                          q11 = Ring(p1.radius, p1.y, j + 1, segments);
            // This half has its edge on the p0 ring and the next one on the p1 ring, so each is
            // skipped when its own ring is a pole.
            if (p0.radius > kTiny) AddTriangleOutward(q00, q01, q11, centre, color, at);
            if (p1.radius > kTiny) AddTriangleOutward(q00, q11, q10, centre, color, at);
        }
    }
}

MeshBuilder& MeshBuilder::AddBox(Vector3 size, Color color, const Placement& at) {
    const Vector3 h = size * 0.5f;
    // Bits 0, 1 and 2 of the corner number choose the positive side in x, y and z: corner 5 is
    // (h.x, -h.y, h.z).
    auto corner = [&](int i) {
        return Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    };
    // Each face as four corner numbers around it.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : kFaces) {
        // Both halves share the f[0]-f[2] diagonal, so the four numbers must go round the face in
        // order; the direction doesn't matter, as each half is turned outward.
        AddTriangleOutward(corner(f[0]), corner(f[1]), corner(f[2]), Vector3::zero(), color, at);
        AddTriangleOutward(corner(f[0]), corner(f[2]), corner(f[3]), Vector3::zero(), color, at);
    }
    return *this;
}

MeshBuilder& MeshBuilder::AddCylinder(float radius, float height, int segments, Color color,
                                      const Placement& at) {
    const float h = height * 0.5f;
    // Starting and ending at radius 0 is what closes the two ends with caps.
    AddLathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments, color, at);
    return *this;
}

MeshBuilder& MeshBuilder::AddCone(float radius, float height, int segments, Color color,
                                  const Placement& at) {
    const float h = height * 0.5f;
    AddLathe({{0, -h}, {radius, -h}, {0, h}}, segments, color, at);
    return *this;
}

// Starts from an icosahedron and splits each triangle into four per pass, pushing the new points
// out to the unit sphere. The radius is applied only at the end.
MeshBuilder& MeshBuilder::AddSphere(float radius, int subdivisions, Color color, const Placement& at) {
    // The golden ratio, which makes the twelve points below the corners of a regular icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const Vector3 v[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    static constexpr int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                          {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                          {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                          {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    struct Tri {
        Vector3 a, b, c;
    };
    std::vector<Tri> tris;
    for (const auto& f : kFaces)
        tris.push_back({v[f[0]].normalized(), v[f[1]].normalized(), v[f[2]].normalized()});
    // Faces grow fourfold per pass, so the cap of 3 stops at 1280 faces, or 3840 vertices with
    // flat shading.
    for (int s = 0; s < std::clamp(subdivisions, 0, 3); ++s) {
        std::vector<Tri> finer;
        finer.reserve(tris.size() * 4);
        for (const Tri& tr : tris) {
            // Edge midpoints; no halving is needed because normalising keeps only the direction.
            const Vector3 ab = (tr.a + tr.b).normalized(), bc = (tr.b + tr.c).normalized(),
                          ca = (tr.c + tr.a).normalized();
            finer.push_back({tr.a, ab, ca});
            finer.push_back({ab, tr.b, bc});
            finer.push_back({ca, bc, tr.c});
            finer.push_back({ab, bc, ca});
        }
        tris = std::move(finer);
    }
    for (const Tri& tr : tris)
        AddTriangleOutward(tr.a * radius, tr.b * radius, tr.c * radius, Vector3::zero(), color, at);
    return *this;
}

MeshBuilder& MeshBuilder::AddUVSphere(float radius, int segments, int rings, Color color,
                                      const Placement& at) {
    // With a single ring the profile would be just the two poles, with no surface between them.
    rings = std::max(2, rings);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k) {
        // Latitude from -90 to +90 degrees: 4 rings give -90, -45, 0, 45 and 90, so there are
        // rings + 1 profile points.
        const float phi = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(k) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(phi), radius * std::sin(phi)});
    }
    // The cosine of a rounded quarter turn is not exactly 0; exact zeros let AddLathe treat both
    // ends as poles.
    profile.front().radius = 0;
    profile.back().radius = 0;
    AddLathe(profile, segments, color, at);
    return *this;
}

MeshBuilder& MeshBuilder::AddCapsule(float radius, float height, int segments, Color color,
                                     const Placement& at) {
    // Distance from the middle to each cap's centre. Height 2 and radius 0.5 give 0.5; height 0.6
    // with the same radius gives 0, so the result is a sphere of height 1.
    const float half = std::max(0.0f, height * 0.5f - radius);
    // Bands per cap, a quarter of the way round: 12 segments give 3, so the caps' steps match the
    // steps around.
    const int n = std::max(2, std::max(3, segments) / 4);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= n; ++k) {  // bottom cap, pole to equator
        const float phi =
            -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(k) / static_cast<float>(n);
        profile.push_back({k == 0 ? 0.0f : radius * std::cos(phi), -half + radius * std::sin(phi)});
    }
    // The equator is added a second time at +half; the band between the two equators is the
    // straight side. When half is 0 they coincide and AddTriangle drops the empty band.
    for (int k = 0; k <= n; ++k) {  // top cap, equator to pole
        const float phi = Mathf::PI * 0.5f * static_cast<float>(k) / static_cast<float>(n);
        profile.push_back({k == n ? 0.0f : radius * std::cos(phi), half + radius * std::sin(phi)});
    }
    AddLathe(profile, segments, color, at);
    return *this;
}

MeshBuilder& MeshBuilder::AddOctahedron(float radius, Color color, const Placement& at) {
    // Four segments put the ring's points on the x and z axes, giving 8 faces.
    AddLathe({{0, -radius}, {radius, 0}, {0, radius}}, 4, color, at);
    return *this;
}

MeshBuilder& MeshBuilder::AddPlane(Vector2 size, Color color, const Placement& at) {
    // The 2D size's y runs along the world's z here, unlike AddQuad, where it stays y.
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    AddTriangleFacing({-x, 0, -z}, {-x, 0, z}, {x, 0, z}, Vector3::up(), color, at);
    AddTriangleFacing({-x, 0, -z}, {x, 0, z}, {x, 0, -z}, Vector3::up(), color, at);
    return *this;
}

MeshBuilder& MeshBuilder::AddGrid(Vector2 size, float cellSize, Color color, const Placement& at) {
    // Rounds the cell count up and then shrinks the cells to fit: size 10 with cellSize 3 gives 4
    // cells of 2.5. The 0.01 floor keeps a zero or negative cellSize out of the division.
    const int nx = std::max(1, static_cast<int>(std::ceil(size.x / std::max(cellSize, 0.01f))));
    const int nz = std::max(1, static_cast<int>(std::ceil(size.y / std::max(cellSize, 0.01f))));
    const float dx = size.x / static_cast<float>(nx), dz = size.y / static_cast<float>(nz);
    const float x0 = -size.x * 0.5f, z0 = -size.y * 0.5f;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < nz; ++j) {
            const float xa = x0 + dx * static_cast<float>(i), xb = xa + dx;
            const float za = z0 + dz * static_cast<float>(j), zb = za + dz;
            AddTriangleFacing({xa, 0, za}, {xa, 0, zb}, {xb, 0, zb}, Vector3::up(), color, at);
            AddTriangleFacing({xa, 0, za}, {xb, 0, zb}, {xb, 0, za}, Vector3::up(), color, at);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::AddQuad(Vector2 size, Color color, const Placement& at) {
    const float x = size.x * 0.5f, y = size.y * 0.5f;
    AddTriangleFacing({-x, -y, 0}, {-x, y, 0}, {x, y, 0}, Vector3::back(), color, at);
    AddTriangleFacing({-x, -y, 0}, {x, y, 0}, {x, -y, 0}, Vector3::back(), color, at);
    return *this;
}

MeshBuilder& MeshBuilder::AddDisc(float radius, int segments, Color color, const Placement& at) {
    segments = std::max(3, segments);
    for (int j = 0; j < segments; ++j)
        AddTriangleFacing(Vector3::zero(), Ring(radius, 0, j, segments), Ring(radius, 0, j + 1, segments),
                          Vector3::up(), color, at);
    return *this;
}

// `segments` counts steps around the ring and `sides` steps around the tube. A torus is not convex
// about its origin, so AddLathe's single centre would turn the faces around the hole the wrong
// way; each band gets its own inside point instead.
MeshBuilder& MeshBuilder::AddTorus(float majorRadius, float minorRadius, int segments, int sides, Color color,
                                   const Placement& at) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    auto point = [&](int i, int j) {
        const float theta = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(sides);
        // Distance from the y axis: major + minor at phi 0, the outer rim, and major - minor at
        // half a turn, the edge of the hole.
        const float r = majorRadius + minorRadius * std::cos(phi);
        return Vector3{r * std::cos(theta), minorRadius * std::sin(phi), r * std::sin(theta)};
    };
    for (int i = 0; i < segments; ++i) {
        // The tube's centre line between the two rings: every quad of this band faces away from it.
        const float mid = 2.0f * Mathf::PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        const Vector3 inside{majorRadius * std::cos(mid), 0, majorRadius * std::sin(mid)};
        for (int j = 0; j < sides; ++j) {
            const Vector3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            AddTriangleOutward(a, b, c, inside, color, at);
            AddTriangleOutward(a, c, d, inside, color, at);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::AddMesh(const Mesh& mesh, const Placement& at, Color tint) {
    // The mesh's indices start at 0, so each is shifted by the vertices already present.
    const auto base = static_cast<uint32_t>(_vertices.size());
    const auto& vs = mesh.vertices();
    const auto& ns = mesh.normals();
    const auto& cs = mesh.colors();
    // A zero scale has no inverse; 0 stands in to keep infinities out of the normals.
    const Vector3 inverseScale{at.scale.x != 0 ? 1.0f / at.scale.x : 0.0f,
                               at.scale.y != 0 ? 1.0f / at.scale.y : 0.0f,
                               at.scale.z != 0 ? 1.0f / at.scale.z : 0.0f};
    for (size_t i = 0; i < vs.size(); ++i) {
        _vertices.push_back(Place(at, vs[i]));
        // Normals go by the inverse transpose: divide by the scale, then turn.
        _normals.push_back(i < ns.size() ? (at.rotation * Vector3::Scale(ns[i], inverseScale)).normalized()
                                         : Vector3::up());
        // Missing colours count as white, so the vertex takes the tint itself.
        _colors.push_back((i < cs.size() ? cs[i] : Color::white()) * tint);
    }
    const bool mirror = Mirrors(at);
    const auto& is = mesh.indices();
    for (size_t i = 0; i + 2 < is.size(); i += 3) {
        // Checked against this mesh's own count, as a larger index could land on vertices of
        // another shape. The vertices were all copied already, so skipping a triangle shifts
        // nothing.
        if (is[i] >= vs.size() || is[i + 1] >= vs.size() || is[i + 2] >= vs.size()) continue;
        _indices.push_back(base + is[i]);
        // Exchanging the last two corners restores the front side that a mirroring scale would
        // reverse.
        _indices.push_back(base + (mirror ? is[i + 2] : is[i + 1]));
        _indices.push_back(base + (mirror ? is[i + 1] : is[i + 2]));
    }
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    // Passes copies of the arrays, so later Add calls do not affect a mesh already built.
    mesh->Set(_vertices, _normals, _colors, _indices);
    return mesh;
}

void MeshBuilder::Clear() {
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    _indices.clear();
}

// Parts with a null mesh are skipped, and an empty list still returns a mesh, with no vertices.
std::shared_ptr<Mesh> MeshBuilder::Merge(const std::vector<MeshPart>& parts, std::string name) {
    MeshBuilder builder;
    for (const MeshPart& part : parts)
        if (part.mesh) builder.AddMesh(*part.mesh, part.placement, part.tint);
    return builder.Build(std::move(name));
}

}  // namespace eng
