#pragma once
// What the platform saw during one frame: mouse button 0 as a pointer (finger
// 0), the fingers of a touch screen, the movement keys as axes, Escape, and
// the keys held down. Neutral on purpose:
// the front end's input hook turns it into touches and joystick axes.
#include <bitset>
#include <vector>

namespace eng {

// Key codes follow GLFW's numbering: printable keys are their upper-case
// ASCII code ('W', ' ', '1'); the named keys below keep GLFW's values.
namespace Keys {
constexpr int Space = 32;
constexpr int Escape = 256;
constexpr int Enter = 257;
constexpr int Tab = 258;
constexpr int Backspace = 259;
constexpr int Right = 262;
constexpr int Left = 263;
constexpr int Down = 264;
constexpr int Up = 265;
constexpr int F1 = 290;
constexpr int LeftShift = 340;
constexpr int Count = 349;  // one past the last code
}  // namespace Keys

struct PointerEvent {
    // Cancel: the platform took the finger away (no click may follow).
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Down;
    // Framebuffer pixels, origin at the bottom left.
    float x = 0;
    float y = 0;
    int fingerId = 0;  // the mouse is finger 0
};

struct FrameInput {
    // Button 0 presses, moves while pressed, and releases, and the fingers'
    // events, in order.
    std::vector<PointerEvent> pointerEvents;
    // The pointer's state at the end of the frame (framebuffer pixels, bottom-left origin).
    bool pointerHeld = false;
    float pointerX = 0;
    float pointerY = 0;
    // WASD and the arrow keys combined, each clamped to -1..1 (+h right, +v up).
    float horizontal = 0;
    float vertical = 0;
    // Escape went down during this frame.
    bool escapePressed = false;
    std::bitset<Keys::Count> keysDown;
    std::bitset<Keys::Count> keysPressed;  // went down during this frame

    // Starts a frame: drops the per-frame events, keeps what is held (no allocation).
    void BeginFrame();
    // Records a key change (codes outside 0..Keys::Count-1 are ignored) and refreshes the axes.
    void SetKey(int key, bool down);
    // Recomputes horizontal/vertical from keysDown.
    void UpdateAxes();
    bool KeyDown(int key) const;
    bool KeyPressed(int key) const;
    // Button 0 changes and moves; a move while the button is up only updates the position.
    void PointerPress(float x, float y);
    void PointerMove(float x, float y);
    void PointerRelease(float x, float y);
    // A touch screen's fingers. A move replaces that finger's previous move of
    // the frame when nothing else of that finger came between.
    void FingerDown(int fingerId, float x, float y);
    void FingerMove(int fingerId, float x, float y);
    void FingerUp(int fingerId, float x, float y);
    void FingerCancel(int fingerId);
};

}  // namespace eng
