#pragma once
// The desktop window: GLFW with an OpenGL 3.3 core (forward-compatible)
// context, high-DPI aware, reporting focus loss/iconify as pause and the close
// button as quit, and turning mouse and keys into FrameInput. Needs an X
// display (DISPLAY); use EglOffscreenContext where there is none.
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Backends/Frontend/GlContext.h"

struct GLFWwindow;

namespace eng {

struct GlfwWindowOptions {
    // Logical size (screen units at scale 1); scaled by the monitor's content
    // scale and shrunk, keeping the aspect, to fit its work area.
    int width = 450;
    int height = 800;
    std::string title = "Winter Camp";
    int swapInterval = 1;
    bool visible = true;
};

class GlfwWindow : public GlContext {
public:
    // An open window with a current context, or null with one error line (no
    // DISPLAY, GLFW cannot start, no OpenGL 3.3 core context).
    static std::unique_ptr<GlfwWindow> Create(const GlfwWindowOptions& options = {});
    ~GlfwWindow() override;
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    bool MakeCurrent() override;
    int framebufferWidth() const override;
    int framebufferHeight() const override;
    float dpi() const override;
    unsigned defaultFramebuffer() const override { return 0; }
    void Present() override;
    void SetSwapInterval(int interval) override;
    int refreshRate() const override;
    void PollEvents(FrameInput& input) override;
    void SetListener(PlatformListener* listener) override { _listener = listener; }
    bool closeRequested() const override { return _closeRequested; }
    std::string_view name() const override { return "GLFW window"; }

    // Window size in screen units (differs from the framebuffer on high-DPI screens).
    int windowWidth() const;
    int windowHeight() const;
    bool focused() const { return _focused; }
    bool iconified() const { return _iconified; }
    GLFWwindow* handle() const { return _window; }

    // A cursor position in window units (origin top left) as framebuffer
    // pixels with the origin at the bottom left.
    static void ToFramebuffer(double x, double y, int windowW, int windowH, int fbW, int fbH, float& outX,
                              float& outY);
    // The window size for a logical size: scaled by contentScale, then shrunk
    // (aspect kept) to fit a work area (0 = unknown, no limit).
    static void FitToWorkArea(int logicalW, int logicalH, float contentScale, int workW, int workH, int& outW,
                              int& outH);

private:
    GlfwWindow() = default;
    void UpdatePause();
    static GlfwWindow* From(GLFWwindow* window);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnClose(GLFWwindow* window);
    void CursorToFramebuffer(double x, double y, float& outX, float& outY) const;

    GLFWwindow* _window = nullptr;
    PlatformListener* _listener = nullptr;
    FrameInput* _input = nullptr;  // set while PollEvents runs
    bool _focused = true;
    bool _iconified = false;
    bool _reportedPause = false;
    bool _closeRequested = false;
    bool _ownsGlfw = false;
};

}  // namespace eng
