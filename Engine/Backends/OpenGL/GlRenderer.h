#pragma once
// The OpenGL renderer of the front end. Render(scene) draws one frame into
// the framebuffer bound when it is called (the context's default one), at
// eng::Screen's size: for each enabled camera (lowest depth first) the 3D
// view with forward shading, shadows and particles, then the interface.
//
// What it reads (RenderRegistry::For(scene)):
//  - MeshRenderer + MeshFilter: the mesh's vertex colours times the material
//    colour (or the property block's "_Color"/"_BaseColor"), "_EmissionColor"
//    added, the ShaderKind's lighting and blending, renderQueue, doubleSided,
//    castShadows/receiveShadows, the object's layer against the cullingMask;
//  - the first directional Light (colour x intensity, shadows, shadowStrength)
//    and up to four point lights (range, colour x intensity);
//  - the first RenderSettings (ambient, linear fog, sky) or its defaults;
//  - ParticleSystems (camera-facing quads, or their mesh per particle);
//  - the interface canvases of scene.ui() (see GlInterfacePass).
//
// GL resources are made on the first Render (or Initialize) in the current
// context, and released by the destructor, which must run while that
// context is still current. A program that does not compile leaves one
// error line, ok() false, and frames that draw nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Rendering/FrameRenderer.h"

namespace eng {

class Scene;
class Camera;
class GlMeshCache;
class GlWorldPass;
class GlParticlePass;
class GlInterfacePass;

struct GlRendererOptions {
    // Side of the directional light's shadow map in texels; 0 turns shadows off.
    int shadowMapSize = 1024;
    // How far from the camera (metres) shadows are drawn.
    float shadowDistance = 45.0f;
    std::string fontPath = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    // A GPU mesh not drawn for this many frames is released.
    int meshKeepFrames = 300;
    // Share of the screen's pixels, per side, the 3D view is drawn at (see SetRenderScale).
    float renderScale = 1.0f;
    // Replacement sources for the mesh program (same inputs and uniforms as
    // the built-in one); empty keeps the built-in shading.
    std::string meshVertexSource;
    std::string meshFragmentSource;
};

// Counts of the last frame.
struct GlFrameStats {
    int drawCalls = 0;        // every draw call, shadow pass and interface included (not iconBakes)
    int shadowDrawCalls = 0;  // of which in the shadow pass
    int64_t triangles = 0;    // mesh triangles drawn in the camera views
    int instances = 0;        // mesh instances drawn in the camera views
    int particles = 0;        // billboard particles drawn
    int interfaceQuads = 0;   // shapes and glyphs drawn
    int iconBakes = 0;        // icon pictures drawn into the interface's cache (one draw call when > 0)
    int cachedMeshes = 0;     // meshes held on the GPU after the frame
    int cameras = 0;
};

class GlRenderer : public FrameRenderer {
public:
    explicit GlRenderer(GlRendererOptions options = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the programs and makes the buffers in the current context. Safe
    // to call again: returns the first outcome.
    bool Initialize();
    void Render(Scene& scene) override;

    // Draws the 3D view at `scale` of the screen's width and height (0.25 to 1), then stretches it
    // over the screen, smoothed; the interface is always drawn at the screen's own pixels. Takes
    // effect at the next frame. A lower scale costs fewer pixels to fill for the same picture.
    void SetRenderScale(float scale);
    float renderScale() const { return _renderScale; }

    bool ok() const { return !_failed; }
    // The error that stopped the renderer, or empty.
    const std::string& error() const { return _error; }

    const GlFrameStats& lastFrame() const { return _stats; }
    int drawCalls() const { return _stats.drawCalls; }
    int64_t triangleCount() const { return _stats.triangles; }
    int64_t frameCount() const { return _frame; }
    // Mesh uploads so far (a mesh is uploaded again only when its version changes).
    int64_t meshUploads() const;
    // Whether the interface font has a real glyph for the code point.
    bool HasGlyph(uint32_t codepoint) const;
    const GlRendererOptions& options() const { return _options; }

private:
    void Clear(const Camera* camera, bool first);
    // The framebuffer the scaled 3D view is drawn into, sized w x h.
    unsigned SceneTarget(int w, int h);
    void ReleaseSceneTarget();

    GlRendererOptions _options;
    std::unique_ptr<GlMeshCache> _cache;
    std::unique_ptr<GlWorldPass> _world;
    std::unique_ptr<GlParticlePass> _particles;
    std::unique_ptr<GlInterfacePass> _interface;
    std::vector<Camera*> _cameras;
    GlFrameStats _stats;
    std::string _error;
    int64_t _frame = 0;
    float _renderScale = 1.0f;
    unsigned _sceneFbo = 0, _sceneColor = 0, _sceneDepth = 0;
    int _sceneW = 0, _sceneH = 0;
    bool _initialized = false;
    bool _failed = false;
};

}  // namespace eng
