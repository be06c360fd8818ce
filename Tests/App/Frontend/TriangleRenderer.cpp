// Built only with the front end (the headless preset has no GL, window or EGL).
#if WC_HAS_FRONTEND
#include "Tests/App/Frontend/TriangleRenderer.h"

#include <epoxy/gl.h>

#include "Engine/Backends/Frontend/GlCheck.h"

namespace test {
namespace {

// Draws the fixed picture that the pixel probes expect: a cleared frame with one triangle in its
// lower half. The first Render call compiles the shaders and fills the vertex buffer, so a GL
// context must be current by then; later calls reuse both. A failure sets a flag that stops later
// calls from drawing.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
void main() { gl_Position = vec4(aPos, 0.0, 1.0); }
)";

const char* kFragment = R"(
precision mediump float;
uniform vec3 uColour;
out vec4 fragColour;
void main() { fragColour = vec4(uColour, 1.0); }
)";

}  // namespace

void TriangleRenderer::Render(eng::Scene& /*scene*/) {
    if (failed) return;
    // The program name doubles as the mark that setup is done.
    if (_program == 0) {
        _program = eng::GlCheck::CompileProgram(kVertex, kFragment, error);
        if (_program == 0) {
            failed = true;
            return;
        }
        // Lower half of clip space: y from -0.9 to -0.1.
        const float verts[] = {-0.8f, -0.9f, 0.8f, -0.9f, 0.0f, -0.1f};
        glGenVertexArrays(1, &_vao);
        // Bound before the attribute calls below, because the vertex array records them.
        glBindVertexArray(_vao);
        glGenBuffers(1, &_vbo);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(verts), verts, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    }
    glDisable(GL_DEPTH_TEST);
    glClearColor(kClear[0] / 255.0f, kClear[1] / 255.0f, kClear[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(_program);
    glUniform3f(glGetUniformLocation(_program, "uColour"), kTriangle[0] / 255.0f, kTriangle[1] / 255.0f,
                kTriangle[2] / 255.0f);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (!eng::GlCheck::Ok("drawing the test triangle")) failed = true;
    // Counts a frame whose draw failed as well, but not one stopped by a compile failure.
    ++frames;
}

}  // namespace test

#endif  // WC_HAS_FRONTEND
