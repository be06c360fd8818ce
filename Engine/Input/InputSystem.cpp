/*
 * Gathers raw pointer and key events in queues and turns them, once per frame, into state that
 * holds until the next publication. Injection calls change just the queues and the pending axes;
 * BeginFrame replays the queues into finger and key state and rebuilds the touch list that the
 * queries read. A finger or key goes down or up at most once per frame, and its later events are
 * carried over in order. Mouse queries are a view of finger 0's touch.
 */
#include "Engine/Input/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float ClampAxis(float value) {
    // Tested first because std::clamp lets NaN through. Infinity also reads as 0, not as full
    // deflection.
    if (!std::isfinite(value)) return 0.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

bool IsFinite(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Returns -1 for Key::Count and for values cast from outside the enum, so the result can guard the
// per-key arrays.
int KeyIndex(Key key) {
    const int index = static_cast<int>(key);
    return index >= 0 && index < static_cast<int>(Key::Count) ? index : -1;
}

}  // namespace

InputSystem::InputSystem(Scene& scene) : _scene(scene) {
    // Reserved once so that publishing a frame never allocates in steady play.
    _pointerQueue.reserve(64);
    // Publishing swaps each queue with its carry buffer, so both need the same capacity.
    _pointerCarry.reserve(64);
    _fingers.reserve(10);
    _fingersDoneThisFrame.reserve(10);
    _touches.reserve(10);
    _keyQueue.reserve(32);
    _keyCarry.reserve(32);
}

InputSystem::~InputSystem() = default;

void InputSystem::BeginFrame() {
    (void)_scene;
    PublishPointers();
    PublishKeys();
    // Axes are levels, not events: the last value set before the frame wins, and it stays until it
    // is set again.
    _horizontal = _pendingHorizontal;
    _vertical = _pendingVertical;
}

// The pointer goes stale when _fingers grows or shrinks, so it is looked up anew for each event.
InputSystem::Finger* InputSystem::FindFinger(int fingerId) {
    for (Finger& f : _fingers)
        if (f.id == fingerId) return &f;
    return nullptr;
}

// Replays the queue in three steps: retire old fingers, apply events, build _touches. For a tap
// queued as Press, Release, frame 1 shows Began and carries the Release, frame 2 shows Ended, and
// frame 3 drops the finger. Retiring comes first so that a carried Press with the same id starts a
// new touch.
void InputSystem::PublishPointers() {
    // Fingers that ended on the previous frame are gone now.
    std::erase_if(_fingers, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    });
    for (Finger& f : _fingers) {
        // Taken before any event is applied, so the delta covers exactly this frame's movement.
        // Stationary is provisional and may become Moved, Ended or Canceled below.
        f.frameStart = f.position;
        f.phase = TouchPhase::Stationary;
    }

    // Events are consumed in order. Once a finger began or ended on this frame,
    // its later events wait for the next frame, so no phase is ever skipped.
    _fingersDoneThisFrame.clear();
    _pointerCarry.clear();
    for (const PointerEvent& ev : _pointerQueue) {
        const bool done = std::find(_fingersDoneThisFrame.begin(), _fingersDoneThisFrame.end(),
                                    ev.fingerId) != _fingersDoneThisFrame.end();
        if (done) {
            _pointerCarry.push_back(ev);
            continue;
        }
        Finger* f = FindFinger(ev.fingerId);
        switch (ev.kind) {
            case EventKind::Press:
                if (f == nullptr) {
                    _fingers.push_back({ev.fingerId, ev.position, ev.position, TouchPhase::Began});
                    _fingersDoneThisFrame.push_back(ev.fingerId);
                } else {
                    f->position = ev.position;  // a repeated press is a move
                }
                break;
            case EventKind::Move:
                // A move without a press is dropped, so a hovering mouse creates no touch and
                // leaves _mousePosition alone.
                if (f != nullptr) f->position = ev.position;
                break;
            case EventKind::Release:
            case EventKind::Cancel:
                if (f != nullptr) {
                    // A cancel carries no real position, so the finger keeps its last one.
                    if (ev.kind == EventKind::Release) f->position = ev.position;
                    f->phase = ev.kind == EventKind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
                    _fingersDoneThisFrame.push_back(ev.fingerId);
                }
                break;
        }
    }
    // Carried events become the front of the next queue. Events injected later are appended behind
    // them, which keeps each finger's order.
    std::swap(_pointerQueue, _pointerCarry);
    _pointerCarry.clear();

    _touches.clear();
    for (Finger& f : _fingers) {
        // Only Stationary is upgraded: Began, Ended and Canceled must survive even if the finger
        // also moved. A new finger has zero delta, since its frameStart equals its position.
        if (f.phase == TouchPhase::Stationary && f.position != f.frameStart) f.phase = TouchPhase::Moved;
        _touches.push_back({f.id, f.position, f.position - f.frameStart, f.phase});
        // Not reset when finger 0 goes away, so the last position stays readable between clicks.
        if (f.id == 0) _mousePosition = f.position;
    }
}

// Applies at most one change per key and frame. If a released key gets down, up, down in one
// batch, the three changes appear on three successive frames.
void InputSystem::PublishKeys() {
    std::fill(std::begin(_keyDown), std::end(_keyDown), false);
    std::fill(std::begin(_keyUp), std::end(_keyUp), false);
    bool done[kKeyCount] = {};
    _keyCarry.clear();
    for (const KeyEvent& ev : _keyQueue) {
        // Indexing needs no range check here because SetKey queues valid keys only.
        const int k = static_cast<int>(ev.key);
        if (done[k]) {
            _keyCarry.push_back(ev);
            continue;
        }
        // The key is not marked done, so a real change later in the batch can still take effect
        // this frame.
        if (ev.down == _keyHeld[k]) continue;  // repeated state: nothing changes
        _keyHeld[k] = ev.down;
        (ev.down ? _keyDown : _keyUp)[k] = true;
        done[k] = true;
    }
    std::swap(_keyQueue, _keyCarry);
    _keyCarry.clear();
}

// The reference points into _touches, which the next BeginFrame rebuilds, so it must not be kept
// across frames.
const Touch& InputSystem::GetTouch(int index) const {
    static const Touch kNone{};
    if (index < 0 || index >= touchCount()) return kNone;
    return _touches[static_cast<size_t>(index)];
}

// Ids are unique in the list, because a press of a known finger does not add a second one. The
// pointer lasts until the next BeginFrame.
const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

float InputSystem::GetAxisRaw(std::string_view axisName) const {
    if (axisName == "Horizontal") return _horizontal;
    if (axisName == "Vertical") return _vertical;
    return 0.0f;
}

bool InputSystem::GetKey(Key key) const {
    const int k = KeyIndex(key);
    return k >= 0 && _keyHeld[k];
}

bool InputSystem::GetKeyDown(Key key) const {
    const int k = KeyIndex(key);
    return k >= 0 && _keyDown[k];
}

bool InputSystem::GetKeyUp(Key key) const {
    const int k = KeyIndex(key);
    return k >= 0 && _keyUp[k];
}

bool InputSystem::GetMouseButton(int button) const {
    if (button != 0) return false;
    const Touch* t = FindTouch(0);
    // An ended touch stays listed for one frame, so its phase must be checked for the button to
    // read as up on that frame.
    return t != nullptr && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool InputSystem::GetMouseButtonDown(int button) const {
    if (button != 0) return false;
    const Touch* t = FindTouch(0);
    return t != nullptr && t->phase == TouchPhase::Began;
}

bool InputSystem::GetMouseButtonUp(int button) const {
    if (button != 0) return false;
    const Touch* t = FindTouch(0);
    // A cancelled touch counts as up too; only the touch's phase tells it from a real release.
    return t != nullptr && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

void InputSystem::Queue(EventKind kind, int fingerId, Vector2 position) {
    if (!IsFinite(position)) return;
    // Consecutive moves of one finger collapse into the last, which keeps the
    // queue short however often the platform reports motion.
    if (kind == EventKind::Move) {
        // Searches backwards for this finger's newest event, skipping other fingers. If that is a
        // press or release, the move is appended instead, since merging past it would change the
        // order.
        for (auto it = _pointerQueue.rbegin(); it != _pointerQueue.rend(); ++it) {
            if (it->fingerId != fingerId) continue;
            if (it->kind == EventKind::Move) {
                it->position = position;
                return;
            }
            break;
        }
    }
    _pointerQueue.push_back({kind, fingerId, position});
}

void InputSystem::PressPointer(int fingerId, Vector2 position) {
    Queue(EventKind::Press, fingerId, position);
}
void InputSystem::MovePointer(int fingerId, Vector2 position) {
    Queue(EventKind::Move, fingerId, position);
}
void InputSystem::ReleasePointer(int fingerId, Vector2 position) {
    Queue(EventKind::Release, fingerId, position);
}
void InputSystem::CancelPointer(int fingerId) {
    Queue(EventKind::Cancel, fingerId, Vector2{});
}

// Some fingers may get two cancels, or one after their release. PublishPointers ignores a cancel
// for a finger that is not down.
void InputSystem::CancelAllPointers() {
    // Fingers already down, then fingers whose press is still queued.
    for (const Finger& f : _fingers)
        CancelPointer(f.id);
    // CancelPointer appends to the queue being read. Indexing survives a reallocation, and the
    // size taken beforehand keeps the loop off the new entries.
    for (size_t i = 0, n = _pointerQueue.size(); i < n; ++i)
        if (_pointerQueue[i].kind == EventKind::Press) CancelPointer(_pointerQueue[i].fingerId);
}

void InputSystem::Tap(int fingerId, Vector2 position) {
    PressPointer(fingerId, position);
    ReleasePointer(fingerId, position);
}

void InputSystem::SetKeyboardAxes(float horizontal, float vertical) {
    _pendingHorizontal = ClampAxis(horizontal);
    _pendingVertical = ClampAxis(vertical);
}

void InputSystem::SetKey(Key key, bool down) {
    if (KeyIndex(key) < 0) return;
    // Key repeat sends the same state again and again; keep only changes.
    for (auto it = _keyQueue.rbegin(); it != _keyQueue.rend(); ++it) {
        // Compares with this key's newest queued event only. With none queued, a repeat of the
        // held state is stored and later dropped by PublishKeys.
        if (it->key != key) continue;
        if (it->down == down) return;
        break;
    }
    _keyQueue.push_back({key, down});
}

}  // namespace eng
