#pragma once
// Internal to the tween module: the pooled state of one tween or sequence, and the maths that
// reads start values and applies progress. Include only from Engine/Tween/*.cpp.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenOptions.h"

namespace eng {

class RandomSource;

namespace detail {

enum class TweenKind : uint8_t {
    Move,
    Jump,
    Rotate,
    Scale,
    PunchPosition,
    PunchScale,
    PunchRotation,
    ShakePosition,
    ShakeRotation,
    Value,
    Sequence,
};

enum class SlotState : uint8_t { Free, Live, Dead };

// Up to four floats: the common carrier of generic float, Vector2, Vector3 and Color values.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

struct SequencePiece {
    double start = 0;
    double end = 0;
    uint32_t index = 0;              // the piece's record (tweens only)
    std::function<void()> callback;  // set for callback pieces
    bool done = false;               // finished (or fired) in the current loop
};

inline constexpr uint32_t kNoRecord = UINT32_MAX;

struct TweenRecord {
    uint32_t generation = 1;
    SlotState state = SlotState::Free;
    TweenKind kind = TweenKind::Move;

    // Timing.
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool started = false;
    bool paused = false;
    bool relative = false;
    bool unscaled = false;
    bool sequenced = false;  // owned by a sequence, which drives it
    bool hasTarget = false;
    bool targetIsTransform = false;  // the target is the animated transform: one liveness check serves both
    bool hasId = false;
    int loops = 1;      // < 0: endless
    int loopIndex = 0;  // sequences: the loop last evaluated
    int id = 0;
    float duration = 0;
    float delay = 0;
    float delayLeft = 0;
    double elapsed = 0;  // since the delay ended
    uint32_t parent = kNoRecord;
    uint64_t serial = 0;  // order of making: the order of the active list

    // What is animated.
    Ref<Transform> transform;
    Ref<Object> target;
    const GameObject* targetOwner = nullptr;  // the target's object when it is a component
    bool local = false;
    uint8_t axisMask = 7;  // x = 1, y = 2, z = 4 (moves and scales)
    RotateMode rotateMode = RotateMode::Fast;
    bool quaternionEnd = false;

    // Values. `value` is what the caller gave (end value, punch, or shake strength).
    Vector3 value;
    Quaternion valueRotation;
    Vector3 from, to;
    Quaternion rotationFrom, rotationTo;
    float power = 0;
    int jumps = 1;
    int vibrato = 10;
    float elasticity = 1;
    float randomness = 90;
    bool fadeOut = true;
    bool snapping = false;
    uint32_t seed = 0;
    int shakeIndex = 0;  // the shake waypoint whose direction is cached (0: none)
    Vector3 shakeDirection;

    // Generic values: the caller's accessors of the value's own type (valueSize floats), kept as
    // given, so a tween adds no wrapper of its own to allocate.
    int valueSize = 0;
    TweenValue valueFrom, valueTo, valueEnd;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vector2()> getVector2;
    std::function<void(Vector2)> setVector2;
    std::function<Vector3()> getVector3;
    std::function<void(Vector3)> setVector3;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;

    std::function<void()> onComplete;

    // Sequences.
    std::vector<SequencePiece> pieces;
    double sequenceDuration = 0;
    double lastPieceStart = 0;

    bool isTransformKind() const { return kind != TweenKind::Value && kind != TweenKind::Sequence; }
    // One loop, without the delay.
    double loopDuration() const { return kind == TweenKind::Sequence ? sequenceDuration : duration; }
};

// Every record ever made (a deque keeps references stable while callbacks add more), the free
// slots, and the top-level tweens in the order they were made.
struct TweenStore {
    struct Entry {
        uint32_t index;
        uint32_t generation;
    };
    std::deque<TweenRecord> records;
    std::vector<uint32_t> freeSlots;
    std::vector<Entry> active;
    bool needsCompact = false;  // something ended or joined a sequence since the last compaction
    uint64_t nextSerial = 0;

    // The top-level tweens and sequences that may match a target, by the target's reference slot
    // (and, for a component, also under its object's), so Kill(target) and IsTweening(target) read
    // a short list instead of every live tween. Entries of ended tweens and of destroyed targets
    // are dropped as the lists are read and added to; the lists keep their room.
    struct KeyedEntry {
        uint32_t index;
        uint32_t generation;
        uint32_t keyGeneration;  // the target's reference generation when listed
    };
    std::vector<std::vector<KeyedEntry>> byTarget;
    // The candidates of one Kill, per nesting depth (completion actions may kill again).
    std::deque<std::vector<Entry>> candidates;  // a deque: a deeper Kill keeps the outer list in place
    size_t killDepth = 0;
};

// The transform (and target) still exist.
bool TargetsAlive(const TweenRecord& r);
// Reads the start value (and draws a shake's seed); marks the record started.
void CaptureStart(TweenRecord& r, RandomSource& random);
// Applies loop `loop` at linear progress t in [0, 1] of that loop. Not for sequences.
void ApplyProgress(TweenRecord& r, int loop, float t);
// A generic value through its accessors (zero, or nothing, where they are unset).
TweenValue ReadValue(const TweenRecord& r);
void WriteValue(const TweenRecord& r, const TweenValue& v);
// Drops the accessors (a freed record).
void ClearValueAccess(TweenRecord& r);

}  // namespace detail
}  // namespace eng
