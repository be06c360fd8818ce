/*
 * Draws particle systems as instanced quads, one instance per particle. Init must succeed first;
 * it builds the program and the fixed corner buffer. For each camera, Draw sorts the visible
 * particles into an alpha and an additive list, then Upload places both in one instance buffer,
 * alpha first. DrawRange issues one instanced call per non-empty list, starting at that list's
 * offset. The lists and counters are reset at each Draw, so the counts describe the latest camera
 * only.
 */
#include "Engine/Backends/OpenGL/GlParticlePass.h"

#include "Engine/Backends/Frontend/GlApi.h"

#include <algorithm>

#include "Engine/Backends/Frontend/GlCheck.h"
#include "Engine/Backends/OpenGL/GlSceneLighting.h"
#include "Engine/Backends/OpenGL/GlShaderSources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RenderRegistry.h"

namespace eng {

GlParticlePass::~GlParticlePass() {
    if (_program != 0) glDeleteProgram(_program);
    if (_vao != 0) glDeleteVertexArrays(1, &_vao);
    if (_cornerVbo != 0) glDeleteBuffers(1, &_cornerVbo);
    if (_instanceVbo != 0) glDeleteBuffers(1, &_instanceVbo);
}

bool GlParticlePass::Init(std::string& error) {
    _program = GlCheck::CompileProgram(glsl::kParticleVertex, glsl::kParticleFragment, error);
    if (_program == 0) return false;
    _uViewProj = glGetUniformLocation(_program, "u_viewProj");
    _uRight = glGetUniformLocation(_program, "u_cameraRight");
    _uUp = glGetUniformLocation(_program, "u_cameraUp");
    _uCameraPos = glGetUniformLocation(_program, "u_cameraPos");
    _uFog = glGetUniformLocation(_program, "u_fog");
    _uFogColor = glGetUniformLocation(_program, "u_fogColor");
    _uAdditive = glGetUniformLocation(_program, "u_additive");

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_cornerVbo);
    glGenBuffers(1, &_instanceVbo);
    glBindVertexArray(_vao);
    // Corners in triangle strip order, read per vertex through attribute 0. The vertex array
    // remembers this binding, so it isn't set again when drawing.
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, _cornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    _alpha.reserve(1024);
    _additive.reserve(1024);
    return GlCheck::Ok("particle setup");
}

void GlParticlePass::Draw(const RenderRegistry& registry, const Camera& camera,
                          const GlSceneLighting& lighting) {
    _drawCalls = 0;
    _particles = 0;
    _alpha.clear();
    _additive.clear();
    const Vector3 eye = camera.transform().position();
    const Vector3 forward = camera.transform().forward();
    for (const ParticleSystem* ps : registry.particleSystems()) {
        // The layer is reduced to 0..31 because shifting a 32-bit value by 32 or more is
        // undefined.
        if ((camera.cullingMask & (1u << (static_cast<unsigned>(ps->gameObject().layer) & 31u))) == 0)
            continue;
        if (ps->particleCount() == 0 || ps->render.mesh) continue;
        const Matrix4x4 toWorld = ps->simulationToWorld();
        const Color tint = ps->render.material ? ps->render.material->color() : Color::white();
        std::vector<Quad>& out = ps->render.blend == ParticleBlend::Additive ? _additive : _alpha;
        for (const Particle& p : ps->particles()) {
            const Vector3 w = toWorld.MultiplyPoint3x4(p.position);
            const float depth = Vector3::Dot(w - eye, forward);
            // Depth is measured to the particle's centre along the view direction, so its size is
            // allowed for: with a near plane of 0.3 and size 0.5, it is kept down to depth -0.2.
            if (depth < camera.nearClipPlane - p.size) continue;
            const Color c = p.color * tint;
            if (c.a <= 0.0f || p.size <= 0.0f) continue;
            out.push_back(
                {{w.x, w.y, w.z, p.size}, {c.r, c.g, c.b, c.a}, p.rotation * 3.14159265f / 180.0f, depth});
        }
    }
    if (_alpha.empty() && _additive.empty()) return;
    // Farthest first, since blending over needs what lies behind to be there already. Additive
    // quads only sum up, so their order doesn't matter and they stay unsorted.
    std::sort(_alpha.begin(), _alpha.end(), [](const Quad& a, const Quad& b) { return a.depth > b.depth; });

    const size_t total = _alpha.size() + _additive.size();
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    if (total * sizeof(Quad) > _capacity) {
        // The capacity is in bytes and never shrinks. It at least doubles when exceeded, so a
        // slowly growing particle count doesn't change the buffer size every frame.
        _capacity = std::max(total * sizeof(Quad), _capacity * 2);
    }
    // Allocating anew with no data lets the driver hand out fresh storage while the GPU may still
    // read the previous contents. Both uploads must follow, as the old quads are gone.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    Upload(_alpha, 0);
    Upload(_additive, _alpha.size());

    glUseProgram(_program);
    const Matrix4x4 vp = camera.viewProjectionMatrix();
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, vp.m);
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    glUniform3f(_uRight, right.x, right.y, right.z);
    glUniform3f(_uUp, up.x, up.y, up.z);
    glUniform3f(_uCameraPos, eye.x, eye.y, eye.z);
    glUniform3f(_uFog, lighting.fogStart, lighting.fogEnd, lighting.fog ? 1.0f : 0.0f);
    glUniform3f(_uFogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The depth test stays on, so solid geometry still hides particles. Writes are turned back on
    // at the end because a depth clear is also subject to this mask.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(_vao);
    if (!_alpha.empty()) {
        glUniform1i(_uAdditive, 0);
        // The alpha factors zero and one keep the target's own alpha unchanged; only its colour is
        // blended.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        DrawRange(0, _alpha.size());
    }
    if (!_additive.empty()) {
        glUniform1i(_uAdditive, 1);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        DrawRange(_alpha.size(), _additive.size());
    }
    _particles = static_cast<int>(total);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The offset counts quads, not bytes. Writes to the buffer bound to GL_ARRAY_BUFFER, so the caller
// binds the instance buffer and sizes it first.
void GlParticlePass::Upload(const std::vector<Quad>& quads, size_t offset) const {
    if (quads.empty()) return;
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * sizeof(Quad)),
                    static_cast<GLsizeiptr>(quads.size() * sizeof(Quad)), quads.data());
}

// The draw call has no parameter for a first instance, so the attribute pointers are moved
// instead. A Quad is ten floats, 40 bytes: with three alpha quads ahead, the additive range begins
// at byte 120. Expects the vertex array to be bound, since that is where the pointers are stored.
void GlParticlePass::DrawRange(size_t first, size_t count) {
    const GLsizei stride = sizeof(Quad);
    const size_t base = first * sizeof(Quad);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Quad, posSize)));
    // A divisor of 1 advances the attribute once per instance, so the four corners share one
    // particle's values.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Quad, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Quad, rotation)));
    glVertexAttribDivisor(3, 1);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++_drawCalls;
}

}  // namespace eng
