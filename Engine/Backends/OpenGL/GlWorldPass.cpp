/*
 * Draws a camera's meshes and mesh particles in instanced batches, after a shadow map for the sun.
 * Draw() fits the shadow box, Gather() turns renderers and particles into instances and
 * sorted-by-purpose item lists, and the lists are sorted and uploaded into one buffer. DrawRuns()
 * then issues one draw for each stretch of items that share mesh and state. The box must be fitted
 * before gathering, because casters are tested against it, and the choice to redraw the still
 * casters comes after gathering, when the cache's counts are complete. Each list's place in the
 * buffer depends on the sizes of the lists before it.
 */
#include "Engine/Backends/OpenGL/GlWorldPass.h"

#include "Engine/Backends/Frontend/GlApi.h"

#include <algorithm>
#include <cmath>

#include "Engine/Backends/Frontend/GlCheck.h"
#include "Engine/Backends/OpenGL/GlMeshCache.h"
#include "Engine/Backends/OpenGL/GlSceneLighting.h"
#include "Engine/Backends/OpenGL/GlShaderSources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RenderRegistry.h"
#include "Engine/Rendering/Renderer.h"

namespace eng {
namespace {

constexpr uint8_t kLit = static_cast<uint8_t>(ShaderKind::Lit);
constexpr uint8_t kTransparent = static_cast<uint8_t>(ShaderKind::Transparent);
constexpr uint8_t kAdditive = static_cast<uint8_t>(ShaderKind::Additive);

// Drawn for renderers without materials, like an untextured default.
const Material& DefaultMaterial() {
    // Built on first use and kept, so the pointers Gather() takes to it stay valid.
    static const Material material(ShaderKind::Lit, Color::white(), "Default");
    return material;
}

// The length of a matrix column is the scale along that axis, whatever the rotation. The largest
// of the three is used so that a bounding sphere scaled by it still encloses an unevenly scaled
// mesh.
float MaxScale(const Matrix4x4& m) {
    const auto len = [&](int c) {
        return std::sqrt(m.m[c * 4] * m.m[c * 4] + m.m[c * 4 + 1] * m.m[c * 4 + 1] +
                         m.m[c * 4 + 2] * m.m[c * 4 + 2]);
    };
    return std::max(len(0), std::max(len(1), len(2)));
}

// The room around the view's part of the shadow map, and the step the box moves in, in texels: a
// sixteenth of the view's part.
int RoomTexels(int shadowSize) {
    // A size of 1024 gives 64. Below 16 the division gives 0, and the lower bound of 1 keeps
    // FitShadow() from dividing by a zero step.
    return std::max(1, shadowSize / 16);
}

// A depth texture for shadow maps (compare: sampled as shadows; else only copied from).
unsigned MakeDepthTexture(int size, bool compare) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Only level 0 exists, so the filter must be one without mipmaps; the default minifying filter
    // would leave the texture incomplete. With comparison on, linear filtering blends the results
    // of neighbouring comparisons, not their depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, compare ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, compare ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (compare) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        // A sample gives 1, lit, when the point is no farther from the light than the stored
        // depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// A framebuffer drawing depth into texture, or 0 when the driver cannot make one.
unsigned MakeDepthFramebuffer(unsigned texture) {
    // The caller's framebuffer is bound again before returning, so setup does not redirect its
    // drawing.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // There is no colour attachment, so drawing and reading colour are switched off. Both settings
    // belong to the bound framebuffer and must come before the status check, which can otherwise
    // report it incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        glDeleteFramebuffers(1, &fbo);
        fbo = 0;
    }
    return fbo;
}

void Put(float* out, Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

}  // namespace

// Needs the context Init() ran in to be current. Names that are 0 were not made, as with shadows
// off or after an Init() that stopped early.
GlWorldPass::~GlWorldPass() {
    if (_meshProgram != 0) glDeleteProgram(_meshProgram);
    if (_shadowProgram != 0) glDeleteProgram(_shadowProgram);
    if (_instanceVbo != 0) glDeleteBuffers(1, &_instanceVbo);
    if (_shadowFbo != 0) glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowTexture != 0) glDeleteTextures(1, &_shadowTexture);
    if (_stillFbo != 0) glDeleteFramebuffers(1, &_stillFbo);
    if (_stillTexture != 0) glDeleteTextures(1, &_stillTexture);
}

// Stops at the first program that does not build and returns false; whatever was made by then
// stays in the members for the destructor to release.
bool GlWorldPass::Init(const std::string& meshVertex, const std::string& meshFragment, int shadowMapSize,
                       float shadowDistance, std::string& error) {
    _meshProgram =
        GlCheck::CompileProgram(meshVertex.empty() ? glsl::kMeshVertex : meshVertex.c_str(),
                                meshFragment.empty() ? glsl::kMeshFragment : meshFragment.c_str(), error);
    if (_meshProgram == 0) return false;
    _baseInstance = GlApi::HasBaseInstance();
    _shadowProgram = GlCheck::CompileProgram(glsl::kShadowVertex, glsl::kShadowFragment, error);
    if (_shadowProgram == 0) return false;
    _shadowViewProjLoc = glGetUniformLocation(_shadowProgram, "u_viewProj");
    // A uniform that a replacement source does not use comes back as -1, and GL ignores values set
    // at that location.
    const auto loc = [&](const char* name) { return glGetUniformLocation(_meshProgram, name); };
    _u.viewProj = loc("u_viewProj");
    _u.shadowMatrix = loc("u_shadowMatrix");
    _u.shadowNormalOffset = loc("u_shadowNormalOffset");
    _u.lit = loc("u_lit");
    _u.additive = loc("u_additive");
    _u.lightDir = loc("u_lightDir");
    _u.lightColor = loc("u_lightColor");
    _u.ambient = loc("u_ambient");
    _u.pointCount = loc("u_pointCount");
    _u.pointPosRange = loc("u_pointPosRange");
    _u.pointColor = loc("u_pointColor");
    _u.fog = loc("u_fog");
    _u.fogColor = loc("u_fogColor");
    _u.shadowMap = loc("u_shadowMap");
    _u.shadowStrength = loc("u_shadowStrength");
    // glUniform1i writes to the program in use, hence the short binding. The value stays with the
    // program, and unit 1 is where SetupFrame() binds the map.
    glUseProgram(_meshProgram);
    glUniform1i(_u.shadowMap, 1);
    glUseProgram(0);

    glGenBuffers(1, &_instanceVbo);
    _shadowSize = shadowMapSize > 0 ? shadowMapSize : 1;
    // The view's part plus room on both sides: 1024 + 2 * 64 = 1152 texels. FitShadow() widens the
    // box in the same proportion, so a texel covers the same stretch of world as it would without
    // the room.
    _mapSize = shadowMapSize > 0 ? _shadowSize + 2 * RoomTexels(_shadowSize) : 1;
    _shadowDistance = shadowDistance > 1.0f ? shadowDistance : 1.0f;
    // The mesh program samples a shadow map even without shadows (one texel then).
    _shadowTexture = MakeDepthTexture(_mapSize, true);
    if (shadowMapSize > 0) {
        // The still map is only copied from, so it needs no comparison mode. Its size and format
        // must equal the other map's, because a depth blit requires matching formats.
        _stillTexture = MakeDepthTexture(_mapSize, false);
        _shadowFbo = MakeDepthFramebuffer(_shadowTexture);
        _stillFbo = MakeDepthFramebuffer(_stillTexture);
        // Both framebuffers or neither: Draw() looks at _shadowFbo alone to decide about shadows,
        // so the failure of one clears both names.
        if (_shadowFbo == 0 || _stillFbo == 0) {
            // Shadows are a nicety: draw without them.
            if (_shadowFbo != 0) glDeleteFramebuffers(1, &_shadowFbo);
            if (_stillFbo != 0) glDeleteFramebuffers(1, &_stillFbo);
            _shadowFbo = _stillFbo = 0;
        }
    }
    _instances.reserve(1024);
    _upload.reserve(1024);
    _opaque.reserve(1024);
    _blended.reserve(256);
    _casters.reserve(1024);
    return GlCheck::Ok("world pass setup");
}

// Expects Init() to have succeeded and targetFbo to be bound with its viewport set; without
// shadows this method binds neither itself.
void GlWorldPass::Draw(const RenderRegistry& registry, const Camera& camera, const GlSceneLighting& lighting,
                       GlMeshCache& cache, int64_t frame, unsigned targetFbo, int w, int h,
                       GlWorldStats& stats) {
    _eye = camera.transform().position();
    _shadowsOn = lighting.shadows && _shadowFbo != 0;
    if (_shadowsOn) {
        FitShadow(camera, lighting, w, h);
        _shadowCache.BeginFrame(frame);
    } else {
        // Casters are not noted while shadows are off, so the cached map has to be drawn afresh
        // when they return.
        _shadowCache.Invalidate();
    }
    Gather(registry, camera, cache, frame);
    // Exact comparison of floats works because FitShadow() snaps the centre and rounds the radius,
    // so a box that stays put gives equal keys. The light's direction is in the key too: a sun
    // that turns every frame redraws the still casters every frame.
    _redrawStill = _shadowsOn && (_shadowCache.stale() ||
                                  !std::equal(std::begin(_boxKey), std::end(_boxKey), std::begin(_stillKey)));
    if (_shadowsOn && !_redrawStill) {
        // The cached map holds the still casters already drawn there; still casters that joined
        // since are drawn with the moving ones.
        for (const Item& item : _stillCasters)
            if (!item.cached) _casters.push_back(item);
        // With this list empty, the moving casters start at instance 0 of the upload.
        _stillCasters.clear();
    }
    // The shadow pass writes only depth, so the order does not change the picture. The mesh's
    // address serves merely to bring equal meshes together for DrawRuns().
    const auto byMesh = [](const Item& a, const Item& b) { return a.gpu < b.gpu; };
    std::sort(_casters.begin(), _casters.end(), byMesh);
    std::sort(_stillCasters.begin(), _stillCasters.end(), byMesh);
    // Queue comes first because it sets the drawing order, then the state that is costly to
    // switch. The size is the mesh's own, without the object's scale, so differently scaled copies
    // of one mesh stay adjacent and share a draw.
    std::sort(_opaque.begin(), _opaque.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.kind != b.kind) return a.kind < b.kind;
        if (a.doubleSided != b.doubleSided) return a.doubleSided < b.doubleSided;
        // Small things first: the ground then fails the depth test under them instead of being shaded.
        if (a.size != b.size) return a.size < b.size;
        return a.gpu < b.gpu;
    });
    // Farther items come first within a queue, since blending needs what lies behind to be drawn
    // already: depths 12, 9 and 3 are drawn in that order. The mesh only settles ties, so a run
    // forms just where neighbours happen to share one.
    std::sort(_blended.begin(), _blended.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.gpu < b.gpu;
    });

    _upload.clear();
    // Copying in drawing order makes each run one unbroken range. An object that is both visible
    // and casting is copied once for each list. With 3 still casters, 2 moving ones and 10 opaque
    // items, the blended items start at 15; the base indices passed to DrawRuns() rely on this
    // order.
    for (const auto* list : {&_stillCasters, &_casters, &_opaque, &_blended})
        for (const Item& item : *list)
            _upload.push_back(_instances[item.instance]);
    // Leaves before the shadow map is touched, so a pending redraw of the still casters stays
    // pending.
    if (_upload.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const size_t bytes = _upload.size() * sizeof(Instance);
    if (bytes > _instanceCapacity) {
        // Growing to at least double keeps growth rare as a scene fills: a need of 100 kB with a
        // capacity of 80 kB gives 160 kB.
        _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphaning: the driver hands out fresh storage instead of waiting for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _upload.data());
    stats.instances += static_cast<int>(_opaque.size() + _blended.size());

    if (_shadowsOn) {
        DrawShadowMap(stats);
        // The shadow pass leaves its own framebuffer and viewport set.
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
        glViewport(0, 0, w, h);
    }

    // Must follow the shadow pass, which leaves its own program in use, and precede DrawRuns(),
    // whose state changes set uniforms on the current program.
    SetupFrame(camera, lighting);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a second material on the same mesh can land on the first.
    glDepthFunc(GL_LEQUAL);
    // Clockwise faces are front faces. This drives culling and also gl_FrontFacing in the mesh
    // shader, which chooses the side's light.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    const size_t casters = _stillCasters.size() + _casters.size();
    DrawRuns(_opaque, casters, false, stats);
    DrawRuns(_blended, casters + _opaque.size(), false, stats);
    // Blended runs leave depth writes off, and a later depth clear would have no effect with them
    // off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Items refer to their instance by index, not by pointer, because _instances can move in memory
// while it grows. A visible caster has an item in two lists, both pointing at one instance.
void GlWorldPass::Gather(const RenderRegistry& registry, const Camera& camera, GlMeshCache& cache,
                         int64_t frame) {
    _instances.clear();
    _opaque.clear();
    _blended.clear();
    _casters.clear();
    _stillCasters.clear();
    const Matrix4x4 vp = camera.viewProjectionMatrix();
    for (int i = 0; i < 3; ++i)
        for (int side = 0; side < 2; ++side) {
            // Clip planes come from rows of the view-projection matrix: row 3 plus row 0 is w + x
            // >= 0, one side of the view, and row 3 minus row 0 the opposite one. Dividing by the
            // normal's length turns a point's plane value into a world distance, which can then be
            // compared with a sphere's radius.
            float* p = _planes[i * 2 + side];
            const float sign = side == 0 ? 1.0f : -1.0f;
            for (int c = 0; c < 4; ++c)
                p[c] = vp(3, c) + sign * vp(i, c);
            const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (len > 0)
                for (int c = 0; c < 4; ++c)
                    p[c] /= len;
        }
    const Vector3 forward = camera.transform().forward();

    for (Renderer* r : registry.renderers()) {
        const GameObject& go = r->gameObject();
        // The mask with 31 keeps the shift within the 32 bits, so layer 33 tests bit 1.
        if ((camera.cullingMask & (1u << (static_cast<unsigned>(go.layer) & 31u))) == 0) continue;
        const std::shared_ptr<const Mesh> mesh = r->mesh();
        if (!mesh) continue;
        const Matrix4x4 model = r->transform().localToWorldMatrix();
        const Bounds& local = mesh->bounds();
        const Vector3 centre = model.MultiplyPoint3x4(local.center);
        const float meshSize = local.extents.magnitude();
        // A sphere around the mesh: extents of (1, 2, 2) have length 3, and a largest scale of 2
        // makes the radius 6.
        const float radius = meshSize * MaxScale(model);
        bool visible = true;
        // One plane with the whole sphere behind it is enough to reject. A sphere near a corner of
        // the view may pass although it is outside, which only costs a draw.
        for (const auto& p : _planes)
            if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) {
                visible = false;
                break;
            }
        // Objects out of view are kept when they cast, since their shadow may fall into it.
        const bool casts = _shadowsOn && r->castShadows && InShadowBox(centre, radius);
        if (!visible && !casts) continue;
        GlMesh* gpu = cache.Get(mesh, frame);
        if (gpu == nullptr || gpu->indexCount == 0) continue;

        const MaterialPropertyBlock* block = r->propertyBlock();
        const auto& materials = r->sharedMaterials();
        // Each material draws the whole mesh once more. No materials at all means one draw with
        // the default, which also stands in for a null entry.
        const size_t count = materials.empty() ? 1 : materials.size();
        bool noted = false;
        GlShadowCache::Verdict still;
        for (size_t m = 0; m < count; ++m) {
            const Material* material = materials.empty() ? &DefaultMaterial() : materials[m].get();
            if (material == nullptr) material = &DefaultMaterial();
            const Color color = material->ResolveColor(block);
            const Color emission = material->ResolveColor("_EmissionColor", block);
            const auto kind = static_cast<uint8_t>(material->shader());
            // An opaque material faded through its alpha is drawn blended, so fades just work.
            const bool blended = material->isTransparent() || kind == kAdditive ||
                                 kind == static_cast<uint8_t>(ShaderKind::Particle) || color.a < 0.999f;
            Instance inst;
            std::copy(model.m, model.m + 16, inst.model);
            Put(inst.color, color);
            // The fourth value is no opacity: the shader multiplies it into the shadow strength,
            // so 0 leaves the surface without shadows.
            Put(inst.emission, Color(emission.r, emission.g, emission.b, r->receiveShadows ? 1.0f : 0.0f));
            const auto index = static_cast<uint32_t>(_instances.size());
            _instances.push_back(inst);
            Item item{gpu,    index, 0.0f, meshSize, material->renderQueue(), kind, material->doubleSided,
                      blended};
            if (visible) {
                if (blended) {
                    // Depth is measured along the view direction to the centre of the bounds, the
                    // key for drawing from back to front.
                    item.depth = Vector3::Dot(centre - _eye, forward);
                    _blended.push_back(item);
                } else {
                    _opaque.push_back(item);
                }
            }
            // Blended surfaces cast no shadow. When a cached caster's materials all become blended
            // it is no longer noted, the cache's count falls short, and the still map is redrawn
            // without it.
            if (casts && !blended) {
                // One note serves the whole renderer; its further materials reuse the verdict.
                if (!noted) {
                    still = _shadowCache.Note(r->GetInstanceID(), r->transform().changeVersion(), mesh.get());
                    noted = true;
                }
                item.cached = still.cached;
                (still.still ? _stillCasters : _casters).push_back(item);
            }
        }
    }

    // Particle systems with a mesh: one instance of it per live particle.
    for (const ParticleSystem* ps : registry.particleSystems()) {
        if (!ps->render.mesh || ps->particleCount() == 0) continue;
        if ((camera.cullingMask & (1u << (static_cast<unsigned>(ps->gameObject().layer) & 31u))) == 0)
            continue;
        GlMesh* gpu = cache.Get(ps->render.mesh, frame);
        if (gpu == nullptr || gpu->indexCount == 0) continue;
        const Matrix4x4 toWorld = ps->simulationToWorld();
        const Color tint = ps->render.material ? ps->render.material->color() : Color::white();
        const bool additive = ps->render.blend == ParticleBlend::Additive;
        const uint8_t kind = additive ? kAdditive : static_cast<uint8_t>(ShaderKind::Particle);
        for (const Particle& p : ps->particles()) {
            const Vector3 w = toWorld.MultiplyPoint3x4(p.position);
            const Matrix4x4 model =
                Matrix4x4::TRS(w, Quaternion::AngleAxis(p.rotation, Vector3::up()), Vector3::one() * p.size);
            Instance inst;
            std::copy(model.m, model.m + 16, inst.model);
            Put(inst.color, p.color * tint);
            // The zero in the fourth place also means that these particles receive no shadow.
            Put(inst.emission, Color(0, 0, 0, 0));
            const auto index = static_cast<uint32_t>(_instances.size());
            _instances.push_back(inst);
            // Each particle is sorted by its own depth, so particles and other blended objects mix
            // correctly by distance. They go into no caster list and are not tested against the
            // view.
            _blended.push_back({gpu, index, Vector3::Dot(w - _eye, forward), 0.0f,
                                Material::kQueueTransparent, kind, true, true});
        }
    }
}

// Encloses the view, up to _shadowDistance, in an orthographic box seen from the light. It leaves
// behind what others need: the light view and box for InShadowBox(), the texel size for the normal
// offset in SetupFrame(), and the key that tells Draw() whether the box moved.
void GlWorldPass::FitShadow(const Camera& camera, const GlSceneLighting& lighting, int w, int h) {
    const float nearD = std::max(camera.nearClipPlane, 0.01f);
    // The far end stays at least 0.1 beyond the near one, even if the shadow distance is shorter
    // than the near plane's.
    const float farD = std::max(nearD + 0.1f, std::min(camera.farClipPlane, _shadowDistance));
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    const Matrix4x4 toWorld = camera.cameraToWorldMatrix();
    Vector3 corners[8];
    Vector3 centre;
    // The bits of i choose the corner: 1 for right, 2 for top, 4 for far. So i = 5 is the far
    // lower right one. An orthographic view has the same half height at both ends.
    for (int i = 0; i < 8; ++i) {
        const float d = (i & 4) ? farD : nearD;
        const float hh = camera.orthographic ? camera.orthographicSize : d * tanHalf;
        const float hw = hh * aspect;
        corners[i] = toWorld.MultiplyPoint3x4({(i & 1) ? hw : -hw, (i & 2) ? hh : -hh, d});
        centre += corners[i] / 8.0f;
    }
    float radius = 0.0f;
    for (const Vector3& c : corners)
        radius = std::max(radius, (c - centre).magnitude());
    // Whole metres: the box keeps its size while the camera turns, so shadows do not swim.
    radius = std::ceil(radius);
    const Vector3 dir = lighting.lightDirection;
    // The up vector must not be parallel to the light, or the view has no sideways axis; a nearly
    // vertical light uses forward instead.
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    _lightView = Matrix4x4::LookAt(Vector3::zero(), dir, up);
    Vector3 c = _lightView.MultiplyPoint3x4(centre);
    _texelWorld = 2.0f * radius / static_cast<float>(_shadowSize);
    // The box moves in whole steps of the room around the view, so it stays put (and the cached map
    // with it) while the view moves within a step; texels stay on the same world grid.
    const float step = _texelWorld * static_cast<float>(RoomTexels(_shadowSize));
    // With a radius of 40 and a size of 1024, a texel is 0.078 m and a step is 64 texels, or 5 m.
    // A centre at 12.3 then snaps to floor(2.46) * 5 = 10.
    c.x = std::floor(c.x / step) * step;
    c.y = std::floor(c.y / step) * step;
    c.z = std::floor(c.z / step) * step;
    _shadowCentre = c;
    // Rounding down moves the centre by up to a step, so the box grows by one step on every side.
    // In the example it spans 10 - 45 to 10 + 45, which still holds 12.3 - 40 to 12.3 + 40, and
    // its 90 m over 1152 texels keep the texel at 0.078 m.
    _shadowRadius = radius + step;
    _shadowDepth = radius + step;
    const float key[7] = {c.x, c.y, c.z, radius, dir.x, dir.y, dir.z};
    std::copy(std::begin(key), std::end(key), std::begin(_boxKey));
    // Casters up to 60 m towards the light still throw their shadow into the box.
    const Matrix4x4 ortho =
        Matrix4x4::Ortho(c.x - _shadowRadius, c.x + _shadowRadius, c.y - _shadowRadius, c.y + _shadowRadius,
                         c.z - _shadowDepth - 60.0f, c.z + _shadowDepth);
    _shadowViewProj = ortho * _lightView;
    // Takes clip coordinates from -1..1 to the 0..1 of texture coordinates and stored depth, as
    // 0.5 * x + 0.5.
    const Matrix4x4 bias = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
    _shadowMatrix = bias * _shadowViewProj;
}

// Tests the caster's sphere against the box in light space, where z grows along the light. Only
// the far side limits z, because a caster nearer the light can still shadow the box.
bool GlWorldPass::InShadowBox(Vector3 centre, float radius) const {
    const Vector3 p = _lightView.MultiplyPoint3x4(centre);
    const float reach = _shadowRadius + radius;
    return std::fabs(p.x - _shadowCentre.x) <= reach && std::fabs(p.y - _shadowCentre.y) <= reach &&
           p.z - radius <= _shadowCentre.z + _shadowDepth;
}

void GlWorldPass::DrawShadowMap(GlWorldStats& stats) {
    // A depth clear obeys the write mask, so writing has to be on before it.
    glDepthMask(GL_TRUE);
    glViewport(0, 0, _mapSize, _mapSize);
    if (_redrawStill) {
        glBindFramebuffer(GL_FRAMEBUFFER, _stillFbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(_stillCasters, 0, stats);
        _shadowCache.MarkDrawn();
        // Recorded together with MarkDrawn(), so that the next Draw() compares its box with the
        // one this map was really drawn for.
        std::copy(std::begin(_boxKey), std::end(_boxKey), std::begin(_stillKey));
    }
    // The frame's map starts as the cached one; the moving casters go over it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _stillFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _shadowFbo);
    // Depth can be blitted only with GL_NEAREST, and equal sizes make it a plain copy. Copying
    // depth lets the moving casters be tested against the still ones.
    glBlitFramebuffer(0, 0, _mapSize, _mapSize, 0, 0, _mapSize, _mapSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    // Still casters lie first in the upload. When they were not redrawn their list is empty and
    // this base is 0.
    if (!_casters.empty()) DrawCasters(_casters, _stillCasters.size(), stats);
}

void GlWorldPass::DrawCasters(const std::vector<Item>& casters, size_t uploadBase, GlWorldStats& stats) {
    glUseProgram(_shadowProgram);
    glUniformMatrix4fv(_shadowViewProjLoc, 1, GL_FALSE, _shadowViewProj.m);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both sides: thin one-sided shapes (planes, quads) still cast.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, by a part that grows with the slope and a
    // constant part, so lit faces do not shadow themselves. It works alongside the normal offset
    // set in SetupFrame().
    glPolygonOffset(2.0f, 4.0f);
    DrawRuns(casters, uploadBase, true, stats);
    // Left on, it would shift the depths of the camera's view as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlWorldPass::SetupFrame(const Camera& camera, const GlSceneLighting& lighting) {
    glUseProgram(_meshProgram);
    const Matrix4x4 vp = camera.viewProjectionMatrix();
    glUniformMatrix4fv(_u.viewProj, 1, GL_FALSE, vp.m);
    glUniformMatrix4fv(_u.shadowMatrix, 1, GL_FALSE, _shadowMatrix.m);
    // One and a half texels in world units, so the offset follows the box: 0.117 m for a texel of
    // 0.078 m.
    glUniform1f(_u.shadowNormalOffset, _shadowsOn ? _texelWorld * 1.5f : 0.0f);
    // At strength 0 the shader skips the map, so an old shadow matrix has no effect.
    glUniform1f(_u.shadowStrength, _shadowsOn ? lighting.shadowStrength : 0.0f);
    const Vector3 d = lighting.lightDirection;
    glUniform3f(_u.lightDir, d.x, d.y, d.z);
    glUniform3f(_u.lightColor, lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
    glUniform3f(_u.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    // The arrays are sent whole. Slots past pointCount hold zeros and are not read, because the
    // shader's loop stops at the count. The array size of 4 written in the shader must equal
    // kMaxPointLights.
    float posRange[glsl::kMaxPointLights * 4] = {};
    float colors[glsl::kMaxPointLights * 3] = {};
    for (int i = 0; i < lighting.pointCount; ++i) {
        posRange[i * 4] = lighting.pointPosition[i].x;
        posRange[i * 4 + 1] = lighting.pointPosition[i].y;
        posRange[i * 4 + 2] = lighting.pointPosition[i].z;
        posRange[i * 4 + 3] = lighting.pointRange[i];
        colors[i * 3] = lighting.pointColor[i].r;
        colors[i * 3 + 1] = lighting.pointColor[i].g;
        colors[i * 3 + 2] = lighting.pointColor[i].b;
    }
    glUniform1i(_u.pointCount, lighting.pointCount);
    glUniform4fv(_u.pointPosRange, glsl::kMaxPointLights, posRange);
    glUniform3fv(_u.pointColor, glsl::kMaxPointLights, colors);
    glUniform3f(_u.fog, lighting.fogStart, lighting.fogEnd, lighting.fog ? 1.0f : 0.0f);
    glUniform3f(_u.fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    // Going back to unit 0 keeps later texture binds from replacing the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
}

// Sets what differs between runs. The mesh program must be in use, as the two uniforms go to the
// current program.
void GlWorldPass::ApplyState(uint8_t kind, bool doubleSided, bool blended) {
    if (doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    if (kind == kAdditive) {
        glEnable(GL_BLEND);
        // Adds the colour times its alpha to the picture. In both blend modes the alpha factors
        // zero and one leave the target's own alpha as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else if (blended) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    // Blended surfaces are tested against depth but do not write it, so they cannot hide something
    // drawn after them.
    glDepthMask(blended || kind == kAdditive ? GL_FALSE : GL_TRUE);
    // Transparent surfaces are lit like opaque ones; the remaining kinds show their colour without
    // lighting.
    glUniform1i(_u.lit, kind == kLit || kind == kTransparent ? 1 : 0);
    glUniform1i(_u.additive, kind == kAdditive ? 1 : 0);
}

// Points the bound vertex array's instance attributes at the shared buffer, so the mesh's vertex
// array must be bound first.
void GlWorldPass::BindInstances(size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const GLsizei stride = sizeof(Instance);
    const size_t base = firstInstance * sizeof(Instance);
    for (GLuint k = 0; k < 6; ++k) {
        const GLuint location = 3 + k;
        // Locations 3 to 6 take the matrix columns from the start of the instance, 7 the colour
        // and 8 the emission. A firstInstance of 15 moves all of them on by 15 * sizeof(Instance)
        // bytes.
        const size_t offset =
            base + (k < 4 ? k * 4 * sizeof(float)
                          : (k == 4 ? offsetof(Instance, color) : offsetof(Instance, emission)));
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

// Walks a sorted list and merges neighbours into instanced draws. uploadBase is where the list
// begins in the instance buffer, so item i is instance uploadBase + i; list and upload must keep
// the same order.
void GlWorldPass::DrawRuns(const std::vector<Item>& items, size_t uploadBase, bool shadowPass,
                           GlWorldStats& stats) {
    // No real state equals -1, so the first run always applies its own.
    int stateKind = -1;
    int stateDouble = -1;
    int stateBlended = -1;
    size_t i = 0;
    while (i < items.size()) {
        const Item& first = items[i];
        size_t j = i + 1;
        // The shadow pass ignores material state, so there the mesh alone decides: meshes A, A, B
        // give two draws. In the camera's view a change of kind, sides, blending or queue also
        // ends the run.
        while (j < items.size() && items[j].gpu == first.gpu &&
               (shadowPass || (items[j].kind == first.kind && items[j].doubleSided == first.doubleSided &&
                               items[j].blended == first.blended && items[j].queue == first.queue)))
            ++j;
        if (!shadowPass &&
            (first.kind != stateKind || first.doubleSided != stateDouble || first.blended != stateBlended)) {
            ApplyState(first.kind, first.doubleSided, first.blended);
            stateKind = first.kind;
            stateDouble = first.doubleSided;
            stateBlended = first.blended;
        }
        glBindVertexArray(first.gpu->vao);
        const auto instances = static_cast<GLsizei>(j - i);
        // With base-instance support the attributes stay at the buffer's start and the draw call
        // names the first instance. Otherwise the attribute offsets are moved to it. Both read the
        // same data.
        if (_baseInstance) {
            BindInstances(0);
            GlApi::DrawElementsInstancedBaseInstance(first.gpu->indexCount, instances,
                                                     static_cast<GLuint>(uploadBase + i));
        } else {
            BindInstances(uploadBase + i);
            glDrawElementsInstanced(GL_TRIANGLES, first.gpu->indexCount, GL_UNSIGNED_INT, nullptr, instances);
        }
        if (shadowPass) {
            ++stats.shadowDrawCalls;
        } else {
            ++stats.drawCalls;
            // Widened before multiplying, so large counts do not overflow: 36 indices and 100
            // instances add 1200 triangles.
            stats.triangles += static_cast<int64_t>(first.gpu->indexCount / 3) * instances;
        }
        i = j;
    }
}

}  // namespace eng
