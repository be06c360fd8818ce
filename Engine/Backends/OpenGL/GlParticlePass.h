#pragma once
// Particles as camera-facing soft quads, instanced: the alpha-blended ones
// of every system sorted back to front in one draw, the additive ones in
// another. Systems with a mesh draw it per particle through the world
// pass's instancing instead (see GlRenderer). No depth writes, so particles
// never cut holes into each other.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Camera;
class RenderRegistry;
struct GlSceneLighting;

class GlParticlePass {
public:
    GlParticlePass() = default;
    ~GlParticlePass();
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    bool Init(std::string& error);
    void Draw(const RenderRegistry& registry, const Camera& camera, const GlSceneLighting& lighting);

    int drawCalls() const { return _drawCalls; }
    int particles() const { return _particles; }

private:
    struct Quad {
        float posSize[4];
        float color[4];
        float rotation;
        float depth;  // view depth, for sorting only
    };
    void Upload(const std::vector<Quad>& quads, size_t offset) const;
    void DrawRange(size_t first, size_t count);

    unsigned _program = 0;
    unsigned _vao = 0;
    unsigned _cornerVbo = 0;
    unsigned _instanceVbo = 0;
    size_t _capacity = 0;
    int _uViewProj = -1, _uRight = -1, _uUp = -1, _uCameraPos = -1, _uFog = -1, _uFogColor = -1,
        _uAdditive = -1;
    std::vector<Quad> _alpha;
    std::vector<Quad> _additive;
    int _drawCalls = 0;
    int _particles = 0;
};

}  // namespace eng
