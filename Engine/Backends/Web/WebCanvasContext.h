#pragma once
// The page's canvas with a WebGL 2 context, as the front end's GlContext: it fills the page at the
// device's pixel ratio (at most 2, which phones' GPUs keep up with), turns the browser's touches
// (several fingers, each with a small id of its own, the first finger down being 0), the mouse
// (finger 0) and keys into FrameInput, passes the page's safe area (CSS env(safe-area-inset-*))
// to the screen's layout, reports the tab being hidden or the phone held sideways as pause and asks
// the page to keep the game's progress when the page goes away.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Backends/Frontend/FrameInput.h"
#include "Engine/Backends/Frontend/GlContext.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenFocusEvent;
struct EmscriptenVisibilityChangeEvent;

namespace eng {

class WebCanvasContext : public GlContext {
public:
    // The context on the canvas that matches `selector` ("#canvas"), current; null with one error
    // line when the browser gives no WebGL 2.
    static std::unique_ptr<WebCanvasContext> Create(const std::string& selector = "#canvas");
    ~WebCanvasContext() override;
    WebCanvasContext(const WebCanvasContext&) = delete;
    WebCanvasContext& operator=(const WebCanvasContext&) = delete;

    bool MakeCurrent() override;
    int framebufferWidth() const override { return _width; }
    int framebufferHeight() const override { return _height; }
    float dpi() const override { return 96.0f * _pixelRatio; }
    unsigned defaultFramebuffer() const override { return 0; }
    // The browser shows the frame when the animation frame returns.
    void Present() override {}
    void PollEvents(FrameInput& input) override;
    void SetListener(PlatformListener* listener) override { _listener = listener; }
    std::string_view name() const override { return "WebGL 2 canvas"; }

    // Called after the pause when the tab is hidden or the phone turned sideways (true) and after the
    // resume when it shows again upright (false), so sound can follow and the game's progress is
    // flushed while the page still runs.
    std::function<void(bool paused)> onPausedChanged;
    bool paused() const { return _hidden || _sideways; }
    // Called when the page is about to go away.
    std::function<void()> onPageLeaving;

private:
    WebCanvasContext() = default;
    // Starts (true) or stops hearing the page's events.
    void Listen(bool on);
    void UpdateSize();
    void ToFramebuffer(double cssX, double cssY, float& x, float& y) const;
    int FingerFor(long browserId, bool create);
    void ReleaseFinger(long browserId);
    void ReleaseEverything();
    void SetPaused(bool hidden, bool sideways);

    static int OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static int OnBlur(int type, const EmscriptenFocusEvent* e, void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static const char* OnBeforeUnload(int type, const void* e, void* self);

    std::string _selector;
    int _context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    PlatformListener* _listener = nullptr;
    int _width = 1;
    int _height = 1;
    double _cssWidth = 1;
    double _cssHeight = 1;
    float _pixelRatio = 1;
    // What arrived since the last frame: the browser calls between animation frames.
    FrameInput _pending;
    std::vector<std::pair<int, bool>> _pendingKeys;
    // Browser touch identifiers of the fingers down, by finger id.
    std::vector<long> _fingers;
    bool _mouseDown = false;
    bool _hidden = false;
    bool _sideways = false;
};

}  // namespace eng
