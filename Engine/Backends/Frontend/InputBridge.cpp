/*
 * Replays the frame's pointer events into the input system in their recorded order, then sets the
 * axes, then the state of a fixed list of keys. Nothing is kept between calls.
 */
#include "Engine/Backends/Frontend/InputBridge.h"

#include "Engine/Backends/Frontend/FrameInput.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/Key.h"

namespace eng {
namespace {

struct KeyMapping {
    int platform;
    Key key;
};

// Only keys with a row here are passed on, so a further key needs its pair added.
constexpr KeyMapping kKeys[] = {
    {Keys::Escape, Key::Escape},
    {Keys::Space, Key::Space},
    {Keys::Enter, Key::Return},
    {Keys::Tab, Key::Tab},
    {Keys::Backspace, Key::Backspace},
    {Keys::Up, Key::Up},
    {Keys::Down, Key::Down},
    {Keys::Left, Key::Left},
    {Keys::Right, Key::Right},
    {'W', Key::W},
    {'A', Key::A},
    {'S', Key::S},
    {'D', Key::D},
    {'E', Key::E},
    {'Q', Key::Q},
};

}  // namespace

void FeedFrameInput(const FrameInput& frame, InputSystem& input, bool movementKeys) {
    for (const PointerEvent& e : frame.pointerEvents) {
        const Vector2 position(e.x, e.y);
        switch (e.type) {
            case PointerEvent::Type::Down:
                input.PressPointer(e.fingerId, position);
                break;
            case PointerEvent::Type::Move:
                input.MovePointer(e.fingerId, position);
                break;
            case PointerEvent::Type::Up:
                input.ReleasePointer(e.fingerId, position);
                break;
            case PointerEvent::Type::Cancel:
                input.CancelPointer(e.fingerId);
                break;
        }
    }
    if (movementKeys) input.SetKeyboardAxes(frame.horizontal, frame.vertical);
    // Every listed key is sent each frame, whether down or up, so a release needs no event of its
    // own.
    for (const KeyMapping& k : kKeys)
        input.SetKey(k.key, frame.KeyDown(k.platform));
}

}  // namespace eng
