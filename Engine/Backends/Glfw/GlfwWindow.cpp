/*
 * Opens a desktop window with an OpenGL context and turns its events into frame input, pause and
 * quit notices. Creation starts GLFW if needed, works out a size that fits the screen, makes the
 * context and installs the callbacks; a process-wide count decides when GLFW is shut down.
 * Callbacks find their window through GLFW's user pointer and write input only while a poll is
 * running, because only then is a frame's input attached. Focus and iconify changes are merged
 * into one pause state, reported when it flips.
 */
#include "Engine/Backends/Glfw/GlfwWindow.h"

#include <epoxy/gl.h>

#include <GLFW/glfw3.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Engine/Backends/Frontend/FrameInput.h"
#include "Engine/Core/Log.h"

namespace eng {
namespace {

// GLFW is process-wide: started with the first window, ended with the last.
int g_glfwUsers = 0;
// GLFW reports errors through a callback. While a window is being created the
// factory folds the latest one into its single error line; later ones are warnings.
std::string g_lastGlfwError;
bool g_creating = false;

// Codes are printed in hex, the form GLFW's own headers use: 65542 shows as 0x10006.
void OnGlfwError(int code, const char* description) {
    const std::string text = fmt::format("{} (0x{:x})", description ? description : "unknown", code);
    if (g_creating)
        g_lastGlfwError = text;
    else
        Log::Warning("GLFW: " + text);
}

// Clears the stored text as it hands it out, so a later failure cannot repeat an old message.
std::string TakeGlfwError() {
    std::string e = g_lastGlfwError.empty() ? std::string("no details") : g_lastGlfwError;
    g_lastGlfwError.clear();
    return e;
}

// Marks the factory's span for OnGlfwError.
struct CreatingScope {
    CreatingScope() { g_creating = true; }
    // Errors that did not make creation fail are dropped here. In the factory this object is
    // declared before the window, so on an early return the window is destroyed first, with its
    // errors still captured.
    ~CreatingScope() {
        g_creating = false;
        g_lastGlfwError.clear();
    }
    CreatingScope(const CreatingScope&) = delete;
    CreatingScope& operator=(const CreatingScope&) = delete;
};

// Counts a user only once GLFW is running: after a failed start the count stays at 0, nothing has
// to be released, and the next call tries again.
bool AcquireGlfw() {
    if (g_glfwUsers > 0) {
        ++g_glfwUsers;
        return true;
    }
    // GLFW allows this before initialisation, and it has to come first for the reason of a failed
    // glfwInit to be caught.
    glfwSetErrorCallback(OnGlfwError);
    if (glfwInit() != GLFW_TRUE) return false;
    ++g_glfwUsers;
    return true;
}

// With two windows open, the first release only lowers the count to 1; the second reaches 0 and
// ends GLFW.
void ReleaseGlfw() {
    if (g_glfwUsers > 0 && --g_glfwUsers == 0) glfwTerminate();
}

}  // namespace

// Scales each axis on its own and flips y. With a 450x800 window on a 900x1600 framebuffer, cursor
// (100, 200) becomes (200, 1200). A window side of 0 falls back to scale 1, which avoids a
// division by zero.
void GlfwWindow::ToFramebuffer(double x, double y, int windowW, int windowH, int fbW, int fbH, float& outX,
                               float& outY) {
    const double sx = windowW > 0 ? static_cast<double>(fbW) / windowW : 1.0;
    const double sy = windowH > 0 ? static_cast<double>(fbH) / windowH : 1.0;
    outX = static_cast<float>(x * sx);
    outY = static_cast<float>(fbH - y * sy);
}

// The fit factor starts at 1, so a window is shrunk but never enlarged. For 450x800 at scale 1 on
// a 1366x728 work area, height decides: 728 * 0.90 / 800 = 0.819, giving 369x655. Sizes below 1
// are raised to 1.
void GlfwWindow::FitToWorkArea(int logicalW, int logicalH, float contentScale, int workW, int workH,
                               int& outW, int& outH) {
    const float scale = contentScale > 0 ? contentScale : 1.0f;
    double w = std::max(1, logicalW) * static_cast<double>(scale);
    double h = std::max(1, logicalH) * static_cast<double>(scale);
    // Title bars and panels sit outside the client area; leave them room.
    double fit = 1.0;
    if (workW > 0) fit = std::min(fit, workW * 0.95 / w);
    if (workH > 0) fit = std::min(fit, workH * 0.90 / h);
    outW = std::max(1, static_cast<int>(std::lround(w * fit)));
    outH = std::max(1, static_cast<int>(std::lround(h * fit)));
}

std::unique_ptr<GlfwWindow> GlfwWindow::Create(const GlfwWindowOptions& options) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        Log::Error("Window: no display (DISPLAY is not set); run with --headless or under xvfb-run");
        return nullptr;
    }
    CreatingScope creating;
    if (!AcquireGlfw()) {
        Log::Error(fmt::format("Window: GLFW could not start on display {}: {}", display, TakeGlfwError()));
        return nullptr;
    }
    std::unique_ptr<GlfwWindow> self(new GlfwWindow());
    // Set before any later step can fail, so the early returns below give GLFW back through the
    // destructor.
    self->_ownsGlfw = true;

    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    int workX = 0, workY = 0, workW = 0, workH = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    // Without a monitor the work area stays 0, which the fit reads as no limit, and the scale
    // stays 1.
    if (monitor != nullptr) {
        glfwGetMonitorWorkarea(monitor, &workX, &workY, &workW, &workH);
        glfwGetMonitorContentScale(monitor, &scaleX, &scaleY);
    }
    int w = 0, h = 0;
    FitToWorkArea(options.width, options.height, scaleY, workW, workH, w, h);

    // Hints persist from one window to the next, so they are reset first.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    // macOS grants a core context of this version only when it is forward-compatible.
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    // Shown only once placed, so it does not jump.
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    // macOS: a full-resolution framebuffer on Retina screens.
    glfwWindowHint(GLFW_COCOA_RETINA_FRAMEBUFFER, GLFW_TRUE);

    self->_window = glfwCreateWindow(w, h, options.title.c_str(), nullptr, nullptr);
    if (self->_window == nullptr) {
        Log::Error(fmt::format("Window: no OpenGL 3.3 core context: {}", TakeGlfwError()));
        return nullptr;
    }
    glfwMakeContextCurrent(self->_window);
    // Needs the context made current just above. The version is ten times major plus minor, so 3.3
    // reads as 33.
    if (epoxy_gl_version() < 33) {
        Log::Error(fmt::format("Window: OpenGL {}.{} is below the 3.3 needed", epoxy_gl_version() / 10,
                               epoxy_gl_version() % 10));
        return nullptr;
    }
    // Centres the window. The work area's own origin is added because panels or a second monitor
    // can move it away from (0, 0).
    if (workW > 0 && workH > 0)
        glfwSetWindowPos(self->_window, workX + (workW - w) / 2, workY + (workH - h) / 2);

    // Comes before the callbacks, which look the window up through it. The object lives on the
    // heap, so the pointer stays good when the unique_ptr is moved to the caller.
    glfwSetWindowUserPointer(self->_window, self.get());
    glfwSetKeyCallback(self->_window, OnKey);
    glfwSetMouseButtonCallback(self->_window, OnMouseButton);
    glfwSetCursorPosCallback(self->_window, OnCursor);
    glfwSetWindowFocusCallback(self->_window, OnFocus);
    glfwSetWindowIconifyCallback(self->_window, OnIconify);
    glfwSetWindowCloseCallback(self->_window, OnClose);

    self->SetSwapInterval(options.swapInterval);
    if (options.visible) glfwShowWindow(self->_window);
    // A window that opens unfocused (no window manager, another app in front)
    // is not paused: only later focus changes count.
    self->_focused = true;
    return self;
}

// The order matters: the context is detached, the window destroyed, and GLFW released last, since
// destroying a window needs a running library. A half-built object with no window skips the first
// two.
GlfwWindow::~GlfwWindow() {
    if (_window != nullptr) {
        if (glfwGetCurrentContext() == _window) glfwMakeContextCurrent(nullptr);
        glfwDestroyWindow(_window);
    }
    if (_ownsGlfw) ReleaseGlfw();
}

bool GlfwWindow::MakeCurrent() {
    if (glfwGetCurrentContext() != _window) glfwMakeContextCurrent(_window);
    // glfwMakeContextCurrent returns nothing, so asking again is how a failure shows.
    if (glfwGetCurrentContext() != _window) {
        Log::Error("Window: could not make the context current");
        return false;
    }
    return true;
}

int GlfwWindow::framebufferWidth() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(_window, &w, &h);
    return w;
}

int GlfwWindow::framebufferHeight() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(_window, &w, &h);
    return h;
}

int GlfwWindow::windowWidth() const {
    int w = 0, h = 0;
    glfwGetWindowSize(_window, &w, &h);
    return w;
}

int GlfwWindow::windowHeight() const {
    int w = 0, h = 0;
    glfwGetWindowSize(_window, &w, &h);
    return h;
}

// Takes 96 as the density at scale 1, so a content scale of 1.5 gives 144.
float GlfwWindow::dpi() const {
    float sx = 1.0f, sy = 1.0f;
    glfwGetWindowContentScale(_window, &sx, &sy);
    return 96.0f * (sy > 0 ? sy : 1.0f);
}

void GlfwWindow::Present() {
    glfwSwapBuffers(_window);
}

// GLFW applies the interval to the current context, hence the switch first. Negative values become
// 0, which means no waiting for vertical sync.
void GlfwWindow::SetSwapInterval(int interval) {
    if (!MakeCurrent()) return;
    glfwSwapInterval(std::max(0, interval));
}

// Reads the primary monitor, whichever screen the window is on; 0 means unknown.
int GlfwWindow::refreshRate() const {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return mode ? mode->refreshRate : 0;
}

// GLFW runs the callbacks inside glfwPollEvents, so the caller's input is attached just for that
// call and no pointer to it is kept afterwards.
void GlfwWindow::PollEvents(FrameInput& input) {
    _input = &input;
    glfwPollEvents();
    _input = nullptr;
}

GlfwWindow* GlfwWindow::From(GLFWwindow* window) {
    return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
}

// Sizes are read afresh on each call, so resizing or moving to a screen with another scale needs
// no cached value updated.
void GlfwWindow::CursorToFramebuffer(double x, double y, float& outX, float& outY) const {
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(_window, &ww, &wh);
    glfwGetFramebufferSize(_window, &fw, &fh);
    ToFramebuffer(x, y, ww, wh, fw, fh, outX, outY);
}

void GlfwWindow::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    GlfwWindow* self = From(window);
    // Repeats are skipped because the key is already recorded as down.
    if (self == nullptr || self->_input == nullptr || action == GLFW_REPEAT) return;
    self->_input->SetKey(key, action == GLFW_PRESS);
}

void GlfwWindow::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    GlfwWindow* self = From(window);
    if (self == nullptr || self->_input == nullptr || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double cx = 0, cy = 0;
    // The button event carries no position, so the cursor is queried.
    glfwGetCursorPos(window, &cx, &cy);
    float x = 0, y = 0;
    self->CursorToFramebuffer(cx, cy, x, y);
    if (action == GLFW_PRESS)
        self->_input->PointerPress(x, y);
    else
        self->_input->PointerRelease(x, y);
}

void GlfwWindow::OnCursor(GLFWwindow* window, double cx, double cy) {
    GlfwWindow* self = From(window);
    if (self == nullptr || self->_input == nullptr) return;
    float x = 0, y = 0;
    self->CursorToFramebuffer(cx, cy, x, y);
    self->_input->PointerMove(x, y);
}

void GlfwWindow::OnFocus(GLFWwindow* window, int focused) {
    GlfwWindow* self = From(window);
    if (self == nullptr) return;
    self->_focused = focused == GLFW_TRUE;
    // Releases go to the window that has focus; without this, keys and the
    // button would stay held after alt-tab.
    if (!self->_focused && self->_input != nullptr) {
        // A focus event has no position either, so the release uses the last known one. The axes
        // are updated after the keys are cleared, so they no longer see a held key.
        self->_input->PointerRelease(self->_input->pointerX, self->_input->pointerY);
        self->_input->keysDown.reset();
        self->_input->UpdateAxes();
    }
    self->UpdatePause();
}

void GlfwWindow::OnIconify(GLFWwindow* window, int iconified) {
    GlfwWindow* self = From(window);
    if (self == nullptr) return;
    self->_iconified = iconified == GLFW_TRUE;
    self->UpdatePause();
}

// Only records and reports the request; the window stays open until its owner destroys it.
void GlfwWindow::OnClose(GLFWwindow* window) {
    GlfwWindow* self = From(window);
    if (self == nullptr) return;
    self->_closeRequested = true;
    if (self->_listener != nullptr) self->_listener->OnPlatformQuit();
}

// Iconifying often brings a focus loss too; the comparison turns the pair into one pause notice.
// Resume is reported only once the window is both restored and focused.
void GlfwWindow::UpdatePause() {
    const bool paused = _iconified || !_focused;
    if (paused == _reportedPause) return;
    _reportedPause = paused;
    if (_listener != nullptr) _listener->OnPlatformPause(paused);
}

}  // namespace eng
