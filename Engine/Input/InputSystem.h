#pragma once
// Touches, keys and keyboard axes of the frame. The front end (and tests)
// inject raw events at any time; BeginFrame publishes them once per frame, so
// every reader in a frame sees the same input. Mouse presses arrive as finger 0.
//
// Publishing keeps every event: a press and a release that arrive between two
// frames are seen as a Began touch on one frame and an Ended touch on the next
// (the same for key down and key up), so a quick tap is never lost.
#include <string_view>
#include <vector>

#include "Engine/Input/Key.h"
#include "Engine/Input/Touch.h"

namespace eng {

class Scene;

class InputSystem {
public:
    explicit InputSystem(Scene& scene);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Publishes the input gathered since the last frame (Scene::Step, phase 4).
    void BeginFrame();

    // --- Reading: this frame's published input -----------------------------
    // Touches in the order their fingers went down.
    int touchCount() const { return static_cast<int>(_touches.size()); }
    // An out-of-range index yields a Canceled touch with fingerId -1.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return _touches; }
    // The touch of that finger this frame, or null.
    const Touch* FindTouch(int fingerId) const;

    // "Horizontal" and "Vertical": the keyboard axes in -1..1; other names 0.
    float GetAxisRaw(std::string_view axisName) const;
    float GetAxis(std::string_view axisName) const { return GetAxisRaw(axisName); }

    bool GetKey(Key key) const;      // held this frame
    bool GetKeyDown(Key key) const;  // went down since the last frame
    bool GetKeyUp(Key key) const;    // went up since the last frame

    // Button 0 is finger 0 (the mouse on the desktop); other buttons read false.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Finger 0's last known position, pixels from the bottom left.
    Vector2 mousePosition() const { return _mousePosition; }

    // --- Injection (front end, tests): queued until the next BeginFrame ------
    // Positions in pixels with the origin at the bottom left.
    void PressPointer(int fingerId, Vector2 position);
    void MovePointer(int fingerId, Vector2 position);
    void ReleasePointer(int fingerId, Vector2 position);
    // The platform took the finger away (no click may follow).
    void CancelPointer(int fingerId);
    // Cancels every finger that is down or about to be (focus lost, pause).
    void CancelAllPointers();
    // Press then release at one point.
    void Tap(int fingerId, Vector2 position);
    // WASD/arrow axes, each clamped to -1..1; visible from the next BeginFrame.
    void SetKeyboardAxes(float horizontal, float vertical);
    void SetKey(Key key, bool down);

private:
    enum class EventKind { Press, Move, Release, Cancel };
    struct PointerEvent {
        EventKind kind;
        int fingerId;
        Vector2 position;
    };
    struct Finger {
        int id;
        Vector2 position;
        Vector2 frameStart;
        TouchPhase phase;
    };
    struct KeyEvent {
        Key key;
        bool down;
    };
    static constexpr int kKeyCount = static_cast<int>(Key::Count);

    void Queue(EventKind kind, int fingerId, Vector2 position);
    Finger* FindFinger(int fingerId);
    void PublishPointers();
    void PublishKeys();

    Scene& _scene;
    std::vector<PointerEvent> _pointerQueue;
    std::vector<PointerEvent> _pointerCarry;
    std::vector<Finger> _fingers;
    std::vector<int> _fingersDoneThisFrame;
    std::vector<Touch> _touches;
    std::vector<KeyEvent> _keyQueue;
    std::vector<KeyEvent> _keyCarry;
    bool _keyHeld[kKeyCount] = {};
    bool _keyDown[kKeyCount] = {};
    bool _keyUp[kKeyCount] = {};
    float _pendingHorizontal = 0;
    float _pendingVertical = 0;
    float _horizontal = 0;
    float _vertical = 0;
    Vector2 _mousePosition;
};

}  // namespace eng
