#pragma once
// Small OpenGL helpers for the renderer: error checks and shader programs.
// Need a current context. GLSL is "#version 330 core", kept to what
// OpenGL ES 3 also has (the browser build compiles it as "#version 300 es").
#include <string>
#include <string_view>

namespace eng {

class GlCheck {
public:
    // True when GL reports no error; otherwise one error line naming `where`
    // and the error codes (all pending errors are drained).
    static bool Ok(std::string_view where);

    // Compiles and links a vertex + fragment program. Sources without a
    // "#version" line get GlApi::ShaderPreamble() prepended ("#version 330 core" on the desktop). Returns the
    // program id, or 0 with errorOut set and one error line naming the stage that failed ("vertex",
    // "fragment" or "link") and the driver's log.
    static unsigned CompileProgram(std::string_view vertexSrc, std::string_view fragmentSrc,
                                   std::string& errorOut);

    // A new 2D texture, bound, with nearest filtering and clamped edges (storage still to give).
    static unsigned NewNearestTexture();

    // "vendor / renderer / version" of the current context, for logs.
    static std::string Describe();
    // Major * 10 + minor of the current context (45 for 4.5).
    static int Version();
};

}  // namespace eng
