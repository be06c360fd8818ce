/*
 * Turns calls on a handle into changes to the record it names, found afresh by index and
 * generation. When the record is gone the setters still return the handle, so a chain carries on
 * without effect. Delay and loops are locked once a tween is sequenced, because the sequence has
 * already worked out its timeline from them. Ending is passed to the manager, which also deals
 * with pieces and completion actions.
 */
#include "Engine/Tween/Tween.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/TweenRecord.h"

namespace eng {

using detail::SlotState;

detail::TweenRecord* Tween::record() const {
    return _manager ? _manager->Find(_index, _generation) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = record()) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    auto* r = record();
    if (r && !r->started && !r->sequenced) {
        r->delay = std::max(0.0f, seconds);
        // delayLeft is the part the manager counts down; delay keeps the full value, which
        // AddPiece needs to place the tween on a timeline.
        r->delayLeft = r->delay;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* r = record(); r && !r->sequenced) {
        r->loops = loops == 0 ? 1 : loops;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto* r = record()) r->onComplete = std::move(action);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* r = record(); r && !r->started) r->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto* r = record()) r->unscaled = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    // False even when the target is a Transform, so its life is checked separately from that of
    // the transform the tween moves.
    if (record() != nullptr) _manager->SetTarget(_index, target, false);
    return *this;
}

Tween& Tween::SetId(int id) {
    if (auto* r = record()) {
        r->id = id;
        r->hasId = true;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    auto* r = record();
    // An ended record can still be found until its slot is freed, so the state has to be checked
    // as well.
    if (r == nullptr || r->state != SlotState::Live) return;
    if (r->sequenced) {
        Log::Warning("Tween: a tween inside a sequence is controlled by the sequence");
        return;
    }
    _manager->KillRecord(*r, complete);
}

void Tween::Complete() {
    Kill(true);
}

void Tween::Pause() {
    if (auto* r = record(); r && !r->sequenced) r->paused = true;
}

void Tween::Play() {
    if (auto* r = record()) r->paused = false;
}

bool Tween::IsActive() const {
    const auto* r = record();
    return r != nullptr && r->state == SlotState::Live;
}

bool Tween::IsPlaying() const {
    const auto* r = record();
    return r != nullptr && r->state == SlotState::Live && !r->paused;
}

float Tween::Duration() const {
    const auto* r = record();
    return r != nullptr && r->state == SlotState::Live ? static_cast<float>(r->loopDuration()) : 0.0f;
}

WaitWhile Tween::WaitForCompletion() const {
    const Tween self(_manager, _index,
                     _generation);  // a plain handle: small enough for std::function's buffer
    return WaitWhile([self] { return self.IsActive(); });
}

}  // namespace eng
