/*
 * Collects key, mouse and touch input into state that can be read once per frame. Held keys, axes
 * and the pointer position last until changed, while presses and queued events last one frame.
 * BeginFrame therefore has to run before a frame's new input arrives, or it would wipe that input.
 */
#include "Engine/Backends/Frontend/FrameInput.h"

#include <algorithm>

namespace eng {

void FrameInput::BeginFrame() {
    pointerEvents.clear();
    escapePressed = false;
    keysPressed.reset();
}

void FrameInput::SetKey(int key, bool down) {
    if (key < 0 || key >= Keys::Count) return;
    // Only the change from up to down counts as a press, so key repeat adds none. A key pressed
    // and released within one frame still shows as pressed.
    if (down && !keysDown.test(key)) {
        keysPressed.set(key);
        if (key == Keys::Escape) escapePressed = true;
    }
    keysDown.set(key, down);
    UpdateAxes();
}

void FrameInput::UpdateAxes() {
    auto held = [this](int a, int b) { return keysDown.test(a) || keysDown.test(b); };
    // Opposite keys cancel; WASD and the arrows for the same direction count once.
    const float h = (held('D', Keys::Right) ? 1.0f : 0.0f) - (held('A', Keys::Left) ? 1.0f : 0.0f);
    const float v = (held('W', Keys::Up) ? 1.0f : 0.0f) - (held('S', Keys::Down) ? 1.0f : 0.0f);
    horizontal = std::clamp(h, -1.0f, 1.0f);
    vertical = std::clamp(v, -1.0f, 1.0f);
}

bool FrameInput::KeyDown(int key) const {
    return key >= 0 && key < Keys::Count && keysDown.test(key);
}

bool FrameInput::KeyPressed(int key) const {
    return key >= 0 && key < Keys::Count && keysPressed.test(key);
}

void FrameInput::PointerPress(float x, float y) {
    pointerHeld = true;
    pointerX = x;
    pointerY = y;
    pointerEvents.push_back({PointerEvent::Type::Down, x, y});
}

void FrameInput::PointerMove(float x, float y) {
    pointerX = x;
    pointerY = y;
    // Without a button held the position is still tracked, but no event is queued.
    if (!pointerHeld) return;
    // Many cursor events arrive per frame; only the latest position of a drag matters.
    if (!pointerEvents.empty() && pointerEvents.back().type == PointerEvent::Type::Move) {
        pointerEvents.back().x = x;
        pointerEvents.back().y = y;
        return;
    }
    pointerEvents.push_back({PointerEvent::Type::Move, x, y});
}

void FrameInput::FingerDown(int fingerId, float x, float y) {
    pointerEvents.push_back({PointerEvent::Type::Down, x, y, fingerId});
}

void FrameInput::FingerMove(int fingerId, float x, float y) {
    // Looks for this finger's latest event, since other fingers' events may lie between. If it is
    // a Move, it is updated in place: moves of fingers 1, 2, 1 leave two events. Anything else
    // ends the search, so a Move never slips in ahead of its Down.
    for (auto it = pointerEvents.rbegin(); it != pointerEvents.rend(); ++it) {
        if (it->fingerId != fingerId) continue;
        if (it->type == PointerEvent::Type::Move) {
            it->x = x;
            it->y = y;
            return;
        }
        break;
    }
    pointerEvents.push_back({PointerEvent::Type::Move, x, y, fingerId});
}

void FrameInput::FingerUp(int fingerId, float x, float y) {
    pointerEvents.push_back({PointerEvent::Type::Up, x, y, fingerId});
}

void FrameInput::FingerCancel(int fingerId) {
    // The zeros are placeholders, since a cancel is given no position.
    pointerEvents.push_back({PointerEvent::Type::Cancel, 0, 0, fingerId});
}

void FrameInput::PointerRelease(float x, float y) {
    // A release without a press is dropped, so no Up is queued without a Down before it.
    if (!pointerHeld) return;
    pointerHeld = false;
    pointerX = x;
    pointerY = y;
    pointerEvents.push_back({PointerEvent::Type::Up, x, y});
}

}  // namespace eng
