#pragma once
// Procedural low-poly meshes. Each Add* appends one shape, flat shaded (every
// triangle has its own three vertices and its face normal), in one colour,
// placed by a local offset, rotation and scale; Build() returns everything
// added so far as one mesh. Shapes are centred on their origin; round shapes
// stand along +y. Example, a small pine:
//
//   auto pine = eng::MeshBuilder()
//       .AddCylinder(0.15f, 0.8f, 6, trunk, {{0, 0.4f, 0}})
//       .AddCone(0.9f, 1.4f, 7, pine, {{0, 1.3f, 0}})
//       .Build("Pine");
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class Mesh;

// Scale first, then rotation, then offset (like a child transform).
struct MeshPlacement {
    MeshPlacement() = default;
    MeshPlacement(Vector3 offset_, Quaternion rotation_ = Quaternion::identity(),
                  Vector3 scale_ = Vector3::one())
        : offset(offset_), rotation(rotation_), scale(scale_) {}

    Vector3 offset;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
};

// One input of MeshBuilder::Merge: a mesh, where it goes, and a colour that
// multiplies its vertex colours.
struct MeshPart {
    MeshPart(std::shared_ptr<const Mesh> mesh_, MeshPlacement placement_ = {}, Color tint_ = Color::white())
        : mesh(std::move(mesh_)), placement(placement_), tint(tint_) {}

    std::shared_ptr<const Mesh> mesh;
    MeshPlacement placement;
    Color tint = Color::white();
};

class MeshBuilder {
public:
    using Placement = MeshPlacement;

    MeshBuilder& AddBox(Vector3 size, Color color, const Placement& at = {});
    // Along +y; `segments` around (at least 3).
    MeshBuilder& AddCylinder(float radius, float height, int segments, Color color, const Placement& at = {});
    // Base at -height/2, apex at +height/2.
    MeshBuilder& AddCone(float radius, float height, int segments, Color color, const Placement& at = {});
    // Icosphere: 0 subdivisions = 20 faces, 1 = 80, 2 = 320 (capped at 3).
    MeshBuilder& AddSphere(float radius, int subdivisions, Color color, const Placement& at = {});
    // Latitude-longitude sphere: `segments` around, `rings` from pole to pole.
    MeshBuilder& AddUVSphere(float radius, int segments, int rings, Color color, const Placement& at = {});
    // Total height including both caps (at least 2 * radius), along +y.
    MeshBuilder& AddCapsule(float radius, float height, int segments, Color color, const Placement& at = {});
    // Points at +-radius on each axis.
    MeshBuilder& AddOctahedron(float radius, Color color, const Placement& at = {});
    // Horizontal (x by z), facing +y, one-sided.
    MeshBuilder& AddPlane(Vector2 size, Color color, const Placement& at = {});
    // Upright (x by y), facing -z (towards a camera that looks along +z), one-sided.
    // The same plane cut into square cells of about cellSize, so light and fog worked out per vertex
    // follow a large surface.
    MeshBuilder& AddGrid(Vector2 size, float cellSize, Color color, const Placement& at = {});
    MeshBuilder& AddQuad(Vector2 size, Color color, const Placement& at = {});
    // Horizontal, facing +y, one-sided.
    MeshBuilder& AddDisc(float radius, int segments, Color color, const Placement& at = {});
    // Ring lying in the xz plane around +y.
    MeshBuilder& AddTorus(float majorRadius, float minorRadius, int segments, int sides, Color color,
                          const Placement& at = {});
    // Copies a mesh (its normals turned with it, its colours times tint).
    MeshBuilder& AddMesh(const Mesh& mesh, const Placement& at = {}, Color tint = Color::white());

    // Everything added so far, as one mesh with its bounds set. The builder keeps its contents.
    std::shared_ptr<Mesh> Build(std::string name = {}) const;
    void Clear();
    int vertexCount() const { return static_cast<int>(_vertices.size()); }

    // Several meshes merged into one, vertex colours kept.
    static std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts, std::string name = {});

private:
    struct ProfilePoint {
        float radius;
        float y;
    };
    // Surface of revolution about +y through the profile points (bottom to top).
    void AddLathe(const std::vector<ProfilePoint>& profile, int segments, Color color, const Placement& at);
    // A triangle turned so that its normal points away from `inside` (all in shape space).
    void AddTriangleOutward(Vector3 a, Vector3 b, Vector3 c, Vector3 inside, Color color,
                            const Placement& at);
    // A triangle turned so that its normal points along `facing` (shape space).
    void AddTriangleFacing(Vector3 a, Vector3 b, Vector3 c, Vector3 facing, Color color, const Placement& at);
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color, const Placement& at);

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<uint32_t> _indices;
};

}  // namespace eng
