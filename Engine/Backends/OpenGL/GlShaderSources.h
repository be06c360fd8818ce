#pragma once
// GLSL of the renderer's programs. GlCheck::CompileProgram prepends
// "#version 330 core"; everything used here also exists in GLSL ES 3.00
// (no geometry shaders, no GL 4 features).
namespace eng::glsl {

// Meshes, instanced: per-vertex position/normal/colour (locations 0-2) and
// per-instance model matrix (3-6), colour (7) and emission + receives-shadow (8).
extern const char* const kMeshVertex;
// Forward shading: one directional light with its shadow map, up to
// kMaxPointLights point lights, ambient, emission and linear fog.
extern const char* const kMeshFragment;
constexpr int kMaxPointLights = 4;

// Depth only, for the directional light's shadow map (same inputs as kMeshVertex).
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// Camera-facing particle quads, instanced: corner (0), position + size (1),
// colour (2), rotation in radians (3).
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// Interface quads: procedural shapes by signed distance and glyphs from the
// signed-distance atlas, one vertex format for both.
extern const char* const kInterfaceVertex;
extern const char* const kInterfaceFragment;

}  // namespace eng::glsl
