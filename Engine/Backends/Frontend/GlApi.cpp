#include "Engine/Backends/Frontend/GlApi.h"

namespace eng {

#ifdef WC_WEB

int GlApi::Version() {
    return 30;
}

bool GlApi::HasBaseInstance() {
    return false;
}

void GlApi::DrawElementsInstancedBaseInstance(int, int, unsigned) {}

const char* GlApi::ShaderPreamble() {
    // GLSL ES has no default float precision in fragment shaders; high precision keeps the world's
    // positions and the fog distances the same as on the desktop.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

#else

int GlApi::Version() {
    return epoxy_gl_version();
}

bool GlApi::HasBaseInstance() {
    return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
}

void GlApi::DrawElementsInstancedBaseInstance(int indexCount, int instances, unsigned baseInstance) {
    glDrawElementsInstancedBaseInstance(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instances,
                                        baseInstance);
}

const char* GlApi::ShaderPreamble() {
    return "#version 330 core\n";
}

#endif

}  // namespace eng
