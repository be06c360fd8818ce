/*
 * Ties the browser page to the engine's frames: it creates the WebGL 2 context, fits the canvas to
 * the page and gathers input. Browser callbacks get the object as a raw pointer and put touches,
 * mouse and keys into pending queues. PollEvents refreshes the size and the pause state, then
 * replays those queues into the caller's FrameInput. Pausing goes through SetPaused from both
 * PollEvents and the visibility callback, and it lets go of whatever is held before anyone is
 * told.
 */
#include "Engine/Backends/Web/WebCanvasContext.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "Engine/App/Screen.h"
#include "Engine/Core/Log.h"

// clang-format off
// The page's safe area in CSS pixels (top, right, bottom, left), all 0 on a page that does not say.
EM_JS(void, wc_page_safe_area, (double* out), {
    var a = Module.pageSafeArea ? Module.pageSafeArea() : [0, 0, 0, 0];
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = Number(a[i]) || 0;
});
// Whether the page asks the game to wait (a phone held sideways).
EM_JS(int, wc_page_sideways, (), {
    return Module.pageSideways && Module.pageSideways() ? 1 : 0;
});
// clang-format on

namespace eng {
namespace {

// Marks an entry of _fingers without a touch. Entries are freed but not erased, because an entry's
// index is the finger id the game sees.
constexpr long kFree = -1;
// Beyond twice the CSS pixels a phone's GPU fills a full-screen canvas too slowly for the game.
constexpr double kMaxPixelRatio = 2.0;

// Browser key codes to the front end's (printable keys are already their upper-case ASCII code).
int KeyFromBrowser(unsigned long code) {
    switch (code) {
        case 27:
            return Keys::Escape;
        case 13:
            return Keys::Enter;
        case 9:
            return Keys::Tab;
        case 8:
            return Keys::Backspace;
        case 37:
            return Keys::Left;
        case 38:
            return Keys::Up;
        case 39:
            return Keys::Right;
        case 40:
            return Keys::Down;
        // Browsers send code 16 for either shift key, so both arrive as LeftShift.
        case 16:
            return Keys::LeftShift;
        default:
            // Only these ranges match ASCII. The arrow codes 37 to 40 would be punctuation there,
            // which is why the switch handles them first.
            if (code == ' ' || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
                return static_cast<int>(code);
            // OnKey has to drop this value, since it uses the key as an index into keysDown.
            return -1;
    }
}

}  // namespace

std::unique_ptr<WebCanvasContext> WebCanvasContext::Create(const std::string& selector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Without alpha the canvas is opaque, so the page behind it does not show through what the
    // game draws.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    // The browser may discard the picture once it has been shown, so a frame cannot count on
    // finding the previous one in the buffer.
    attributes.preserveDrawingBuffer = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        Log::Error(fmt::format("Canvas: this browser gives no WebGL 2 context on {} (error {})", selector,
                               static_cast<int>(context)));
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<WebCanvasContext> self(new WebCanvasContext());
    self->_selector = selector;
    // Stored before anything else can fail: if MakeCurrent fails below, the destructor finds the
    // handle here and destroys the context.
    self->_context = static_cast<int>(context);
    self->_fingers.reserve(10);
    self->_pending.pointerEvents.reserve(32);
    self->_pendingKeys.reserve(16);
    if (!self->MakeCurrent()) return nullptr;
    // Replaces the initial 1 by 1 size, so the caller gets real framebuffer dimensions from the
    // start.
    self->UpdateSize();

    self->Listen(true);
    return self;
}

WebCanvasContext::~WebCanvasContext() {
    // The page holds a raw pointer to this object, so the callbacks must go before the object
    // does.
    Listen(false);
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

// Registers or removes the whole set of callbacks; Emscripten takes a null callback as removal. A
// handler added here is thereby also removed by the destructor.
void WebCanvasContext::Listen(bool on) {
    const char* canvas = _selector.c_str();
    void* data = on ? this : nullptr;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    // Returning true from a touch handler keeps the browser from scrolling, zooming and sending
    // the mouse events it makes up from touches.
    emscripten_set_touchstart_callback(canvas, data, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(canvas, data, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(canvas, data, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(canvas, data, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_mousedown_callback(canvas, data, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(canvas, data, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(canvas, data, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mouseleave_callback(canvas, data, EM_TRUE, on ? OnMouse : nullptr);
    // Keys are heard on the window because a canvas gets key events only while it has the focus.
    emscripten_set_keydown_callback(window, data, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_keyup_callback(window, data, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_blur_callback(window, data, EM_TRUE, on ? OnBlur : nullptr);
    emscripten_set_visibilitychange_callback(data, EM_TRUE, on ? OnVisibility : nullptr);
    emscripten_set_beforeunload_callback(data, on ? OnBeforeUnload : nullptr);
}

bool WebCanvasContext::MakeCurrent() {
    if (emscripten_webgl_make_context_current(_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::Error("Canvas: could not make the WebGL context current");
        return false;
    }
    return true;
}

// Works from CSS pixels to framebuffer pixels. A 390 by 844 canvas on a device with ratio 3 is
// clamped to ratio 2 and becomes 780 by 1688. The lower bounds of 1 keep a collapsed canvas from
// causing a division by zero here and in ToFramebuffer.
void WebCanvasContext::UpdateSize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(_selector.c_str(), &cssW, &cssH);
    _cssWidth = std::max(1.0, cssW);
    _cssHeight = std::max(1.0, cssH);
    _pixelRatio = static_cast<float>(std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio));
    const int w = std::max(1, static_cast<int>(std::lround(_cssWidth * _pixelRatio)));
    const int h = std::max(1, static_cast<int>(std::lround(_cssHeight * _pixelRatio)));
    double css[4] = {0, 0, 0, 0};
    wc_page_safe_area(css);
    const double toPixels = w / _cssWidth;
    // The page gives top, right, bottom, left, while the screen is given left, top, right, bottom.
    // With a width of 780 for 390 CSS pixels, a top inset of 47 becomes 94. This comes before the
    // early return because the insets can change while the size stays the same.
    Screen::SetSafeAreaInsets({static_cast<float>(css[3] * toPixels), static_cast<float>(css[0] * toPixels),
                               static_cast<float>(css[1] * toPixels), static_cast<float>(css[2] * toPixels)});
    // Setting a canvas's size clears it and reallocates its buffer even when the numbers are
    // equal, so this is done only on a real change.
    if (w == _width && h == _height) return;
    _width = w;
    _height = h;
    emscripten_set_canvas_element_size(_selector.c_str(), w, h);
}

// Scales to the framebuffer and turns y upward from the bottom edge. With 844 CSS pixels shown as
// 1688, cssY 0 gives 1688 and cssY 844 gives 0.
void WebCanvasContext::ToFramebuffer(double cssX, double cssY, float& x, float& y) const {
    x = static_cast<float>(cssX * _width / _cssWidth);
    y = static_cast<float>(_height - cssY * _height / _cssHeight);
}

void WebCanvasContext::PollEvents(FrameInput& input) {
    // The page's size follows the phone's rotation and the browser's bars.
    UpdateSize();
    // Being sideways has no callback here, so it is asked for on each poll, while _hidden keeps
    // what OnVisibility last set. It comes before the replay so that releases caused by a new
    // pause reach the game in this same poll.
    SetPaused(_hidden, wc_page_sideways() != 0);
    for (const PointerEvent& e : _pending.pointerEvents) {
        switch (e.type) {
            case PointerEvent::Type::Down:
                input.FingerDown(e.fingerId, e.x, e.y);
                break;
            case PointerEvent::Type::Move:
                input.FingerMove(e.fingerId, e.x, e.y);
                break;
            case PointerEvent::Type::Up:
                input.FingerUp(e.fingerId, e.x, e.y);
                break;
            case PointerEvent::Type::Cancel:
                input.FingerCancel(e.fingerId);
                break;
        }
    }
    _pending.pointerEvents.clear();
    // Changes are replayed in order instead of copying the final state, so a key pressed and
    // released between two polls still passes on both. _pending.keysDown is left alone, as it
    // tracks what is held across frames.
    for (const auto& [key, down] : _pendingKeys)
        input.SetKey(key, down);
    _pendingKeys.clear();
}

// Turns a browser touch identifier into a small finger id, the index in _fingers. With the mouse
// up, touches 5 and 6 get ids 0 and 1; when 5 lifts, the next touch gets 0 while 6 keeps 1.
// Without `create`, an unknown touch gives -1.
int WebCanvasContext::FingerFor(long browserId, bool create) {
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i] == browserId) return static_cast<int>(i);
    if (!create) return -1;
    // The lowest free id, so the first finger down is finger 0 like the mouse.
    for (size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i] == kFree && !(i == 0 && _mouseDown)) {
            _fingers[i] = browserId;
            return static_cast<int>(i);
        }
    }
    _fingers.push_back(browserId);
    return static_cast<int>(_fingers.size() - 1);
}

void WebCanvasContext::ReleaseFinger(long browserId) {
    const int finger = FingerFor(browserId, false);
    if (finger >= 0) _fingers[static_cast<size_t>(finger)] = kFree;
}

// Ends all held input as if the browser had reported it: cancels for fingers and mouse, releases
// for keys. The results wait in the queues for the next replay. Later moves or lifts of these
// touches find no finger id and are ignored.
void WebCanvasContext::ReleaseEverything() {
    for (size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingers[i] == kFree) continue;
        _fingers[i] = kFree;
        _pending.FingerCancel(static_cast<int>(i));
    }
    if (_mouseDown) _pending.FingerCancel(0);
    _mouseDown = false;
    // Must run before keysDown is reset, since those bits are the only record of which keys need a
    // release.
    for (int key = 0; key < Keys::Count; ++key)
        if (_pending.keysDown.test(static_cast<size_t>(key))) _pendingKeys.emplace_back(key, false);
    _pending.keysDown.reset();
}

int WebCanvasContext::OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* self = static_cast<WebCanvasContext*>(data);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change; handling them would repeat their
        // events.
        if (!t.isChanged) continue;
        float x = 0, y = 0;
        self->ToFramebuffer(static_cast<double>(t.targetX), static_cast<double>(t.targetY), x, y);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                self->_pending.FingerDown(self->FingerFor(t.identifier, true), x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: {
                const int finger = self->FingerFor(t.identifier, false);
                if (finger >= 0) self->_pending.FingerMove(finger, x, y);
                break;
            }
            case EMSCRIPTEN_EVENT_TOUCHEND: {
                // The id is looked up before ReleaseFinger frees it. A touch already dropped by
                // ReleaseEverything gives -1 and sends no second ending.
                const int finger = self->FingerFor(t.identifier, false);
                if (finger >= 0) self->_pending.FingerUp(finger, x, y);
                self->ReleaseFinger(t.identifier);
                break;
            }
            default: {
                const int finger = self->FingerFor(t.identifier, false);
                if (finger >= 0) self->_pending.FingerCancel(finger);
                self->ReleaseFinger(t.identifier);
                break;
            }
        }
    }
    return EM_TRUE;
}

int WebCanvasContext::OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* self = static_cast<WebCanvasContext*>(data);
    float x = 0, y = 0;
    self->ToFramebuffer(static_cast<double>(e->targetX), static_cast<double>(e->targetY), x, y);
    const bool fingerZeroTouching = !self->_fingers.empty() && self->_fingers[0] != kFree;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            // The mouse acts as finger 0, so a press is ignored while a touch has that id. Buttons
            // other than the main one are left to the browser.
            if (e->button != 0 || self->_mouseDown || fingerZeroTouching) return EM_FALSE;
            self->_mouseDown = true;
            self->_pending.FingerDown(0, x, y);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (self->_mouseDown) self->_pending.FingerMove(0, x, y);
            return EM_FALSE;
        default:  // up, or left the canvas while pressed
            if (!self->_mouseDown || (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button != 0)) return EM_FALSE;
            self->_mouseDown = false;
            self->_pending.FingerUp(0, x, y);
            return EM_TRUE;
    }
}

int WebCanvasContext::OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto* self = static_cast<WebCanvasContext*>(data);
    const int key = KeyFromBrowser(e->keyCode);
    if (key < 0) return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // A held key repeats its keydown; only the first one is queued.
    if (e->repeat && down) return EM_TRUE;
    self->_pending.keysDown.set(static_cast<size_t>(key), down);
    self->_pendingKeys.emplace_back(key, down);
    // The page must not scroll on arrows or space; other keys keep their browser meaning.
    return key == Keys::Space || (key >= Keys::Right && key <= Keys::Up) ? EM_TRUE : EM_FALSE;
}

int WebCanvasContext::OnBlur(int, const EmscriptenFocusEvent*, void* data) {
    // Releases go to whatever has focus now; without this, keys and fingers would stay held.
    static_cast<WebCanvasContext*>(data)->ReleaseEverything();
    return EM_FALSE;
}

void WebCanvasContext::SetPaused(bool hidden, bool sideways) {
    // Taken before the fields change, because only a change of the combined state is reported. If
    // a hidden tab is also turned sideways, nothing is sent, and the resume comes only when both
    // have ended.
    const bool was = paused();
    _hidden = hidden;
    _sideways = sideways;
    if (paused() == was) return;
    if (paused()) ReleaseEverything();
    if (_listener != nullptr) _listener->OnPlatformPause(paused());
    if (onPausedChanged) onPausedChanged(paused());
}

int WebCanvasContext::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    auto* self = static_cast<WebCanvasContext*>(data);
    // Acts at once instead of waiting for PollEvents, since browsers stop animation frames in a
    // hidden tab.
    self->SetPaused(e->hidden != 0, self->_sideways);
    return EM_FALSE;
}

const char* WebCanvasContext::OnBeforeUnload(int, const void*, void* data) {
    auto* self = static_cast<WebCanvasContext*>(data);
    if (self->onPageLeaving) self->onPageLeaving();
    // No question to the player: the progress is already kept.
    return nullptr;
}

}  // namespace eng
