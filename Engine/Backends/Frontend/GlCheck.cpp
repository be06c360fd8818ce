/*
 * Turns GL error codes and driver logs into single log lines, and builds shader programs and
 * textures. CompileProgram sends each source through Compile, which adds the version preamble
 * where it is missing, and then links the two stages. When a stage or the link fails, the GL
 * objects made so far are deleted, the reason is logged once and 0 is returned, so the caller has
 * nothing to free. Ids returned on success are the caller's to delete.
 */
#include "Engine/Backends/Frontend/GlCheck.h"

#include "Engine/Backends/Frontend/GlApi.h"

#include <fmt/format.h>

#include "Engine/Core/Log.h"

namespace eng {
namespace {

const char* ErrorName(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "GL error";
    }
}

// Driver logs span lines; the log reader gets them on one.
std::string OneLine(std::string text) {
    // GL counts the terminating null in the log length, so the text arrives with one at its end.
    // Trimming it together with the last newlines also avoids a dangling separator: "a\r\nb\n"
    // becomes "a | b".
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n')
            out += " | ";
        else
            out += c;
    }
    return out.empty() ? std::string("(no driver log)") : out;
}

std::string WithVersion(std::string_view src) {
    size_t i = 0;
    while (i < src.size() && (src[i] == ' ' || src[i] == '\t' || src[i] == '\n' || src[i] == '\r'))
        ++i;
    // For a blank source i equals the size, where substr gives an empty view instead of throwing,
    // so the preamble is added there too.
    if (src.substr(i, 8) == "#version") return std::string(src);
    return GlApi::ShaderPreamble() + std::string(src);
}

// Returns the shader id, or 0 with errorOut set.
GLuint Compile(GLenum type, const char* stage, std::string_view src, std::string& errorOut) {
    GLuint shader = glCreateShader(type);
    if (shader == 0) {
        errorOut = fmt::format("Shader: could not create the {} stage", stage);
        return 0;
    }
    // The named string keeps the text alive until glShaderSource has copied it. The length is
    // passed along, so GL does not search for a terminator.
    const std::string full = WithVersion(src);
    const char* text = full.c_str();
    const GLint length = static_cast<GLint>(full.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // A driver without a log reports length 0. The buffer then stays empty and OneLine supplies
    // its placeholder.
    std::string log(static_cast<size_t>(logLength > 0 ? logLength : 0), '\0');
    if (logLength > 0) glGetShaderInfoLog(shader, logLength, nullptr, log.data());
    glDeleteShader(shader);
    errorOut = fmt::format("Shader: the {} stage did not compile: {}", stage, OneLine(std::move(log)));
    return 0;
}

}  // namespace

bool GlCheck::Ok(std::string_view where) {
    // glGetError hands out one pending error and clears it, so the clean case costs a single call
    // and the loop below collects the rest.
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) return true;
    std::string codes;
    // A lost context can report errors forever; a bound keeps this finite.
    for (int i = 0; i < 16 && e != GL_NO_ERROR; ++i, e = glGetError()) {
        if (!codes.empty()) codes += ", ";
        codes += ErrorName(e);
    }
    Log::Error(fmt::format("GL: {} after {}", codes, where));
    return false;
}

unsigned GlCheck::CompileProgram(std::string_view vertexSrc, std::string_view fragmentSrc,
                                 std::string& errorOut) {
    errorOut.clear();
    GLuint vs = Compile(GL_VERTEX_SHADER, "vertex", vertexSrc, errorOut);
    // The fragment stage is skipped once the vertex stage has failed, so errorOut keeps the first
    // failure.
    GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, "fragment", fragmentSrc, errorOut) : 0;
    if (vs == 0 || fs == 0) {
        // Only the vertex shader can be left over here, because a failed Compile has already
        // deleted its own.
        if (vs != 0) glDeleteShader(vs);
        Log::Error(errorOut);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The program keeps what it needs; the shader objects can go now.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    std::string log(static_cast<size_t>(logLength > 0 ? logLength : 0), '\0');
    if (logLength > 0) glGetProgramInfoLog(program, logLength, nullptr, log.data());
    // The log belongs to the program object, so the delete has to wait until it has been read.
    glDeleteProgram(program);
    errorOut = fmt::format("Shader: the program did not link: {}", OneLine(std::move(log)));
    Log::Error(errorOut);
    return 0;
}

std::string GlCheck::Describe() {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        // glGetString returns null on an error, and building a std::string from null is undefined,
        // hence the "?".
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VENDOR) + " / " + str(GL_RENDERER) + " / " + str(GL_VERSION);
}

unsigned GlCheck::NewNearestTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // The texture stays bound to the active unit, replacing whatever was bound there.
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default minifying filter expects mipmaps. Without this line a texture given only level
    // 0 would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

int GlCheck::Version() {
    return GlApi::Version();
}

}  // namespace eng
