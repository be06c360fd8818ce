#pragma once
// A current-able OpenGL 3.3+ core context and the framebuffer it presents:
// a desktop window (GlfwWindow) or an offscreen FBO (EglOffscreenContext).
// GL functions are loaded through libepoxy (the browser build: WebGL 2, see GlApi), so either works
// with the same code.
// All calls are made on the thread that created the context.
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

struct FrameInput;

// What a window reports besides input. Offscreen contexts never call it.
class PlatformListener {
public:
    virtual ~PlatformListener() = default;
    // Focus loss or iconify (true), focus regained or restored (false).
    virtual void OnPlatformPause(bool paused) = 0;
    // The user asked to close the window.
    virtual void OnPlatformQuit() = 0;
};

class GlContext {
public:
    virtual ~GlContext() = default;

    // Makes this context current on the calling thread; false (and one error line) on failure.
    virtual bool MakeCurrent() = 0;
    // Size of the default framebuffer in pixels (the window's drawable, not its logical size).
    virtual int framebufferWidth() const = 0;
    virtual int framebufferHeight() const = 0;
    // Dots per inch of the framebuffer (96 at scale 1).
    virtual float dpi() const { return 96.0f; }
    // The framebuffer a frame is drawn into: 0 for a window, the FBO id offscreen.
    virtual unsigned defaultFramebuffer() const = 0;
    // Shows the drawn frame (swaps buffers; offscreen: flushes).
    virtual void Present() = 0;
    // Swap interval (vsync count); ignored where there is nothing to sync with.
    virtual void SetSwapInterval(int /*interval*/) {}
    // Frames per second of the display, 0 when unknown or offscreen.
    virtual int refreshRate() const { return 0; }

    // Gathers this frame's platform events into input (after input.BeginFrame()).
    virtual void PollEvents(FrameInput& /*input*/) {}
    // Who hears pause and quit; null for nobody. Not owned.
    virtual void SetListener(PlatformListener* /*listener*/) {}
    // The user asked to close the window (stays true).
    virtual bool closeRequested() const { return false; }

    // Reads the default framebuffer's colour (the back buffer before Present)
    // as RGBA8 rows from top to bottom; w and h receive the size. False on failure.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h);
    // For logs: "GLFW window" or "EGL offscreen".
    virtual std::string_view name() const = 0;
};

}  // namespace eng
