/*
 * Owns the tween records, advances them each frame, and makes, groups, finds and kills them. The
 * making calls fill a pooled record and return a handle of slot index and generation. Update steps
 * the records in the active list; the pieces of a sequence are skipped there and run by their
 * sequence through RunPieces. Ending has two stages: End marks a record Dead at once, and Compact
 * frees its slot at the end of an Update, so a record reference held across a callback still means
 * the same tween. Lists per target object spare Kill and IsTweening a walk over the whole active
 * list.
 */
#include "Engine/Tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenRecord.h"

namespace eng {

using detail::kNoRecord;
using detail::SequencePiece;
using detail::SlotState;
using detail::TweenKind;
using detail::TweenRecord;
using detail::TweenValue;

namespace {

const GameObject* AsGameObject(const Object* target) {
    return dynamic_cast<const GameObject*>(target);
}

// The timeline position of a sequence after its ease.
double EasedLocal(const TweenRecord& s, double local, double length) {
    // The length check guards the division. An ease that maps 0.5 to 0.25 turns 1 s of a 2 s
    // timeline into 0.5 s; one that overshoots can return a time outside the timeline.
    if (length <= 0 || s.ease == Ease::Linear) return local;
    return static_cast<double>(Evaluate(s.ease, static_cast<float>(local / length))) * length;
}

// Pieces stay ordered by start time (ties in the order added), so a frame that passes several of
// them, or a Complete(), runs them in timeline order and a later piece wins over an earlier one.
void InsertByStart(TweenRecord& s, SequencePiece&& piece) {
    // upper_bound gives the place after equal starts: with starts 0, 1 and 1, a new piece at 1
    // goes last.
    auto at = std::upper_bound(s.pieces.begin(), s.pieces.end(), piece.start,
                               [](double start, const SequencePiece& p) { return start < p.start; });
    s.pieces.insert(at, std::move(piece));
}

}  // namespace

TweenManager::TweenManager(Scene& scene) : _scene(scene), _store(std::make_unique<detail::TweenStore>()) {}

// Defaulted here, where detail::TweenStore is a complete type, as unique_ptr needs in order to
// delete it.
TweenManager::~TweenManager() = default;

// ---------------------------------------------------------------------------------------------
// Pool

TweenRecord& TweenManager::At(uint32_t index) const {
    // The index is not checked. Callers keep the reference across callbacks that may allocate new
    // tweens, so the records container must leave its elements in place when it grows.
    return _store->records[index];
}

TweenRecord* TweenManager::Find(uint32_t index, uint32_t generation) const {
    if (index >= _store->records.size()) return nullptr;
    TweenRecord& r = _store->records[index];
    // A Dead record is still returned until Compact frees it, so callers that need a running tween
    // must test for Live themselves.
    return r.generation == generation && r.state != SlotState::Free ? &r : nullptr;
}

uint32_t TweenManager::Allocate() {
    uint32_t index;
    if (!_store->freeSlots.empty()) {
        index = _store->freeSlots.back();
        _store->freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(_store->records.size());
        _store->records.emplace_back();
        // Room for every slot to come back, so ending tweens during a frame never allocates.
        auto& freeSlots = _store->freeSlots;
        if (freeSlots.capacity() < _store->records.size())
            freeSlots.reserve(std::max<size_t>(64, _store->records.size() * 2));
    }
    TweenRecord& r = At(index);
    // The generation has to survive the reset below; starting it over would let handles from the
    // slot's earlier lives match again.
    const uint32_t generation = r.generation;
    // The slot's piece list keeps its room (a slot used for a sequence before reuses it).
    std::vector<SequencePiece> pieces = std::move(r.pieces);
    pieces.clear();
    r = TweenRecord{};
    r.pieces = std::move(pieces);
    r.generation = generation;
    r.state = SlotState::Live;
    // Slots are reused out of order, so this rising number is what tells which tween was made
    // first.
    r.serial = ++_store->nextSerial;
    _store->active.push_back({index, generation});
    return index;
}

Tween TweenManager::Handle(uint32_t index) const {
    return Tween(const_cast<TweenManager*>(this), index, At(index).generation);
}

// Ends pieces along with their sequence, nested ones included. The early return makes a second
// call harmless, and no completion action runs from here.
void TweenManager::End(TweenRecord& r) {
    if (r.state != SlotState::Live) return;
    r.state = SlotState::Dead;
    _store->needsCompact = true;
    for (const SequencePiece& piece : r.pieces)
        if (piece.index != kNoRecord) End(At(piece.index));
}

// Pieces are freed through their sequence, since Compact passes over sequenced records. The list
// of pieces must still be intact at this point and is cleared only afterwards.
void TweenManager::Free(uint32_t index) {
    TweenRecord& r = At(index);
    if (r.state == SlotState::Free) return;
    for (const SequencePiece& piece : r.pieces)
        if (piece.index != kNoRecord) Free(piece.index);
    r.pieces.clear();
    ClearValueAccess(r);
    r.onComplete = nullptr;
    r.state = SlotState::Free;
    r.sequenced = false;
    // Raising the generation is what turns the outstanding handles and list entries stale. On
    // wrap-around 0 is left out, as it is the generation of a default-made handle.
    ++r.generation;
    if (r.generation == 0) r.generation = 1;
    _store->freeSlots.push_back(index);
}

// Frees what ended. Records are released only here, after the frame's callbacks have returned, so a
// callback that kills its own tween never destroys the function it is running in.
void TweenManager::Compact() {
    if (!_store->needsCompact) return;
    _store->needsCompact = false;
    auto& active = _store->active;
    size_t out = 0;
    for (size_t i = 0; i < active.size(); ++i) {
        const detail::TweenStore::Entry e = active[i];
        TweenRecord& r = At(e.index);
        // Dropping a sequenced entry loses nothing, because its sequence keeps the index in its
        // pieces.
        if (r.generation != e.generation || r.sequenced) continue;  // reused, or owned by a sequence
        if (r.state == SlotState::Live) {
            // Survivors slide down in place and keep their order, so tweens continue to be updated
            // in the order they were made.
            active[out++] = e;
        } else if (r.state == SlotState::Dead) {
            Free(e.index);
        }
    }
    active.resize(out);
}

// ---------------------------------------------------------------------------------------------
// Frame

void TweenManager::Update(float dt, float unscaledDt) {
    auto& store = *_store;
    // Tweens made by this frame's callbacks start next frame.
    const size_t count = store.active.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a callback that makes a tween appends to this vector and may reallocate
        // it.
        const detail::TweenStore::Entry e = store.active[i];
        TweenRecord& r = At(e.index);
        if (r.generation != e.generation || r.state != SlotState::Live || r.sequenced || r.paused) continue;
        StepRecord(r, r.unscaled ? unscaledDt : dt);
    }
    Compact();
}

void TweenManager::StepRecord(TweenRecord& r, float dt) {
    // A lost target ends the tween without its completion action, even during the delay.
    if (!detail::TargetsAlive(r)) {
        End(r);
        return;
    }
    if (r.delayLeft > 0) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0) return;
        // The time left over from the delay counts towards the tween: with 0.1 s of delay left and
        // a 0.25 s step, the tween begins 0.15 s in.
        dt = -r.delayLeft;
        r.delayLeft = 0;
    }
    r.elapsed += dt;
    const bool done = Evaluate(r, r.elapsed);
    // A setter or piece callback inside Evaluate may have killed this tween; its completion action
    // must not run then.
    if (r.state != SlotState::Live || !done) return;
    // The action is taken out and the tween ended before the call, so the action sees an inactive
    // tween and cannot be run a second time by killing it again.
    std::function<void()> action = std::move(r.onComplete);
    r.onComplete = nullptr;
    End(r);
    if (action) action();
}

// Turns elapsed time into a loop number and a time within that loop, applies them, and returns
// true once the last loop is over. RunPieces calls it for pieces too, so nested sequences recurse
// through here.
bool TweenManager::Evaluate(TweenRecord& r, double elapsed) {
    if (!r.started) {
        // A sequence has no start value of its own; its pieces capture theirs when the timeline
        // reaches them.
        if (r.kind == TweenKind::Sequence)
            r.started = true;
        else
            detail::CaptureStart(r, _scene.random());
    }
    const double length = r.loopDuration();
    int loop = 0;
    double local = length;
    bool complete = false;
    if (length <= 0) {
        // A zero-length tween goes straight to the end of its last loop. An endless one counts as
        // complete too, since it could make no progress.
        loop = r.loops > 0 ? r.loops - 1 : 0;
        complete = true;
    } else if (elapsed < length) {  // the common case, without a division
        local = std::max(0.0, elapsed);
    } else if (r.loops > 0 && elapsed >= length * r.loops) {
        // local is still the full length here. With length 0.5 and 3 loops, 1.6 s gives loop 2 and
        // completion, while 1.2 s takes the branch below and gives loop 2 at 0.2 s.
        loop = r.loops - 1;
        complete = true;
    } else {
        // Also reached by endless tweens, whose negative loop count fails the test above. The
        // clamp removes small rounding errors from the subtraction.
        loop = static_cast<int>(std::floor(elapsed / length));
        local = std::clamp(elapsed - loop * length, 0.0, length);
    }

    if (r.kind != TweenKind::Sequence) {
        detail::ApplyProgress(r, loop, length > 0 ? static_cast<float>(local / length) : 1.0f);
        return complete;
    }
    if (loop != r.loopIndex) {
        // Finish the loop that was running, then rewind every piece for the next one.
        if (!RunPieces(r, length)) return false;
        Rewind(r);
        // Must follow Rewind, which sets loopIndex back to 0. Finishing the old loop before
        // rewinding makes sure that pieces and callbacks near its end, passed between two frames,
        // still run.
        r.loopIndex = loop;
    }
    if (!RunPieces(r, EasedLocal(r, local, length))) return false;
    return complete;
}

// Runs the pieces of a sequence up to `local`; false when a callback ended the sequence.
bool TweenManager::RunPieces(TweenRecord& s, double local) {
    // The vector cannot change under this loop: the sequence has started, so AddPiece and
    // AddCallback refuse additions, and pieces are cleared only in Free.
    for (size_t i = 0; i < s.pieces.size(); ++i) {
        SequencePiece& piece = s.pieces[i];
        if (piece.done || local < piece.start) continue;
        if (piece.index == kNoRecord) {
            // Marked before the call, so a callback that completes the sequence does not make the
            // nested RunPieces run it again.
            piece.done = true;
            if (piece.callback) piece.callback();
            // Ending the sequence has also ended its pieces, so nothing further on the timeline
            // may run.
            if (s.state != SlotState::Live) return false;
            continue;
        }
        TweenRecord& c = At(piece.index);
        if (c.state != SlotState::Live) {
            piece.done = true;
            continue;
        }
        if (!detail::TargetsAlive(c)) {  // this piece ends silently; the rest play on
            End(c);
            piece.done = true;
            continue;
        }
        // piece.start already includes the piece's delay. At 0.8 s, a piece starting at 0.5 is
        // evaluated at 0.3 s.
        const bool done = Evaluate(c, local - piece.start);
        if (s.state != SlotState::Live) return false;
        if (!done) continue;
        piece.done = true;
        // Called in place instead of moved out, and the piece stays Live, because the next loop of
        // the sequence replays it and runs the action again.
        if (c.onComplete) c.onComplete();
        if (s.state != SlotState::Live) return false;
    }
    return true;
}

void TweenManager::Rewind(TweenRecord& r) {
    if (r.kind == TweenKind::Sequence) {
        // Backwards, so the earliest piece's start value is the one left standing.
        for (size_t i = r.pieces.size(); i-- > 0;) {
            SequencePiece& piece = r.pieces[i];
            piece.done = false;
            if (piece.index == kNoRecord) continue;
            TweenRecord& c = At(piece.index);
            // A piece that has not started has no captured start value to go back to, so it is
            // left alone. Two started scale pieces, 1 to 2 and then 2 to 3, are reset to 2 and
            // then to 1, which leaves 1.
            if (c.state == SlotState::Live && c.started && detail::TargetsAlive(c)) Rewind(c);
        }
        r.loopIndex = 0;
        return;
    }
    // Progress 0 of loop 0 writes the start value captured earlier; the start is not captured
    // again, so each loop of the sequence plays the same values.
    detail::ApplyProgress(r, 0, 0.0f);
}

void TweenManager::KillRecord(TweenRecord& r, bool complete) {
    if (r.state != SlotState::Live) return;
    // With the target gone there is nothing to write an end value to, so even a completing kill
    // ends silently.
    if (!complete || !detail::TargetsAlive(r)) {
        End(r);
        return;
    }
    const double length = r.loopDuration();
    r.delayLeft = 0;
    if (r.kind == TweenKind::Sequence) {
        // Evaluate is bypassed here, so the flag is set by hand; it stops callbacks run below from
        // adding pieces during the walk.
        r.started = true;
        if (!RunPieces(r, length)) return;
    } else {
        // A tween killed before its first update still needs its start value, for example to work
        // out a relative end.
        if (!r.started) detail::CaptureStart(r, _scene.random());
        // Endless loops complete at the end of the loop they are in.
        const int loop = r.loops > 0 ? r.loops - 1 : (length > 0 ? static_cast<int>(r.elapsed / length) : 0);
        // The last loop's number matters: a Yoyo tween with 2 loops finishes on loop 1, which runs
        // backwards, so it completes at its start value.
        detail::ApplyProgress(r, loop, 1.0f);
    }
    // Callbacks or setters run above may have ended this tween already, in which case its action
    // has been dealt with.
    if (r.state != SlotState::Live) return;
    std::function<void()> action = std::move(r.onComplete);
    r.onComplete = nullptr;
    End(r);
    if (action) action();
}

// ---------------------------------------------------------------------------------------------
// Making tweens

uint32_t TweenManager::NewTransformTween(TweenKind kind, Transform& t, float duration) {
    const uint32_t index = Allocate();
    TweenRecord& r = At(index);
    r.kind = kind;
    r.transform = &t;
    r.duration = std::max(0.0f, duration);
    // Passing true marks the target as the tween's own transform, which spares SetTarget a
    // dynamic_cast and TargetsAlive a second check.
    SetTarget(index, &t, true);
    return index;
}

Tween TweenManager::MakeMove(Transform& t, const Vector3& to, uint8_t mask, bool local, float duration) {
    const uint32_t index = NewTransformTween(TweenKind::Move, t, duration);
    TweenRecord& r = At(index);
    // The start is not read here. Until the first evaluation only the request is stored, so
    // SetRelative and SetDelay can still change how it is understood.
    r.value = to;
    r.axisMask = mask;
    r.local = local;
    return Handle(index);
}

Tween TweenManager::DOMove(Transform& t, const Vector3& to, float duration) {
    return MakeMove(t, to, 7, false, duration);
}
Tween TweenManager::DOMoveX(Transform& t, float to, float duration) {
    // The zeros on y and z are placeholders that mask 1 keeps from being used; y has mask 2, z has
    // 4, and 7 is all three.
    return MakeMove(t, {to, 0, 0}, 1, false, duration);
}
Tween TweenManager::DOMoveY(Transform& t, float to, float duration) {
    return MakeMove(t, {0, to, 0}, 2, false, duration);
}
Tween TweenManager::DOMoveZ(Transform& t, float to, float duration) {
    return MakeMove(t, {0, 0, to}, 4, false, duration);
}
Tween TweenManager::DOLocalMove(Transform& t, const Vector3& to, float duration) {
    return MakeMove(t, to, 7, true, duration);
}
Tween TweenManager::DOLocalMoveX(Transform& t, float to, float duration) {
    return MakeMove(t, {to, 0, 0}, 1, true, duration);
}
Tween TweenManager::DOLocalMoveY(Transform& t, float to, float duration) {
    return MakeMove(t, {0, to, 0}, 2, true, duration);
}
Tween TweenManager::DOLocalMoveZ(Transform& t, float to, float duration) {
    return MakeMove(t, {0, 0, to}, 4, true, duration);
}

Tween TweenManager::MakeJump(Transform& t, const Vector3& to, float power, int numJumps, float duration,
                             bool local) {
    const uint32_t index = NewTransformTween(TweenKind::Jump, t, duration);
    TweenRecord& r = At(index);
    r.value = to;
    r.power = power;
    // At least one hop, since 0 would cancel the arc and a negative count would run the hops in
    // reverse.
    r.jumps = std::max(1, numJumps);
    r.local = local;
    return Handle(index);
}

Tween TweenManager::DOJump(Transform& t, const Vector3& to, float power, int numJumps, float duration) {
    return MakeJump(t, to, power, numJumps, duration, false);
}
Tween TweenManager::DOLocalJump(Transform& t, const Vector3& to, float power, int numJumps, float duration) {
    return MakeJump(t, to, power, numJumps, duration, true);
}

Tween TweenManager::MakeRotate(Transform& t, const Vector3& euler, float duration, RotateMode mode,
                               bool local) {
    const uint32_t index = NewTransformTween(TweenKind::Rotate, t, duration);
    TweenRecord& r = At(index);
    r.value = euler;
    r.rotateMode = mode;
    r.local = local;
    return Handle(index);
}

Tween TweenManager::DORotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
    return MakeRotate(t, euler, duration, mode, false);
}
Tween TweenManager::DOLocalRotate(Transform& t, const Vector3& euler, float duration, RotateMode mode) {
    return MakeRotate(t, euler, duration, mode, true);
}

Tween TweenManager::DORotateQuaternion(Transform& t, const Quaternion& to, float duration) {
    const uint32_t index = NewTransformTween(TweenKind::Rotate, t, duration);
    TweenRecord& r = At(index);
    r.quaternionEnd = true;
    r.valueRotation = to.normalized();
    return Handle(index);
}
Tween TweenManager::DOLocalRotateQuaternion(Transform& t, const Quaternion& to, float duration) {
    Tween tween = DORotateQuaternion(t, to, duration);
    // Setting the space after the tween is made is early enough, because the start rotation is
    // read only when the tween starts.
    At(tween._index).local = true;
    return tween;
}

Tween TweenManager::MakeScale(Transform& t, const Vector3& to, uint8_t mask, float duration) {
    const uint32_t index = NewTransformTween(TweenKind::Scale, t, duration);
    TweenRecord& r = At(index);
    r.value = to;
    r.axisMask = mask;
    return Handle(index);
}

Tween TweenManager::DOScale(Transform& t, const Vector3& to, float duration) {
    return MakeScale(t, to, 7, duration);
}
Tween TweenManager::DOScale(Transform& t, float to, float duration) {
    return MakeScale(t, {to, to, to}, 7, duration);
}
Tween TweenManager::DOScaleX(Transform& t, float to, float duration) {
    return MakeScale(t, {to, 0, 0}, 1, duration);
}
Tween TweenManager::DOScaleY(Transform& t, float to, float duration) {
    return MakeScale(t, {0, to, 0}, 2, duration);
}
Tween TweenManager::DOScaleZ(Transform& t, float to, float duration) {
    return MakeScale(t, {0, 0, to}, 4, duration);
}

Tween TweenManager::MakePunch(TweenKind kind, Transform& t, const Vector3& punch, float duration, int vibrato,
                              float elasticity) {
    const uint32_t index = NewTransformTween(kind, t, duration);
    TweenRecord& r = At(index);
    r.value = punch;
    r.vibrato = std::max(1, vibrato);
    // 0 makes the even waypoints return exactly to the start; 1 swings them back as far as the
    // fade allows.
    r.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // Waypoints are evenly spaced in eased progress, so Linear also spaces them evenly in time. A
    // later SetEase can still replace it.
    r.ease = Ease::Linear;
    return Handle(index);
}

Tween TweenManager::DOPunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato,
                                    float elasticity, bool snapping) {
    Tween tween = MakePunch(TweenKind::PunchPosition, t, punch, duration, vibrato, elasticity);
    At(tween._index).snapping = snapping;
    return tween;
}
Tween TweenManager::DOPunchScale(Transform& t, const Vector3& punch, float duration, int vibrato,
                                 float elasticity) {
    return MakePunch(TweenKind::PunchScale, t, punch, duration, vibrato, elasticity);
}
Tween TweenManager::DOPunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato,
                                    float elasticity) {
    return MakePunch(TweenKind::PunchRotation, t, punch, duration, vibrato, elasticity);
}

Tween TweenManager::MakeShake(TweenKind kind, Transform& t, float duration, const Vector3& strength,
                              int vibrato, float randomness, bool fadeOut) {
    const uint32_t index = NewTransformTween(kind, t, duration);
    TweenRecord& r = At(index);
    r.value = strength;
    r.vibrato = std::max(1, vibrato);
    // In degrees: 0 reverses the direction at each waypoint, while 180 lets the turn cover the
    // full circle.
    r.randomness = std::clamp(randomness, 0.0f, 180.0f);
    r.fadeOut = fadeOut;
    r.ease = Ease::Linear;
    return Handle(index);
}

Tween TweenManager::DOShakePosition(Transform& t, float duration, float strength, int vibrato,
                                    float randomness, bool snapping, bool fadeOut) {
    return DOShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping,
                           fadeOut);
}
Tween TweenManager::DOShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato,
                                    float randomness, bool snapping, bool fadeOut) {
    Tween tween = MakeShake(TweenKind::ShakePosition, t, duration, strength, vibrato, randomness, fadeOut);
    At(tween._index).snapping = snapping;
    return tween;
}
Tween TweenManager::DOShakeRotation(Transform& t, float duration, float strength, int vibrato,
                                    float randomness, bool fadeOut) {
    return DOShakeRotation(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
Tween TweenManager::DOShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato,
                                    float randomness, bool fadeOut) {
    return MakeShake(TweenKind::ShakeRotation, t, duration, strength, vibrato, randomness, fadeOut);
}

uint32_t TweenManager::MakeValue(int size, const TweenValue& to, float duration, Object* target) {
    const uint32_t index = Allocate();
    TweenRecord& r = At(index);
    r.kind = TweenKind::Value;
    r.valueSize = size;
    r.valueEnd = to;
    r.duration = std::max(0.0f, duration);
    // Without a target the tween is tied to no object's life, so whatever the setter touches must
    // outlive the tween or the caller has to kill it.
    if (target) SetTarget(index, target, false);
    return index;
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration, Object* target) {
    // The size must match the accessors filled in below, because ReadValue and WriteValue use it
    // to choose the function. The unused components are set to 0.
    const uint32_t index = MakeValue(1, TweenValue{{to, 0, 0, 0}}, duration, target);
    At(index).getFloat = std::move(getter);
    At(index).setFloat = std::move(setter);
    return Handle(index);
}

Tween TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       const Vector2& to, float duration, Object* target) {
    const uint32_t index = MakeValue(2, TweenValue{{to.x, to.y, 0, 0}}, duration, target);
    At(index).getVector2 = std::move(getter);
    At(index).setVector2 = std::move(setter);
    return Handle(index);
}

Tween TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const Vector3& to, float duration, Object* target) {
    const uint32_t index = MakeValue(3, TweenValue{{to.x, to.y, to.z, 0}}, duration, target);
    At(index).getVector3 = std::move(getter);
    At(index).setVector3 = std::move(setter);
    return Handle(index);
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
                       float duration, Object* target) {
    const uint32_t index = MakeValue(4, TweenValue{{to.r, to.g, to.b, to.a}}, duration, target);
    At(index).getColor = std::move(getter);
    At(index).setColor = std::move(setter);
    return Handle(index);
}

// ---------------------------------------------------------------------------------------------
// Sequences

eng::Sequence TweenManager::Sequence() {
    const uint32_t index = Allocate();
    TweenRecord& r = At(index);
    r.kind = TweenKind::Sequence;
    r.ease = Ease::Linear;
    if (r.pieces.capacity() == 0) r.pieces.reserve(8);  // kept by the slot from now on
    return eng::Sequence(this, index, r.generation);
}

bool TweenManager::AddPiece(TweenRecord& s, uint32_t sequenceIndex, const Tween& piece, double at,
                            bool prepend) {
    if (s.state != SlotState::Live || s.started) {
        Log::Warning("Tween: pieces can only be added to a sequence before it starts");
        return false;
    }
    // An index from another manager would point at an unrelated record in this store, so such a
    // handle is treated like an ended one.
    TweenRecord* c = piece._manager == this ? Find(piece._index, piece._generation) : nullptr;
    if (c == nullptr || c->state != SlotState::Live || c == &s) {
        Log::Warning("Tween: a sequence was given a tween that has ended");
        return false;
    }
    // A started tween has already captured its start value and used up part of its time, so it
    // could not be placed on a timeline as a whole.
    if (c->sequenced || c->started) {
        Log::Warning("Tween: a tween that already runs (or sits in a sequence) cannot join a sequence");
        return false;
    }
    // Walking up the parents prevents a cycle: if A already holds B, appending A to B finds A
    // here. A cycle would make End, Root and Matches run without end.
    for (uint32_t p = s.parent; p != kNoRecord; p = At(p).parent) {
        if (p == piece._index) {
            Log::Warning("Tween: a sequence cannot contain itself");
            return false;
        }
    }
    if (c->loops < 0) {
        Log::Warning("Tween: an endless tween inside a sequence plays once");
        // Must come before the length is worked out, which would be negative with a loop count of
        // -1.
        c->loops = 1;
    }
    // The delay counts once, not per loop: a 0.2 s delay and three 0.5 s loops take 1.7 s.
    const double length = c->delay + c->loopDuration() * c->loops;
    c->sequenced = true;
    // Asks Compact to drop the piece's own entry from the active list, now that the sequence
    // drives it.
    _store->needsCompact = true;
    c->parent = sequenceIndex;
    c->delayLeft = 0;

    SequencePiece entry;
    entry.index = piece._index;
    if (prepend) {
        // Earlier pieces move as a block, which keeps their order. Prepending 0.5 s to a piece at
        // 0 to 1 shifts it to 0.5 to 1.5 and makes the timeline 1.5 s long.
        for (SequencePiece& p : s.pieces) {
            p.start += length;
            p.end += length;
        }
        s.sequenceDuration += length;
        at = 0;
    }
    // The piece starts after its delay, but the join point below ignores it. At 1.0 with a 0.2 s
    // delay and a 0.5 s duration, the piece runs from 1.2 to 1.7, and a Join begins at 1.0.
    entry.start = at + c->delay;
    entry.end = at + length;
    s.sequenceDuration = std::max(s.sequenceDuration, entry.end);
    s.lastPieceStart = at;
    InsertByStart(s, std::move(entry));
    // Kills act on whole sequences, so the piece's targets have to lead to the outermost one. A
    // nested sequence brings along the targets of its own pieces.
    ListUnderTargets(piece._index, Root(sequenceIndex));
    return true;
}

void TweenManager::AddCallback(TweenRecord& s, double at, std::function<void()> callback) {
    if (s.state != SlotState::Live || s.started) {
        Log::Warning("Tween: callbacks can only be added to a sequence before it starts");
        return;
    }
    SequencePiece entry;
    entry.index = kNoRecord;
    entry.callback = std::move(callback);
    entry.start = at;
    // A callback has no length, but one placed past the end still stretches the timeline, so that
    // the sequence lasts long enough to reach it.
    entry.end = at;
    s.sequenceDuration = std::max(s.sequenceDuration, at);
    s.lastPieceStart = at;
    InsertByStart(s, std::move(entry));
}

// ---------------------------------------------------------------------------------------------
// By target

bool TweenManager::Matches(const TweenRecord& r, const Object* target, const GameObject* go) const {
    if (r.hasTarget) {
        const Object* own = r.target.get();
        // targetOwner is a plain pointer, so it is compared only while the target itself is alive;
        // a dead target's owner may be gone and its address reused.
        if (own != nullptr) {
            if (own == target) return true;
            // A GameObject also stands for its components (a live component's object is alive).
            if (go != nullptr && r.targetOwner == go) return true;
        }
    }
    // One matching piece is enough for the whole sequence to match, so killing by that target ends
    // the entire sequence.
    for (const SequencePiece& piece : r.pieces)
        if (piece.index != kNoRecord && Matches(At(piece.index), target, go)) return true;
    return false;
}

uint32_t TweenManager::Root(uint32_t index) const {
    while (At(index).parent != kNoRecord)
        index = At(index).parent;
    return index;
}

void TweenManager::SetTarget(uint32_t index, Object* target, bool isTransform) {
    TweenRecord& r = At(index);
    r.target = target;
    r.hasTarget = target != nullptr;
    r.targetIsTransform = isTransform && target != nullptr;
    r.targetOwner = nullptr;
    if (target == nullptr) return;
    if (isTransform)
        r.targetOwner = &static_cast<Transform*>(target)->gameObject();
    else if (const auto* component = dynamic_cast<const Component*>(target))  // once per target set
        r.targetOwner = &component->gameObject();
    // The target may be set on a piece, which cannot be killed alone, so the outermost sequence is
    // listed. Entries under an earlier target stay behind; Kill and IsTweening test with Matches,
    // which turns them away.
    const uint32_t top = Root(index);
    ListUnder(target, top);
    if (r.targetOwner != nullptr) ListUnder(r.targetOwner, top);
}

void TweenManager::ListUnderTargets(uint32_t index, uint32_t top) {
    const TweenRecord& r = At(index);
    if (r.hasTarget) {
        if (const Object* target = r.target.get()) ListUnder(target, top);
        // The owner is listed only while the target lives, since ListUnder reads from the pointer
        // it is given.
        if (r.targetOwner != nullptr && r.target) ListUnder(r.targetOwner, top);
    }
    for (const SequencePiece& piece : r.pieces)
        if (piece.index != kNoRecord) ListUnderTargets(piece.index, top);
}

namespace {

// Drops the entries of tweens that ended or joined a sequence, and of targets that are gone.
template <class RecordAt>
void DropStale(std::vector<detail::TweenStore::KeyedEntry>& list, uint32_t keyGeneration, RecordAt&& at) {
    size_t out = 0;
    for (const auto& e : list) {
        const TweenRecord& r = at(e.index);
        // The key generation matters because lists are indexed by reference slot: entries made for
        // an earlier object in that slot must not pass to the new one.
        if (e.keyGeneration != keyGeneration || r.generation != e.generation || r.state != SlotState::Live ||
            r.sequenced)
            continue;
        list[out++] = e;
    }
    list.resize(out);
}

}  // namespace

void TweenManager::ListUnder(const Object* key, uint32_t top) {
    auto& lists = _store->byTarget;
    const uint32_t slot = key->refSlot();
    // Doubling avoids a resize for each new slot: slot 9 with 8 lists grows to 16.
    if (slot >= lists.size()) lists.resize(std::max<size_t>(slot + 1, lists.size() * 2));
    auto& list = lists[slot];
    // Clearing out on each insertion stops the list of a long-lived object from growing with each
    // tween it has ever had.
    DropStale(list, key->refGeneration(), [this](uint32_t i) -> const TweenRecord& { return At(i); });
    const TweenRecord& r = At(top);
    // Several pieces of one sequence can share a target; the sequence is listed once, or Kill
    // would visit it repeatedly.
    for (const auto& e : list)
        if (e.index == top && e.generation == r.generation) return;
    list.push_back({top, r.generation, key->refGeneration()});
}

size_t TweenManager::GatherCandidates(const Object* target) const {
    auto& store = *_store;
    // Each nesting depth has its own list, so a Kill made from a completion action does not
    // overwrite the one its caller is still going through.
    if (store.candidates.size() <= store.killDepth) store.candidates.resize(store.killDepth + 1);
    auto& out = store.candidates[store.killDepth];
    out.clear();
    const uint32_t slot = target->refSlot();
    if (slot >= store.byTarget.size()) return store.killDepth;
    auto& list = store.byTarget[slot];
    DropStale(list, target->refGeneration(), [this](uint32_t i) -> const TweenRecord& { return At(i); });
    for (const auto& e : list)
        out.push_back({e.index, e.generation});
    // The order the active list holds them in: the order they were made.
    std::sort(out.begin(), out.end(),
              [this](const detail::TweenStore::Entry& a, const detail::TweenStore::Entry& b) {
                  // The slot index would not do here, because a low slot may hold a newer tween.
                  return At(a.index).serial < At(b.index).serial;
              });
    return store.killDepth;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (target == nullptr) return 0;
    int ended = 0;
    const GameObject* go = AsGameObject(target);  // once, not per record
    // Completion actions may make new tweens (or kill again): only those listed now are looked at.
    const auto& candidates = _store->candidates[GatherCandidates(target)];
    ++_store->killDepth;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const detail::TweenStore::Entry e = candidates[i];
        TweenRecord& r = At(e.index);
        // Tested again for each entry, because a completion action run earlier in this loop may
        // have killed this tween or put it into a sequence.
        if (r.generation != e.generation || r.state != SlotState::Live || r.sequenced) continue;
        if (!Matches(r, target, go)) continue;
        KillRecord(r, complete);
        ++ended;
    }
    --_store->killDepth;
    return ended;
}

int TweenManager::KillById(int id, bool complete) {
    int ended = 0;
    // Fixed before the loop, so tweens made by completion actions are not killed in the same pass.
    // Slots are not freed until the next Compact.
    const size_t count = _store->active.size();
    for (size_t i = 0; i < count; ++i) {
        const detail::TweenStore::Entry e = _store->active[i];
        TweenRecord& r = At(e.index);
        if (r.generation != e.generation || r.state != SlotState::Live || r.sequenced) continue;
        // hasId is needed because any integer is a valid id; without it, tweens that were given
        // none would match the default value.
        if (!r.hasId || r.id != id) continue;
        KillRecord(r, complete);
        ++ended;
    }
    return ended;
}

int TweenManager::KillAll(bool complete) {
    int ended = 0;
    const size_t count = _store->active.size();
    for (size_t i = 0; i < count; ++i) {
        const detail::TweenStore::Entry e = _store->active[i];
        TweenRecord& r = At(e.index);
        if (r.generation != e.generation || r.state != SlotState::Live || r.sequenced) continue;
        // With complete set, this runs completion actions, and the tweens they make survive the
        // call.
        KillRecord(r, complete);
        ++ended;
    }
    return ended;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (target == nullptr) return false;
    const GameObject* go = AsGameObject(target);
    for (const detail::TweenStore::Entry& e : _store->candidates[GatherCandidates(target)]) {
        const TweenRecord& r = At(e.index);
        if (r.generation != e.generation || r.state != SlotState::Live || r.sequenced) continue;
        // A tween whose target is gone stays Live until its next step, so the check keeps it from
        // being reported in the meantime.
        if (detail::TargetsAlive(r) && Matches(r, target, go)) return true;
    }
    return false;
}

bool TweenManager::IsTweeningId(int id) const {
    for (const detail::TweenStore::Entry& e : _store->active) {
        const TweenRecord& r = At(e.index);
        if (r.generation != e.generation || r.state != SlotState::Live || r.sequenced) continue;
        if (r.hasId && r.id == id) return true;
    }
    return false;
}

int TweenManager::activeCount() const {
    int n = 0;
    for (const detail::TweenStore::Entry& e : _store->active) {
        const TweenRecord& r = At(e.index);
        // The size of the active list would count too much: until the next Compact it still holds
        // ended tweens and those that have joined a sequence.
        if (r.generation == e.generation && r.state == SlotState::Live && !r.sequenced) ++n;
    }
    return n;
}

}  // namespace eng
