#pragma once
// The OpenGL functions of the front end and the few facts that differ between its two APIs:
// desktop OpenGL 3.3 core loaded through libepoxy, and in the browser build WebGL 2 (OpenGL ES 3.0),
// whose functions emscripten links directly. The renderer keeps to what both have.
#ifdef WC_WEB
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace eng {

class GlApi {
public:
    // Major * 10 + minor of the current context (45 for OpenGL 4.5, 30 for WebGL 2). Needs a context.
    static int Version();
    // Whether instanced draws can start at an instance offset (OpenGL 4.2 or GL_ARB_base_instance;
    // never in WebGL 2). Needs a context.
    static bool HasBaseInstance();
    // glDrawElementsInstancedBaseInstance with 32-bit indices from offset 0; only where
    // HasBaseInstance() (elsewhere it draws nothing).
    static void DrawElementsInstancedBaseInstance(int indexCount, int instances, unsigned baseInstance);
    // The first lines of every shader: the GLSL version and, for GLSL ES, the default precisions.
    static const char* ShaderPreamble();
};

}  // namespace eng
