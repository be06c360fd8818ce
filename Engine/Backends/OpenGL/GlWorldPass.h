#pragma once
// The 3D view of one camera: the directional light's shadow map, then the
// opaque renderers (grouped by mesh and shader, one instanced draw per group),
// then the blended ones back to front (neighbours with the same mesh still
// share a draw). Renderers outside the view (or the shadow box) are skipped.
// Nothing is allocated per frame once the lists have grown.
//
// The shadows of what stands still (trees, rocks, the camp) are drawn once into
// a cached map, which each frame's map starts from; only moving casters are
// drawn every frame. The shadow box moves in steps of a sixteenth of the map
// and has that much room around the view, so the cached map holds while the
// camera moves within a step; its texels are the size they would be without
// the room, so shadows look the same.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Backends/OpenGL/GlShadowCache.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Vector3.h"

namespace eng {

class Camera;
class RenderRegistry;
class GlMeshCache;
struct GlMesh;
struct GlSceneLighting;

struct GlWorldStats {
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    int64_t triangles = 0;
    int instances = 0;
};

class GlWorldPass {
public:
    GlWorldPass() = default;
    ~GlWorldPass();
    GlWorldPass(const GlWorldPass&) = delete;
    GlWorldPass& operator=(const GlWorldPass&) = delete;

    // Compiles the programs (custom mesh sources when given) and makes the
    // shadow map (shadowMapSize 0: no shadows). False with error set.
    bool Init(const std::string& meshVertex, const std::string& meshFragment, int shadowMapSize,
              float shadowDistance, std::string& error);
    // Draws into targetFbo (already cleared), viewport w x h.
    void Draw(const RenderRegistry& registry, const Camera& camera, const GlSceneLighting& lighting,
              GlMeshCache& cache, int64_t frame, unsigned targetFbo, int w, int h, GlWorldStats& stats);

private:
    struct Instance {
        float model[16];
        float color[4];
        float emission[4];  // rgb emission, a: receives shadows (0/1)
    };
    struct Item {
        GlMesh* gpu;
        uint32_t instance;
        float depth;  // view distance (blended items)
        float size;   // the mesh's own radius: big surfaces draw last among opaque ones
        int queue;
        uint8_t kind;
        bool doubleSided;
        bool blended;
        bool cached = false;  // a still caster the cached shadow map already shows
    };
    struct Uniforms {
        int viewProj = -1, shadowMatrix = -1, shadowNormalOffset = -1, lit = -1, additive = -1, lightDir = -1,
            lightColor = -1, ambient = -1, pointCount = -1, pointPosRange = -1, pointColor = -1, fog = -1,
            fogColor = -1, shadowMap = -1, shadowStrength = -1;
    };

    void Gather(const RenderRegistry& registry, const Camera& camera, GlMeshCache& cache, int64_t frame);
    // Fits the shadow box around the part of the view within the shadow distance.
    void FitShadow(const Camera& camera, const GlSceneLighting& lighting, int w, int h);
    bool InShadowBox(Vector3 centre, float radius) const;
    // Brings the frame's shadow map up to date: the cached map of still casters (drawn again when
    // stale), then the moving casters over it.
    void DrawShadowMap(GlWorldStats& stats);
    void DrawCasters(const std::vector<Item>& casters, size_t uploadBase, GlWorldStats& stats);
    void SetupFrame(const Camera& camera, const GlSceneLighting& lighting);
    // Issues instanced draws for consecutive runs of items sharing mesh and state.
    void DrawRuns(const std::vector<Item>& items, size_t uploadBase, bool shadowPass, GlWorldStats& stats);
    void BindInstances(size_t firstInstance) const;
    void ApplyState(uint8_t kind, bool doubleSided, bool blended);

    unsigned _meshProgram = 0;
    unsigned _shadowProgram = 0;
    int _shadowViewProjLoc = -1;
    Uniforms _u;
    unsigned _instanceVbo = 0;
    size_t _instanceCapacity = 0;
    unsigned _shadowFbo = 0;
    unsigned _shadowTexture = 0;
    unsigned _stillFbo = 0;
    unsigned _stillTexture = 0;
    int _shadowSize = 0;  // texels across the view's part of the map
    int _mapSize = 0;     // texels across the whole map (the view's part and the room around it)
    float _shadowDistance = 40.0f;

    std::vector<Instance> _instances;
    std::vector<Instance> _upload;
    std::vector<Item> _opaque;
    std::vector<Item> _blended;
    std::vector<Item> _casters;       // drawn every frame
    std::vector<Item> _stillCasters;  // drawn into the cached map when it is redrawn
    GlShadowCache _shadowCache;
    bool _redrawStill = false;
    float _stillKey[7] = {};  // the box the cached map was drawn for: centre, radius, light direction
    float _boxKey[7] = {};    // this frame's box

    float _planes[6][4] = {};
    Matrix4x4 _lightView;
    Matrix4x4 _shadowViewProj;
    Matrix4x4 _shadowMatrix;     // world -> shadow map 0..1
    Vector3 _shadowCentre;       // in light view space
    float _shadowRadius = 0.0f;  // half the box across (room included)
    float _shadowDepth = 0.0f;   // how far the box reaches away from the light past its centre
    float _texelWorld = 0.0f;    // metres per texel
    bool _shadowsOn = false;
    // GL 4.2 / ARB_base_instance: the instance attributes stay put and each draw names its first
    // instance, so the driver sees one vertex layout instead of a new one per run.
    bool _baseInstance = false;
    Vector3 _eye;
};

}  // namespace eng
