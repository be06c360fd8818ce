/*
 * Connects coroutines to the scheduler slot that runs them. A nested routine shares its parent's
 * slot, and each wait records its own handle there, so the scheduler resumes the innermost
 * suspended routine. When that one ends, control passes to the stored parent.
 */
#include "Engine/Core/Routine.h"

#include "Engine/Core/RoutineScheduler.h"

namespace eng {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    // Destroying a frame destroys its locals too, so a nested Routine held in it frees its own
    // frame.
    if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = _handle.promise();
    // Set before the child runs, because a wait inside it reads the scheduler and slot from its
    // own promise.
    child.scheduler = parent.promise().scheduler;
    child.slot = parent.promise().slot;
    child.parent = parent;
    return _handle;  // start the nested routine now
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle done) noexcept {
    // A nested routine hands control straight back to the one awaiting it.
    if (done.promise().parent) return done.promise().parent;
    // The outermost routine has no parent, so control returns to RoutineScheduler::Resume, which
    // sees done() and frees the frame.
    return std::noop_coroutine();
}

Coroutine::operator bool() const {
    return _scheduler != nullptr && _scheduler->IsRunning(_slot, _generation);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.scheduler->SetWait(p.slot, h, RoutineScheduler::WaitKind::Seconds, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.scheduler->SetWait(p.slot, h, RoutineScheduler::WaitKind::Realtime, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.scheduler->SetWait(p.slot, h, RoutineScheduler::WaitKind::NextFrame, 0);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.scheduler->SetWait(p.slot, h, RoutineScheduler::WaitKind::FixedUpdate, 0);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    // The slot takes over the predicate, and ResumeDue polls it there without waking the routine.
    p.scheduler->SetPredicateWait(p.slot, h, RoutineScheduler::WaitKind::Until, std::move(predicate));
}

void WaitWhile::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.scheduler->SetPredicateWait(p.slot, h, RoutineScheduler::WaitKind::While, std::move(predicate));
}

}  // namespace eng
