#pragma once
// Option enums shared by tweens and the manager that makes them.
#include <cstdint>

namespace eng {

// How a tween with several loops starts each new loop.
enum class LoopType : uint8_t {
    Restart,      // from the start value again
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop continues from where the last one ended (moves, scales, values, turns)
};

// How a rotation tween reaches its Euler target.
enum class RotateMode : uint8_t {
    Fast,           // the shortest way (at most 180 degrees)
    FastBeyond360,  // the Euler angles are interpolated as numbers, so 360 is a full turn
    LocalAxisAdd,   // the value is added about the object's own axes (a turn by, not to)
    WorldAxisAdd,   // the value is added about the world (or, for local tweens, the parent's) axes
};

}  // namespace eng
