/*
 * Renders a scene's frame: the cameras in depth order, then the interface over them. The first
 * Render creates the passes and the mesh cache through Initialize. Below full render scale the
 * cameras draw into an offscreen framebuffer, which is stretched over the caller's framebuffer
 * before the interface is drawn at full size. The frame counter stamps the meshes in use and lets
 * the cache drop old ones once drawing is done. Everything here that touches GL needs the context
 * current.
 */
#include "Engine/Backends/OpenGL/GlRenderer.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "Engine/Backends/Frontend/GlApi.h"

#include "Engine/App/Screen.h"
#include "Engine/Backends/Frontend/GlCheck.h"
#include "Engine/Backends/OpenGL/GlInterfacePass.h"
#include "Engine/Backends/OpenGL/GlMeshCache.h"
#include "Engine/Backends/OpenGL/GlParticlePass.h"
#include "Engine/Backends/OpenGL/GlSceneLighting.h"
#include "Engine/Backends/OpenGL/GlWorldPass.h"
#include "Engine/Core/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderRegistry.h"

namespace eng {

GlRenderer::GlRenderer(GlRendererOptions options) : _options(std::move(options)) {
    SetRenderScale(_options.renderScale);
}

GlRenderer::~GlRenderer() {
    ReleaseSceneTarget();
}

void GlRenderer::SetRenderScale(float scale) {
    // A NaN would pass through clamp unchanged, so non-finite values become 1 first. 2.0 ends as
    // 1.0 and 0.1 as 0.25.
    _renderScale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.25f, 1.0f);
}

// Returns the framebuffer for this size, rebuilding it only when the size changes. A rebuild
// leaves the new framebuffer bound, so the caller has to bind its own target afterwards.
unsigned GlRenderer::SceneTarget(int w, int h) {
    if (_sceneFbo != 0 && w == _sceneW && h == _sceneH) return _sceneFbo;
    ReleaseSceneTarget();
    glGenFramebuffers(1, &_sceneFbo);
    glGenRenderbuffers(1, &_sceneColor);
    glGenRenderbuffers(1, &_sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Drawn at full size instead; said once per size.
        Log::Warning(fmt::format("Renderer: no {}x{} framebuffer for the scaled view", w, h));
        ReleaseSceneTarget();
        // Zero framebuffer with a non-zero size marks a failed attempt. Render checks for that
        // pair and doesn't try again until the size changes. It has to be set after the release,
        // which clears the size.
        _sceneW = w;
        _sceneH = h;
        return 0;
    }
    _sceneW = w;
    _sceneH = h;
    return _sceneFbo;
}

void GlRenderer::ReleaseSceneTarget() {
    if (_sceneFbo != 0) glDeleteFramebuffers(1, &_sceneFbo);
    if (_sceneColor != 0) glDeleteRenderbuffers(1, &_sceneColor);
    if (_sceneDepth != 0) glDeleteRenderbuffers(1, &_sceneDepth);
    _sceneFbo = _sceneColor = _sceneDepth = 0;
    _sceneW = _sceneH = 0;
}

bool GlRenderer::Initialize() {
    if (_initialized) return !_failed;
    // Set before the setup runs, so a failure is final: later calls return false without compiling
    // again.
    _initialized = true;
    _cache = std::make_unique<GlMeshCache>();
    _world = std::make_unique<GlWorldPass>();
    _particles = std::make_unique<GlParticlePass>();
    _interface = std::make_unique<GlInterfacePass>();
    // CompileProgram has logged the one error line already.
    _failed = !_world->Init(_options.meshVertexSource, _options.meshFragmentSource, _options.shadowMapSize,
                            _options.shadowDistance, _error) ||
              !_particles->Init(_error) || !_interface->Init(_options.fontPath, _error);
    if (_failed && _error.empty()) {
        _error = "Renderer: OpenGL setup failed";
        Log::Error(_error);
    }
    _cameras.reserve(4);
    return !_failed;
}

// Zero until the first Render has created the cache.
int64_t GlRenderer::meshUploads() const {
    return _cache ? _cache->uploads() : 0;
}

bool GlRenderer::HasGlyph(uint32_t codepoint) const {
    return _interface && _interface->font().HasGlyph(codepoint);
}

// The first camera clears colour whatever its flags, because nothing of this frame is there yet.
// Later ones keep the colour unless they ask for a background, and Nothing then leaves depth as
// well. A null camera counts as Skybox, so it is never dereferenced.
void GlRenderer::Clear(const Camera* camera, bool first) {
    // Clears obey the write masks, so one left off by an earlier pass would keep old contents.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    Color c = Color::black();
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    const CameraClearFlags flags = camera != nullptr ? camera->clearFlags : CameraClearFlags::Skybox;
    if (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor || first) {
        bits |= GL_COLOR_BUFFER_BIT;
        c = flags == CameraClearFlags::SolidColor ? camera->backgroundColor : Color::black();
    }
    if (flags == CameraClearFlags::Nothing && !first) return;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(bits);
}

void GlRenderer::Render(Scene& scene) {
    _stats = {};
    if (!Initialize()) return;
    ++_frame;
    GLint target = 0;
    // The caller's framebuffer is remembered because the frame has to end up there, and it need
    // not be the default one.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const int w = Screen::width();
    const int h = Screen::height();
    // The scissor would cut off both the clears and the final blit.
    glDisable(GL_SCISSOR_TEST);
    // The 3D view at the render scale goes into a framebuffer of its own, stretched over the screen
    // before the interface is drawn.
    int viewW = w, viewH = h;
    unsigned viewTarget = static_cast<unsigned>(target);
    if (_renderScale < 1.0f) {
        // 1280x720 at 0.75 gives 960x540. The lower bound of 1 matters for tiny windows: one pixel
        // at 0.25 would round to 0.
        const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * _renderScale)));
        const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * _renderScale)));
        const bool failedBefore = _sceneFbo == 0 && sw == _sceneW && sh == _sceneH;
        if (const unsigned fbo = failedBefore ? 0 : SceneTarget(sw, sh); fbo != 0) {
            viewW = sw;
            viewH = sh;
            viewTarget = fbo;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, viewTarget);
    glViewport(0, 0, viewW, viewH);

    const RenderRegistry& registry = RenderRegistry::For(scene);
    const GlSceneLighting lighting = GlSceneLighting::From(registry);
    _cameras.clear();
    for (Camera* c : registry.cameras())
        if (c->isActiveAndEnabled()) _cameras.push_back(c);
    // Lowest depth first; insertion sort keeps enable order among equals without allocating.
    for (size_t i = 1; i < _cameras.size(); ++i)
        for (size_t j = i; j > 0 && _cameras[j]->depth < _cameras[j - 1]->depth; --j)
            std::swap(_cameras[j], _cameras[j - 1]);

    // Without cameras the loop below does nothing, but the interface is still drawn over this sky
    // colour.
    if (_cameras.empty()) {
        glClearColor(lighting.skyColor.r, lighting.skyColor.g, lighting.skyColor.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    GlWorldStats world;
    bool first = true;
    for (Camera* camera : _cameras) {
        if (camera->clearFlags == CameraClearFlags::Skybox) {
            glDepthMask(GL_TRUE);
            glClearColor(lighting.skyColor.r, lighting.skyColor.g, lighting.skyColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            Clear(camera, first);
        }
        first = false;
        _world->Draw(registry, *camera, lighting, *_cache, _frame, viewTarget, viewW, viewH, world);
        _particles->Draw(registry, *camera, lighting);
        // Added per camera because each particle Draw restarts its counts. The world figures
        // gather in one struct across cameras and are added after the loop.
        _stats.drawCalls += _particles->drawCalls();
        _stats.particles += _particles->particles();
    }
    if (viewTarget != static_cast<unsigned>(target)) {
        // Only colour is copied; the interface doesn't get the scene's depth. Linear filtering
        // smooths the enlargement. Both bindings return to the caller's framebuffer, so the
        // interface goes there.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, viewTarget);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
        glBlitFramebuffer(0, 0, viewW, viewH, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        ++_stats.drawCalls;
    }
    glViewport(0, 0, w, h);
    const Camera* main = Camera::main(scene);
    // Falls back to the enabled camera with the lowest depth for projecting world-space canvases.
    if (main == nullptr && !_cameras.empty()) main = _cameras.front();
    _interface->Draw(scene, main, w, h);

    _stats.drawCalls += world.drawCalls + world.shadowDrawCalls + _interface->drawCalls();
    _stats.shadowDrawCalls = world.shadowDrawCalls;
    _stats.triangles = world.triangles;
    _stats.instances = world.instances;
    _stats.interfaceQuads = _interface->quads();
    _stats.iconBakes = _interface->iconBakes();
    _stats.cameras = static_cast<int>(_cameras.size());
    // Runs after all drawing, since it can erase entries that Get handed out. A mesh used this
    // frame has age 0.
    _cache->Collect(_frame, _options.meshKeepFrames);
    _stats.cachedMeshes = _cache->size();
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (_frame == 1) GlCheck::Ok("first frame");
}

}  // namespace eng
