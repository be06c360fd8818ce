/*
 * Builds the level scenery's meshes and materials in the constructor and hands them out as shared
 * pointers. Meshes carry their colours in their vertices, so one white material can serve several
 * of them. Attach then gives a scene object a filter and a renderer that point at these shared
 * assets instead of copies.
 */
#include "Level/LevelVisuals.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshBuilder.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace game {
namespace {}  // namespace

LevelVisuals::LevelVisuals(float mapSizeX, float mapSizeZ) {
    const eng::Color snow = eng::Color::Hex(0xE9F1F7);
    const eng::Color snowShadow = eng::Color::Hex(0xC9D8E6);
    const eng::Color stone = eng::Color::Hex(0x8C8F96);
    const eng::Color iceColor = eng::Color::Hex(0xA8E4FF);

    // Snow with a few faint blue drifts, so motion reads against it.
    eng::MeshBuilder g;
    g.AddGrid({mapSizeX, mapSizeZ}, 2.0f, snow);
    // Each row is x, z and radius in metres. The positions are fixed and do not scale with the map
    // size.
    const float drifts[][3] = {{-22, 14, 7},  {18, -20, 9}, {30, 26, 6},
                               {-34, -30, 8}, {6, 40, 5},   {-45, 8, 6}};
    // Discs lie 0.01 above the ground, because coplanar faces would flicker.
    for (const auto& d : drifts)
        g.AddDisc(d[2], 10, snowShadow, {{d[0], 0.01f, d[1]}});
    ground = g.Build("Ground");

    // Ice blocks with a white cap for the edge.
    iceBlock = eng::MeshBuilder()
                   .AddBox({kIceBlockWidth, 1.6f, 0.9f}, iceColor, {{0, 0.8f, 0}})
                   .AddBox({kIceBlockWidth * 1.02f, 0.12f, 0.95f}, eng::Color::white(), {{0, 1.62f, 0}})
                   .Build("IceBlock");

    // Two overlapping spheres form one boulder, the larger squashed to 0.9 in height and 0.8 in
    // depth.
    rock = eng::MeshBuilder()
               .AddSphere(1.3f, 0, stone, {{0, 0.7f, 0}, eng::Quaternion::identity(), {1.0f, 0.9f, 0.8f}})
               .AddSphere(0.8f, 0, eng::Color::Hex(0x7A7D84), {{0.6f, 1.4f, 0.1f}})
               .Build("Rock");

    marker = eng::MeshBuilder()
                 .AddTorus(1.0f, 0.06f, 24, 4, eng::Color::Hex(0xFF8A2A), {{0, 0.03f, 0}})
                 .Build("ZoneMarker");

    lit = eng::Material::Create(eng::ShaderKind::Lit, eng::Color::white(), "LevelLit");
    ice = eng::Material::Create(eng::ShaderKind::Transparent, eng::Color(1, 1, 1, 0.6f), "Ice");
    // Unlit keeps the marker's orange the same whatever the scene lighting.
    markerGlow = eng::Material::Create(eng::ShaderKind::Unlit, eng::Color::white(), "ZoneMarker");
}

void LevelVisuals::Attach(eng::GameObject& object, std::shared_ptr<const eng::Mesh> mesh,
                          std::shared_ptr<eng::Material> material) {
    object.AddComponent<eng::MeshFilter>().SetSharedMesh(std::move(mesh));
    object.AddComponent<eng::MeshRenderer>().SetSharedMaterial(std::move(material));
}

}  // namespace game
