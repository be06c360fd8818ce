/*
 * Sets up an OpenGL context that has no surface and draws into its own framebuffer object. Create
 * opens a display, makes a context on it, makes that current and only then builds the framebuffer,
 * since GL calls need a current context. Each step stores its result in the object at once, so
 * when a later step fails, the destructor undoes just what exists. Contexts share the display
 * count, and the last one to go terminates the display.
 */
#include "Engine/Backends/Egl/EglOffscreenContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <fmt/format.h>
#include <cstring>
#include <string>

#include "Engine/Core/Log.h"

namespace eng {
namespace {

// eglTerminate ends every context on a display, and displays are shared per
// platform within a process, so the last offscreen context terminates it.
int g_displayUsers = 0;

// Matches whole words in a space-separated list, since one extension name can be the start of
// another: "EGL_EXT_device" must not match inside "EGL_EXT_device_query". A null list, which a
// failed query returns, has no extensions.
bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + n, name)) {
        // p[-1] is read only when p is past the start of the list.
        const bool startOk = p == list || p[-1] == ' ';
        const bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

// Codes not listed, EGL_SUCCESS among them, get the general text. eglGetError also resets the
// error, so callers read it once per failure.
const char* EglErrorName(EGLint e) {
    switch (e) {
        case EGL_NOT_INITIALIZED:
            return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS:
            return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC:
            return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE:
            return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG:
            return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT:
            return "EGL_BAD_CONTEXT";
        case EGL_BAD_DISPLAY:
            return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH:
            return "EGL_BAD_MATCH";
        case EGL_BAD_PARAMETER:
            return "EGL_BAD_PARAMETER";
        default:
            return "EGL error";
    }
}

// Tries the platforms in order of how little they need: surfaceless (no
// device, no X), then the first EGL device, then whatever the default is.
EGLDisplay OpenDisplay(std::string_view& platform, std::string& tried) {
    // Client extensions are asked for without a display, because they decide how to open one.
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const bool platformBase =
        HasExtension(client, "EGL_EXT_platform_base") || epoxy_egl_version(EGL_NO_DISPLAY) >= 15;
    if (platformBase && HasExtension(client, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // Getting a handle does not prove that the platform works; only a successful eglInitialize
        // does, so a failure moves on to the next platform.
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
            // The view points at a string literal, so it stays valid for as long as the context
            // keeps it.
            platform = "surfaceless";
            return d;
        }
        // Each name brings its own leading space, so the error reads "tried surfaceless default".
        // Platforms that are not advertised are not listed.
        tried += " surfaceless";
    }
    if (platformBase && HasExtension(client, "EGL_EXT_platform_device") &&
        HasExtension(client, "EGL_EXT_device_enumeration")) {
        EGLDeviceEXT devices[4];
        EGLint count = 0;
        if (eglQueryDevicesEXT(4, devices, &count) && count > 0) {
            EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[0], nullptr);
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
                platform = "device";
                return d;
            }
        }
        tried += " device";
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
        platform = "default";
        return d;
    }
    tried += " default";
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<EglOffscreenContext> EglOffscreenContext::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error(fmt::format("EGL offscreen: invalid size {}x{}", width, height));
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<EglOffscreenContext> self(new EglOffscreenContext());
    std::string tried;
    EGLDisplay display = OpenDisplay(self->_platform, tried);
    if (display == EGL_NO_DISPLAY) {
        Log::Error(
            fmt::format("EGL offscreen: no EGL display (tried{}; {})", tried, EglErrorName(eglGetError())));
        return nullptr;
    }
    // Stored together with the count: the destructor lowers the count exactly when _display is
    // set, so every early return below stays balanced.
    self->_display = display;
    ++g_displayUsers;

    const char* ext = eglQueryString(display, EGL_EXTENSIONS);
    if (!HasExtension(ext, "EGL_KHR_surfaceless_context")) {
        Log::Error("EGL offscreen: the EGL display cannot make a context current without a surface");
        return nullptr;
    }
    // eglCreateContext makes a context for the bound API, and EGL starts out bound to OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        Log::Error(
            fmt::format("EGL offscreen: desktop OpenGL is not available ({})", EglErrorName(eglGetError())));
        return nullptr;
    }
    // Surfaceless: no surface type is needed, only a config that renders OpenGL.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,     8, EGL_GREEN_SIZE,      8,
                                    EGL_BLUE_SIZE,    8, EGL_ALPHA_SIZE,      8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // eglChooseConfig can succeed with no matches, so the count is checked as well.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &configCount) || configCount < 1) {
        // Some drivers list no surface-less configs but accept a context without one.
        if (HasExtension(ext, "EGL_KHR_no_config_context")) {
            config = EGL_NO_CONFIG_KHR;
        } else {
            Log::Error("EGL offscreen: no EGL config renders OpenGL");
            return nullptr;
        }
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        Log::Error(
            fmt::format("EGL offscreen: no OpenGL 3.3 core context ({})", EglErrorName(eglGetError())));
        return nullptr;
    }
    self->_context = context;
    // The version query below reads from the current context, so this has to come first.
    if (!self->MakeCurrent()) return nullptr;
    // epoxy reports major * 10 + minor, so 3.3 is 33 and 4.6 is 46.
    if (epoxy_gl_version() < 33) {
        Log::Error(fmt::format("EGL offscreen: OpenGL {}.{} is below the 3.3 needed", epoxy_gl_version() / 10,
                               epoxy_gl_version() % 10));
        return nullptr;
    }
    if (!self->CreateFramebuffer(width, height)) return nullptr;
    return self;
}

// Also runs on objects that Create gave up on, so each part is tested before it is released.
EglOffscreenContext::~EglOffscreenContext() {
    if (_display == nullptr) return;
    if (_context != nullptr) {
        // The GL names belong to this context, so deleting them while another is current would hit
        // that one's objects.
        if (_fbo != 0 && MakeCurrent()) DestroyFramebuffer();
        // A context that is still current is only marked for deletion, so it is released before
        // being destroyed.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
    }
    if (--g_displayUsers == 0) eglTerminate(_display);
}

bool EglOffscreenContext::MakeCurrent() {
    // Skips a needless switch when this context is already current on the calling thread.
    if (eglGetCurrentContext() == _context) return true;
    if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
        Log::Error(fmt::format("EGL offscreen: could not make the context current ({})",
                               EglErrorName(eglGetError())));
        return false;
    }
    return true;
}

void EglOffscreenContext::Present() {
    // Nothing is shown; flushing keeps frames from piling up in the driver.
    glFlush();
}

bool EglOffscreenContext::Resize(int width, int height) {
    if (width == _width && height == _height) return true;
    if (width <= 0 || height <= 0) {
        Log::Error(fmt::format("EGL offscreen: invalid size {}x{}", width, height));
        return false;
    }
    if (!MakeCurrent()) return false;
    // The old framebuffer goes first, so a failure after this leaves none and a size of 0 x 0. A
    // later call with the former size then rebuilds instead of returning early. After success the
    // framebuffer may have a new name, so defaultFramebuffer() should be read again.
    DestroyFramebuffer();
    return CreateFramebuffer(width, height);
}

// Needs this context current and no framebuffer held, since the ids are overwritten. On success
// the new framebuffer stays bound.
bool EglOffscreenContext::CreateFramebuffer(int width, int height) {
    glGenRenderbuffers(1, &_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    // One buffer holds both depth and stencil, so it is attached once, at the combined attachment
    // point.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error(fmt::format("EGL offscreen: the {}x{} framebuffer is incomplete (0x{:x})", width, height,
                               static_cast<unsigned>(status)));
        DestroyFramebuffer();
        return false;
    }
    // Set only once the framebuffer is complete, so a nonzero size means that there is one to draw
    // into.
    _width = width;
    _height = height;
    // A context first made current without a surface starts with an empty viewport, so nothing
    // would show without this.
    glViewport(0, 0, width, height);
    return true;
}

void EglOffscreenContext::DestroyFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (_fbo != 0) glDeleteFramebuffers(1, &_fbo);
    if (_colour != 0) glDeleteRenderbuffers(1, &_colour);
    if (_depth != 0) glDeleteRenderbuffers(1, &_depth);
    // Zeroed ids make a second call harmless and tell the destructor that there is nothing left to
    // delete.
    _fbo = _colour = _depth = 0;
    _width = _height = 0;
}

}  // namespace eng
