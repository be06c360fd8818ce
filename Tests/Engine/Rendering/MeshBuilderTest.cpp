/*
 * Tests generated meshes by their geometric properties rather than by stored vertex lists. The
 * helpers check that a surface is closed, that its flat normals face outwards and that its bounds
 * are tight. A table of solid shapes is built twice, once plain and once moved, turned, stretched
 * and mirrored, and goes through those helpers both times. The remaining tests cover the torus,
 * one-sided flat pieces, merging with tints, and the version number that rises as a mesh changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshBuilder.h"

namespace {

using eng::Color;
using eng::Mesh;
using eng::MeshBuilder;
using eng::Vector3;

using Key = std::tuple<long, long, long>;
// Rounds to thousandths so that corners duplicated for flat shading compare equal despite float
// noise: 0.7071068 and 0.7071070 both become 707. Distinct vertices must therefore lie well over
// 0.001 apart.
Key Quantise(Vector3 v) {
    return {std::lround(v.x * 1000), std::lround(v.y * 1000), std::lround(v.z * 1000)};
}

// Closed and consistently wound: every edge, matched by position, is crossed once in
// each direction by the two triangles that share it.
void ExpectClosed(const Mesh& mesh) {
    std::map<std::pair<Key, Key>, int> directed;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    // The modulo closes the triangle, giving edges 0-1, 1-2 and 2-0 in winding order.
    for (size_t t = 0; t < idx.size(); t += 3)
        for (int e = 0; e < 3; ++e)
            ++directed[{Quantise(v[idx[t + e]]), Quantise(v[idx[t + (e + 1) % 3]])}];
    // If one triangle runs a to b, its neighbour has to run b to a. A flipped neighbour gives a to
    // b twice, and a hole leaves b to a missing.
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1) << "edge used twice in one direction";
        const auto back = directed.find({edge.second, edge.first});
        EXPECT_TRUE(back != directed.end() && back->second == 1) << "open or flipped edge";
    }
}

// Flat normals: unit length, along the face's winding normal, and away from `centre`.
void ExpectOutwardFlatNormals(const Mesh& mesh, Vector3 centre) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& idx = mesh.indices();
    // Stops before the loop indexes normals with vertex indices; it leaves only this helper, and
    // the calling test goes on.
    ASSERT_EQ(n.size(), v.size());
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a).normalized();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(n[idx[t + k]].magnitude(), 1.0f, 1e-4f);
            // Allows about 2.6 degrees between the stored normal and the winding.
            EXPECT_GT(Vector3::Dot(n[idx[t + k]], face), 0.999f);
        }
        // Compares the face with the direction from the centre to the triangle's centroid. This
        // suits convex shapes around that centre; a torus has inner faces that rightly point
        // towards it, so callers leave it out.
        EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3.0f - centre), 0.0f) << "inward face " << t / 3;
    }
}

void ExpectBounds(const Mesh& mesh, Vector3 min, Vector3 max) {
    const Vector3 lo = mesh.bounds().min(), hi = mesh.bounds().max();
    EXPECT_NEAR(lo.x, min.x, 1e-4f);
    EXPECT_NEAR(lo.y, min.y, 1e-4f);
    EXPECT_NEAR(lo.z, min.z, 1e-4f);
    EXPECT_NEAR(hi.x, max.x, 1e-4f);
    EXPECT_NEAR(hi.y, max.y, 1e-4f);
    EXPECT_NEAR(hi.z, max.z, 1e-4f);
}

// One row of the table. The recipe takes the placement as an argument so the same shape can be
// built both plain and placed.
struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&, const eng::MeshPlacement&)> add;
    Vector3 min, max;  // unplaced
};

TEST(MeshBuilder, ClosedShapesAreWatertightWithOutwardNormalsAndTightBounds) {
    const Color c = Color::white();
    // In x the five-sided cone is uneven: one corner sits at +1 and the two far ones at cos 144 =
    // -0.809, hence its lopsided bounds below.
    const float sq = std::sin(2.0f * 3.14159265f / 5.0f);  // pentagon rings reach z = +-r sin 72
    // A capsule's height includes its caps, so height 2 spans y -1 to 1. A height of 0.2 is less
    // than the diameter of 1 and still gives a full sphere of +-0.5.
    const std::vector<ShapeCase> cases = {
        {"box",
         [&](MeshBuilder& b, const auto& at) {
             b.AddBox({2, 1, 4}, c, at);
         },
         {-1, -0.5f, -2},
         {1, 0.5f, 2}},
        {"cylinder",
         [&](MeshBuilder& b, const auto& at) { b.AddCylinder(1, 2, 8, c, at); },
         {-1, -1, -1},
         {1, 1, 1}},
        {"cone",
         [&](MeshBuilder& b, const auto& at) { b.AddCone(1, 3, 5, c, at); },
         {-0.809017f, -1.5f, -sq},
         {1, 1.5f, sq}},
        {"icosphere",
         [&](MeshBuilder& b, const auto& at) { b.AddSphere(2, 1, c, at); },
         {-2, -2, -2},
         {2, 2, 2}},
        {"uv sphere",
         [&](MeshBuilder& b, const auto& at) { b.AddUVSphere(1, 8, 6, c, at); },
         {-1, -1, -1},
         {1, 1, 1}},
        {"capsule",
         [&](MeshBuilder& b, const auto& at) { b.AddCapsule(0.5f, 2, 8, c, at); },
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f}},
        {"sphere-like capsule",
         [&](MeshBuilder& b, const auto& at) { b.AddCapsule(0.5f, 0.2f, 8, c, at); },
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f}},
        {"octahedron",
         [&](MeshBuilder& b, const auto& at) { b.AddOctahedron(1.5f, c, at); },
         {-1.5f, -1.5f, -1.5f},
         {1.5f, 1.5f, 1.5f}},
        {"torus",
         [&](MeshBuilder& b, const auto& at) { b.AddTorus(2, 0.5f, 12, 8, c, at); },
         {-2.5f, -0.5f, -2.5f},
         {2.5f, 0.5f, 2.5f}},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        MeshBuilder builder;
        shape.add(builder, {});
        const auto mesh = builder.Build(shape.name);
        // No closed solid has fewer than four triangles.
        ASSERT_GT(mesh->triangleCount(), 3);
        ExpectClosed(*mesh);
        if (std::string(shape.name) != "torus") ExpectOutwardFlatNormals(*mesh, Vector3::zero());
        ExpectBounds(*mesh, shape.min, shape.max);

        // Placed (and mirrored on one axis): still closed, still facing out of its new centre.
        const eng::MeshPlacement at{{5, 1, -2}, eng::Quaternion::Euler(0, 90, 0), {1, 2, -1}};
        MeshBuilder placed;
        // The scale (1, 2, -1) mirrors, which reverses the winding of the triangles; the builder
        // has to turn them back or the closed surface would face inwards.
        shape.add(placed, at);
        const auto moved = placed.Build();
        ExpectClosed(*moved);
        if (std::string(shape.name) != "torus") ExpectOutwardFlatNormals(*moved, at.offset);
        // The quarter turn brings the shape's z extent onto x. The z extents are symmetric, so the
        // centre is 5 even for the cone, whose own x range is not.
        EXPECT_NEAR(moved->bounds().center.x, 5, 1e-3f);
        // Turning about y leaves heights alone, so only the scale of 2 counts: the box goes from 1
        // to 2.
        EXPECT_NEAR(moved->bounds().size().y, (shape.max.y - shape.min.y) * 2, 1e-3f);
    }
}

TEST(MeshBuilder, TorusFacesPointAwayFromItsTube) {
    const auto mesh = MeshBuilder().AddTorus(2, 0.5f, 12, 8, Color::white()).Build();
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    for (size_t i = 0; i < v.size(); ++i) {
        // Nearest point on the circle of radius 2 inside the tube. The inner vertex (1.5, 0, 0)
        // gives (2, 0, 0), so its normal has to point along -x, into the hole.
        const Vector3 ring = Vector3(v[i].x, 0, v[i].z).normalized() * 2.0f;
        EXPECT_GT(Vector3::Dot(n[i], v[i] - ring), 0.0f);
    }
}

TEST(MeshBuilder, FlatPiecesFaceTheirStatedSide) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> add;
        Vector3 facing;
    };
    // The recipes capture this by reference, so it has to outlive the loop.
    const Color c = Color::white();
    for (const Case& k :
         std::vector<Case>{{"plane",
                            [&](MeshBuilder& b) {
                                b.AddPlane({2, 3}, c);
                            },
                            Vector3::up()},
                           {"disc", [&](MeshBuilder& b) { b.AddDisc(1, 7, c); }, Vector3::up()},
                           {"quad",
                            [&](MeshBuilder& b) {
                                b.AddQuad({1, 1}, c);
                            },
                            Vector3::back()}}) {
        SCOPED_TRACE(k.name);
        MeshBuilder b;
        k.add(b);
        const auto mesh = b.Build();
        // Without triangles the normal loop could pass without checking anything.
        ASSERT_GT(mesh->triangleCount(), 0);
        for (Vector3 n : mesh->normals())
            EXPECT_GT(Vector3::Dot(n, k.facing), 0.999f);
    }
}

TEST(MeshBuilder, MergeKeepsEachPartsColoursAndPlacement) {
    const Color trunk = Color::Hex(0x6B4A2E), pine = Color::Hex(0x2F5D46);
    std::shared_ptr<const Mesh> stem = MeshBuilder().AddCylinder(0.2f, 1, 6, trunk).Build();
    std::shared_ptr<const Mesh> top = MeshBuilder().AddCone(1, 2, 7, pine).Build();
    // The tint multiplies a part's vertex colours, here halving the cone's alpha; the stem has
    // none and keeps its colour. The null mesh is skipped.
    const auto tree = MeshBuilder::Merge(
        {{stem, {{0, 0.5f, 0}}}, {top, {{0, 2, 0}}, Color(1, 1, 1, 0.5f)}, {nullptr}}, "Pine");
    ASSERT_EQ(tree->vertexCount(), stem->vertexCount() + top->vertexCount());
    EXPECT_EQ(tree->triangleCount(), stem->triangleCount() + top->triangleCount());
    EXPECT_EQ(tree->name, "Pine");
    for (int i = 0; i < tree->vertexCount(); ++i) {
        // Parts are appended in list order, so the stem's vertices come first.
        const bool isTop = i >= stem->vertexCount();
        EXPECT_EQ(tree->colors()[static_cast<size_t>(i)],
                  isTop ? Color(pine.r, pine.g, pine.b, 0.5f) : trunk);
    }
    // The stem fills y 0 to 1 and the cone 1 to 3. They touch but share no edges, so both shells
    // stay closed.
    ExpectClosed(*tree);
    // With seven sides, one corner is at x = 1, the lowest x is -cos(180/7) = -0.901 and the
    // furthest z is sin(720/7) = 0.975.
    ExpectBounds(*tree, {-std::cos(3.14159265f / 7), 0, -std::sin(2 * 3.14159265f / 7 * 2)},
                 {1, 3, std::sin(2 * 3.14159265f / 7 * 2)});
}

TEST(Mesh, EveryChangeBumpsTheVersion) {
    Mesh mesh;
    uint32_t last = mesh.version();
    // Stores the new version as it compares, so call it exactly once after each change.
    auto bumped = [&] {
        const bool grew = mesh.version() > last;
        last = mesh.version();
        return grew;
    };
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_TRUE(bumped());
    ExpectBounds(mesh, {0, 0, 0}, {1, 1, 0});
    mesh.SetIndices({0, 1, 2});
    EXPECT_TRUE(bumped());
    // Needs positions and indices in place: the edges (0, 1, 0) and (1, 0, 0) cross to (0, 0, -1).
    mesh.RecalculateNormals();
    EXPECT_TRUE(bumped());
    EXPECT_EQ(mesh.normals()[0], Vector3(0, 0, -1));  // clockwise seen from -z faces -z
    // Clearing raises the version instead of resetting it, so a holder of an older number still
    // notices.
    mesh.Clear();
    EXPECT_TRUE(bumped());
    EXPECT_EQ(mesh.vertexCount(), 0);
}

}  // namespace
