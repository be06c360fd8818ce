#pragma once
// An OpenGL 3.3+ core context with no window and no X server: EGL's
// surfaceless platform, drawing into an FBO (colour RGBA8, depth 24 +
// stencil 8). For screenshots, renderer tests and headless captures.
#include <memory>
#include <string_view>

#include "Engine/Backends/Frontend/GlContext.h"

namespace eng {

class EglOffscreenContext : public GlContext {
public:
    // A current context with a width x height FBO, or null with one error line
    // (no EGL display, no OpenGL 3.3 core context, incomplete FBO).
    static std::unique_ptr<EglOffscreenContext> Create(int width = 720, int height = 1280);
    ~EglOffscreenContext() override;
    EglOffscreenContext(const EglOffscreenContext&) = delete;
    EglOffscreenContext& operator=(const EglOffscreenContext&) = delete;

    bool MakeCurrent() override;
    int framebufferWidth() const override { return _width; }
    int framebufferHeight() const override { return _height; }
    unsigned defaultFramebuffer() const override { return _fbo; }
    void Present() override;
    std::string_view name() const override { return "EGL offscreen"; }

    // Reallocates the FBO at a new size (pixels); false with one error line on failure.
    bool Resize(int width, int height);
    // Which EGL platform answered ("surfaceless", "device" or "default").
    std::string_view platform() const { return _platform; }

private:
    EglOffscreenContext() = default;
    bool CreateFramebuffer(int width, int height);
    void DestroyFramebuffer();

    void* _display = nullptr;  // EGLDisplay
    void* _context = nullptr;  // EGLContext
    std::string_view _platform = "none";
    unsigned _fbo = 0;
    unsigned _colour = 0;
    unsigned _depth = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace eng
