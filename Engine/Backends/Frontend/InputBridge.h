#pragma once
// Turns what the window saw in a frame into the engine's input: mouse button 0
// becomes finger 0, a touch screen's fingers keep their ids, the movement keys
// become the keyboard axes, and the keys
// the game reads are passed on.
namespace eng {

struct FrameInput;
class InputSystem;

// Queues this frame's pointer events and key states on `input` (published at the next BeginFrame).
// Without `movementKeys` the keyboard axes are left to someone else (the autoplay bot steers them).
void FeedFrameInput(const FrameInput& frame, InputSystem& input, bool movementKeys = true);

}  // namespace eng
